// quorvia: the desktop host. Opens the main window on the service's public origin.
#include <gtk/gtk.h>

#include "gtk/main_window.h"

namespace {

void on_activate(GtkApplication* app, gpointer) {
  quorvia::host::WindowSettings settings;
  settings.url = QUORVIA_SERVICE_ORIGIN;
  quorvia::host::open_window(app, settings);
}

}  // namespace

int main(int argc, char** argv) {
  GtkApplication* app = gtk_application_new("app.quorvia.desktop", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), nullptr);
  const int status = g_application_run(G_APPLICATION(app), argc, argv);
  g_object_unref(app);
  return status;
}
