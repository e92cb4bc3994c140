#pragma once

#include <gtk/gtk.h>

#include <string>

namespace quorvia::host {

struct WindowSettings {
  std::string label = "main";
  std::string title = "Quorvia";
  std::string url;
  int width = 1600;
  int height = 900;
};

// A native window holding one web view that loads settings.url. app may be null (tests).
GtkWindow* open_window(GtkApplication* app, const WindowSettings& settings);

// The web view inside a window made by open_window.
GtkWidget* window_web_view(GtkWindow* window);

}  // namespace quorvia::host
