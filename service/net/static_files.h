#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvia::net {

// How the service answers a GET for a path outside the API: a client route gets the page
// shell, a file request gets the file or 404.
struct StaticLookup {
  enum class Kind { file, not_found, bad_request };
  Kind kind;
  std::filesystem::path file;  // set when kind == file
  bool is_page_shell = false;  // index.html must never be cached, hashed assets may be forever
};

// target: the request target as received (may carry a query string and percent-escapes).
// Paths that start with "/_" or whose last segment has a dot are files; anything else is a
// navigation and gets "/index.html". Nothing outside root is ever served.
StaticLookup lookup_static_file(const std::filesystem::path& root, std::string_view target);

std::string_view content_type_for(const std::filesystem::path& file);

// Decodes %XX escapes; nullopt for a malformed escape or a decoded NUL.
std::optional<std::string> percent_decode(std::string_view text);

}  // namespace quorvia::net
