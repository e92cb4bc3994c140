#pragma once

#include <span>
#include <string_view>

#include "core/app_scheme.h"

namespace quorvia::host {

// The client build compiled into the host (generated from dist/ at build time); empty when the
// host was built without one.
std::span<const EmbeddedFile> embedded_client_files();

// The SHA-256 digest of every script of that build, as "'sha256-<Base64>'" sources.
std::span<const std::string_view> embedded_script_hashes();

}  // namespace quorvia::host
