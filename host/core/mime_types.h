#pragma once

#include <string_view>

namespace quorvia::host {

// The MIME type for a path, from its extension (case-insensitive). Unknown or missing
// extensions give "application/octet-stream".
std::string_view mime_type_for_path(std::string_view path);

}  // namespace quorvia::host
