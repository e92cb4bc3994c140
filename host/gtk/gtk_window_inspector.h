#pragma once

#include "core/window_commands.h"
#include "gtk/gtk_shell.h"

namespace quorvia::host {

// Answers window queries from the GTK windows and GDK monitors. GTK 4 does not tell where a
// window is on the screen: on X11 the positions come from the X server, elsewhere (Wayland)
// they are 0, 0. The cursor is relative to the window. UI thread only.
class GtkWindowInspector : public WindowInspector {
 public:
  explicit GtkWindowInspector(GtkShell& shell);

  WindowState state(const std::string& label) const override;
  std::vector<MonitorInfo> monitors() const override;
  std::optional<MonitorInfo> current_monitor(const std::string& label) const override;
  PixelPoint cursor_position(const std::string& label) const override;
  void toggle_maximize(const std::string& label) override;
  void toggle_devtools(const std::string& label) override;

 private:
  GtkWindow* window(const std::string& label) const;

  GtkShell& shell_;
};

}  // namespace quorvia::host
