#pragma once

#include <gtk/gtk.h>

namespace quorvia::host::testing {

// Moves the window's X11 window to x, y on the screen, as a window manager or the user would,
// and waits until the server has done it. False when the display is not X11 or the window is
// not realized yet.
bool move_x11_window(GtkWindow* window, int x, int y);

}  // namespace quorvia::host::testing
