#pragma once

namespace quorvia::host {

// The icon name every window of the host shows.
inline constexpr const char* kAppIconName = "quorvia";

// Makes the compiled-in product icon known to the display's icon theme and the default icon of
// every window. Needs an open display; call it once, before the first window.
void install_app_icon();

}  // namespace quorvia::host
