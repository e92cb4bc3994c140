#pragma once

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

// The host's permission table: every allowed command gets one grant per trusted page origin
// (the app scheme, the service origin, the development origin if the build has one), each for
// the windows of kCommandWindowPatterns. Throws ConfigError for an unusable origin.
PermissionTable make_page_permissions(const HostConfig& config);

}  // namespace quorvia::host
