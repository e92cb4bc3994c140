/*
 * Picks a MIME type from the extension of the last path segment by a case-insensitive lookup in a
 * fixed table, falling back to "application/octet-stream".
 */
#include "core/mime_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace quorvia::host {
namespace {

// Keys are lowercase, since the extension is lowered before the scan.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kTypes{{
    {"html", "text/html"},        {"htm", "text/html"},
    {"js", "text/javascript"},    {"mjs", "text/javascript"},
    {"css", "text/css"},          {"json", "application/json"},
    {"map", "application/json"},  {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain"},        {"xml", "application/xml"},
    {"svg", "image/svg+xml"},     {"png", "image/png"},
    {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},         {"webp", "image/webp"},
    {"ico", "image/x-icon"},      {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},         {"ogg", "audio/ogg"},
    {"mp4", "video/mp4"},         {"webm", "video/webm"},
    {"woff", "font/woff"},        {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},          {"otf", "font/otf"},
    {"wasm", "application/wasm"},
}};

}  // namespace

std::string_view mime_type_for_path(std::string_view path) {
  // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is the name; only '/'
  // counts as a separator.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  // The last dot wins: "app.min.js" gives "js", "data.tar.gz" gives "gz", which is not listed, and
  // ".json" gives application/json. A name ending in a dot has an empty extension and falls
  // through to the default.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";

  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : kTypes) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace quorvia::host
