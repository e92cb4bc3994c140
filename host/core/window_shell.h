#pragma once

#include <string>
#include <vector>

namespace quorvia::host {

// A window the shell is asked to open: one web view showing url.
struct WindowOptions {
  std::string label;
  std::string url;
  std::string title;
  int width = 800;
  int height = 600;
  bool focus = true;
  bool visible = true;
};

// What the command layer needs from a platform's windows and web views. The GTK backend
// implements it on Linux; a WKWebView backend can implement the same on macOS. Every method
// runs on the UI thread.
class WindowShell {
 public:
  virtual ~WindowShell() = default;

  // Opens a window. Throws std::runtime_error when it cannot (the label is taken, say).
  virtual void create_window(const WindowOptions& options) = 0;

  // Labels of the open windows, in the order they were opened.
  virtual std::vector<std::string> window_labels() const = 0;

  // Runs script in the top frame of the window's web view; does nothing for an unknown label.
  virtual void run_script(const std::string& label, const std::string& script) = 0;
};

}  // namespace quorvia::host
