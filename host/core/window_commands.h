#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/command_router.h"
#include "core/window_shell.h"

namespace quorvia::host {

// Sizes and positions in device (physical) pixels, as pages receive them.
struct PixelSize {
  int width = 0;
  int height = 0;
};
struct PixelPoint {
  int x = 0;
  int y = 0;
};

struct MonitorInfo {
  std::string name;
  PixelPoint position;
  PixelSize size;
  PixelPoint work_position;
  PixelSize work_size;
  double scale_factor = 1;
};

// What a window looks like now. Windowing systems that do not say where a window is (Wayland
// never does) report its positions as 0, 0.
struct WindowState {
  PixelSize inner_size;
  PixelSize outer_size;
  PixelPoint inner_position;
  PixelPoint outer_position;
  PixelPoint webview_position;  // inside the window, below any menu bar; 0, 0 without a web view
  PixelSize webview_size;       // 0 by 0 for a window that holds no web view
  double scale_factor = 1;
  std::string title;
  std::optional<std::string> theme;  // "light" or "dark"; none when the window follows no theme
  bool always_on_top = false;
  bool closable = true;
  bool decorated = true;
  bool enabled = true;
  bool focused = false;
  bool fullscreen = false;
  bool maximizable = true;
  bool maximized = false;
  bool minimizable = true;
  bool minimized = false;
  bool resizable = true;
  bool visible = false;
};

// The platform's answers about its windows and screens. Every method runs on the UI thread and
// is called only with the label of an open window.
class WindowInspector {
 public:
  virtual ~WindowInspector() = default;
  virtual WindowState state(const std::string& label) const = 0;
  virtual std::vector<MonitorInfo> monitors() const = 0;  // the primary one first
  // The monitor showing most of the window, if the system says.
  virtual std::optional<MonitorInfo> current_monitor(const std::string& label) const = 0;
  // The pointer, relative to the window's screen origin.
  virtual PixelPoint cursor_position(const std::string& label) const = 0;
  virtual void toggle_maximize(const std::string& label) = 0;
  virtual void toggle_devtools(const std::string& label) = 0;
};

// The window and web-view queries pages may make, each {label?} (the caller's window when
// absent), answered in the pages' shapes:
//   window: inner_size, outer_size -> {width, height}; inner_position, outer_position,
//     cursor_position -> {x, y}; scale_factor; title; theme; is_* -> bool;
//     available_monitors, current_monitor, primary_monitor, monitor_from_point {x, y}
//     -> {name, position, size, workArea: {position, size}, scaleFactor}
//   webview: webview_position, webview_size; internal_toggle_devtools; these take a web view's
//     label, which is its window's unless a page added it to a window
//   window: internal_toggle_maximize
class WindowCommands {
 public:
  WindowCommands(const WindowShell& shell, WindowInspector& inspector);

  // Adds the handlers to the router. This object must outlive the router.
  void register_with(CommandRouter& router);

 private:
  std::string window_arg(const boost::json::object& args, const CommandContext& context) const;
  // The window holding the web view labelled by args, or the caller's window.
  std::string webview_window_arg(const boost::json::object& args,
                                 const CommandContext& context) const;

  const WindowShell& shell_;
  WindowInspector& inspector_;
};

boost::json::value monitor_json(const MonitorInfo& monitor);

}  // namespace quorvia::host
