/*
 * Maps a GET target to a file under a web root, to the page shell, or to an error, and names a
 * file's content type. The target loses its query and fragment and is percent-decoded. It must
 * then start with '/' and hold no "." or ".." segment and no backslash. After that, the path's
 * shape alone picks a file or the shell, and only files are looked up on disk.
 */
#include "net/static_files.h"

#include <array>
#include <utility>

namespace quorvia::net {
namespace {

// Value of one hex digit in either case, or -1, which percent_decode treats as a malformed escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Example: "/settings/profile" has no dot in "profile" and is a navigation, while "/assets/app.js"
// and "/_health" are files. A trailing slash leaves an empty last segment, so "/docs/" is a
// navigation.
bool is_file_request(std::string_view path) {
  if (path.starts_with("/_")) return true;
  const std::string_view last_segment = path.substr(path.rfind('/') + 1);
  return last_segment.find('.') != std::string_view::npos;
}

bool has_unsafe_segment(std::string_view path) {
  std::size_t start = 0;
  // Runs up to size inclusive, so the empty segment after a trailing slash is checked as well;
  // empty segments from "//" pass.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == ".." || segment == "." || segment.find('\\') != std::string_view::npos) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // A '%' needs two more characters: "%4" at the end is rejected, while "%41" decodes to 'A'.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  // Checked after decoding, so an escaped "%00" is refused just like a raw NUL.
  if (decoded.find('\0') != std::string::npos) return std::nullopt;
  return decoded;
}

StaticLookup lookup_static_file(const std::filesystem::path& root, std::string_view target) {
  const std::string_view raw_path = target.substr(0, target.find_first_of("?#"));
  const auto path = percent_decode(raw_path);
  // Decoding comes before the segment check, so "%2e%2e" is caught as "..".
  if (!path || !path->starts_with('/') || has_unsafe_segment(*path)) {
    return {StaticLookup::Kind::bad_request, {}};
  }
  if (!is_file_request(*path)) {
    // The shell is returned without checking that it exists on disk.
    return {StaticLookup::Kind::file, root / "index.html", true};
  }
  const std::filesystem::path file = root / std::filesystem::path(path->substr(1));
  std::error_code error;
  // Directories and filesystem errors both count as not found.
  if (!std::filesystem::is_regular_file(file, error)) return {StaticLookup::Kind::not_found, {}};
  return {StaticLookup::Kind::file, file, file.filename() == "index.html"};
}

std::string_view content_type_for(const std::filesystem::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 18> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".map", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".mp3", "audio/mpeg"},
      {".wasm", "application/wasm"},
  }};
  // The comparison is case-sensitive, so "logo.PNG" falls through to octet-stream.
  const std::string extension = file.extension().string();
  for (const auto& [known, type] : types) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace quorvia::net
