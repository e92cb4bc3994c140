#pragma once

#include <string>
#include <string_view>

namespace quorvia::host {

// Name of the script message handler the internals object posts to.
inline constexpr const char* kMessageHandlerName = "quorviaHost";

// Defines the internals object: invoke(command, args) -> Promise, plus the callback registry
// events are delivered through. token is a per-web-view secret the host checks on every call,
// so a frame that did not get this script (a cross-origin iframe) cannot borrow the top page's
// address by posting to the handler directly.
std::string internals_script(std::string_view token);

// The process launcher's link interceptor: "_blank" web, mail and phone links go to
// "plugin:shell|open".
std::string_view launcher_link_script();

// The URL opener's link interceptor: "_blank", Control- and Shift-clicked links go to
// "plugin:opener|open_url".
std::string_view opener_link_script();

// Stands in for the page's Notification interface with the notification commands.
std::string_view notification_script();

}  // namespace quorvia::host
