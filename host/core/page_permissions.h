#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/host_config.h"
#include "core/permissions.h"

namespace quorvia::host {

// Window labels whose pages may call host commands: the main window and meeting-room windows.
inline constexpr const char* kCommandWindowPatterns[] = {"main", "meeting-*"};

// Every command pages may call, e.g. "plugin:window|get_all_windows". Window commands that
// change a window, printing, spawning processes and opening local paths are left out on
// purpose and so refused for every page.
const std::vector<std::string>& allowed_page_commands();

// The addresses "plugin:opener|open_url" may hand to the system.
UrlScope opener_url_scope();

// The host's permission table: every allowed command gets one grant per trusted page origin,
// each for the windows of kCommandWindowPatterns: the app scheme; every HTTPS sub-domain of the
// service domain (the service origin's host without its first label, "https://*.example.com"
// for "https://app.example.com"), or exactly the service origin when it has no such parent (a
// loopback build); and the development origin if the build has one. Reading image files by path
// is granted to the app scheme only. Throws ConfigError for an unusable origin.
PermissionTable make_page_permissions(const HostConfig& config);

// The parent domain the service's team sub-domains live under, as an origin pattern: none for a
// service origin that is not HTTPS or whose host has no parent domain of its own.
std::optional<Origin> service_domain_of(const Origin& service_origin);

}  // namespace quorvia::host
