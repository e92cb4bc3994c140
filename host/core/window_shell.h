#pragma once

#include <string>
#include <vector>

namespace quorvia::host {

// A window the shell is asked to open: one web view showing url, or no web view at all when
// url is empty (a page may add one later).
struct WindowOptions {
  std::string label;
  std::string url;
  std::string title;
  int width = 800;
  int height = 600;
  bool focus = true;
  bool visible = true;
};

// A web view a page asks to add to an open window that holds none. Its label is its own; the
// pages it shows are checked by the label of the window holding it.
struct WebViewOptions {
  std::string label;
  std::string url;
  bool focus = true;
};

struct WebViewEntry {
  std::string label;
  std::string window_label;
};

// What the command layer needs from a platform's windows and web views. The GTK backend
// implements it on Linux; a WKWebView backend can implement the same on macOS. Every method
// runs on the UI thread.
class WindowShell {
 public:
  virtual ~WindowShell() = default;

  // Opens a window. Throws std::runtime_error when it cannot (the label is taken, say).
  virtual void create_window(const WindowOptions& options) = 0;

  // Puts a web view into the window labelled window_label. Throws std::runtime_error when there
  // is no such window, it already holds a web view, or the web view's label is taken.
  virtual void add_webview(const std::string& window_label, const WebViewOptions& options) = 0;

  // Labels of the open windows, in the order they were opened.
  virtual std::vector<std::string> window_labels() const = 0;

  // The web views of the open windows, in the order of their windows. A window created with a
  // web view gives it its own label.
  virtual std::vector<WebViewEntry> webviews() const = 0;

  // Runs script in the top frame of the window's web view; does nothing for an unknown label.
  virtual void run_script(const std::string& label, const std::string& script) = 0;
};

}  // namespace quorvia::host
