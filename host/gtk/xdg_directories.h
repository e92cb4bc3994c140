#pragma once

#include "core/path_commands.h"

namespace quorvia::host {

// The user's directories from the XDG settings (GLib reads them), the temporary directory, and
// the directory of the running executable as the resource directory.
UserDirectories xdg_user_directories();

}  // namespace quorvia::host
