#include "gtk/x11_position.h"

// Xlib's headers define macros such as Status and None, so they stay in this file alone.
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace quorvia::host {

std::optional<PixelPoint> x11_surface_origin(GdkSurface* surface) {
#ifdef GDK_WINDOWING_X11
  if (!surface || !GDK_IS_X11_SURFACE(surface)) return std::nullopt;
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  const Window window = gdk_x11_surface_get_xid(surface);
  if (!display || window == 0) return std::nullopt;
  // The server knows where the window is now, wherever the window manager put or moved it;
  // GDK 4 keeps no position of its own.
  int x = 0;
  int y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return PixelPoint{x, y};
#else
  (void)surface;
  return std::nullopt;
#endif
}

}  // namespace quorvia::host
