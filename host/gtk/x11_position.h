#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "core/window_commands.h"

namespace quorvia::host {

// Where the surface's top-left corner is on the screen, in device pixels, when the display is
// X11. Nothing on other windowing systems: Wayland never tells a client where its windows are.
std::optional<PixelPoint> x11_surface_origin(GdkSurface* surface);

}  // namespace quorvia::host
