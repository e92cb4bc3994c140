/*
 * Builds a window holding one web view and tags the window with that view, so window_web_view
 * finds the view without any separate table.
 */
#include "gtk/main_window.h"

#include <webkit/webkit.h>

namespace quorvia::host {

namespace {
constexpr const char* kWebViewKey = "quorvia-web-view";
}

GtkWindow* open_window(GtkApplication* app, const WindowSettings& settings) {
  GtkWidget* window = app ? gtk_application_window_new(app) : gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  gtk_widget_set_name(window, settings.label.c_str());

  GtkWidget* web_view = webkit_web_view_new();
  gtk_window_set_child(GTK_WINDOW(window), web_view);
  // Stored as plain object data with no reference taken. The view stays alive because it is the
  // window's child.
  g_object_set_data(G_OBJECT(window), kWebViewKey, web_view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(web_view), settings.url.c_str());

  gtk_window_present(GTK_WINDOW(window));
  return GTK_WINDOW(window);
}

GtkWidget* window_web_view(GtkWindow* window) {
  return GTK_WIDGET(g_object_get_data(G_OBJECT(window), kWebViewKey));
}

}  // namespace quorvia::host
