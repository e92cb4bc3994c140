#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/permissions.h"

namespace quorvia::host {

// Name of the script message handler the host bridge posts to.
inline constexpr const char* kMessageHandlerName = "quorviaHost";
// The isolated script world the message handler and the host bridge live in. Page scripts run
// in the page's own world and cannot see either, nor read the bridge's variables.
inline constexpr const char* kHostWorldName = "quorvia-host";

// Both scripts run in the top frame only and do nothing unless the page's own address, read at
// document start, has an origin one of granted accepts (PermissionTable::page_contexts).

// The host bridge, for the host's world: makes a random token for this document, registers it
// with the host in its first message (the host binds it to the committed page load), and relays
// the internals object's calls to the message handler with that token. A page restored from the
// back/forward cache registers a fresh token, since the host dropped the old one when it left,
// and uses it once the host has accepted it.
std::string host_bridge_script(const std::vector<GrantContext>& granted);

// Defines the internals object in the page's world: invoke(command, args) -> Promise, plus the
// callback registry events are delivered through. Calls reach the bridge as DOM events on the
// top window, which only the page itself (and frames of its own origin) can dispatch to.
std::string internals_script(const std::vector<GrantContext>& granted);

// The process launcher's link interceptor: "_blank" web, mail and phone links go to
// "plugin:shell|open".
std::string_view launcher_link_script();

// The URL opener's link interceptor: "_blank", Control- and Shift-clicked links go to
// "plugin:opener|open_url".
std::string_view opener_link_script();

// Stands in for the page's Notification interface with the notification commands.
std::string_view notification_script();

}  // namespace quorvia::host
