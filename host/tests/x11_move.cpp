#include "x11_move.h"

// Xlib's macros (Status, None, ...) stay in this file alone.
#include <gdk/x11/gdkx.h>

namespace quorvia::host::testing {

bool move_x11_window(GtkWindow* window, int x, int y) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (!surface || !GDK_IS_X11_SURFACE(surface)) return false;
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  XMoveWindow(display, gdk_x11_surface_get_xid(surface), x, y);
  XSync(display, False);
  return true;
}

}  // namespace quorvia::host::testing
