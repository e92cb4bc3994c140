/*
 * Serves the embedded client build on the app scheme. The request path loses its query and
 * fragment, is percent-decoded and checked by clean_request_path, and is then tried against
 * EmbeddedAssets in the order candidate_paths gives. The first embedded file found is
 * Brotli-decompressed into the response, with a MIME type taken from its resolved path. Refused
 * paths, corrupt data and a missing fallback come back as failure responses with error text, not
 * as exceptions.
 */
#include "core/app_scheme.h"

#include <stdexcept>
#include <vector>

#include "core/brotli.h"
#include "core/mime_types.h"

namespace quorvia::host {
namespace {

constexpr std::string_view kFallbackPage = "/index.html";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns nullopt for a '%' without two hex digits after it, as in "a%4" or "%zz", while "%41"
// gives "A". It decodes only once, so "%252e" yields "%2e", not ".".
std::optional<std::string> percent_decode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// Decodes the path and refuses anything that could name a file outside the build root or
// confuse a lookup: "." or ".." segments (also escaped), backslashes and control characters.
std::optional<std::string> clean_request_path(std::string_view request_path) {
  // The query and fragment are cut before decoding, so an escaped "%3F" stays part of the path. A
  // decoded "%00" or "%5C" is then caught by the character check.
  request_path = request_path.substr(0, request_path.find_first_of("?#"));
  std::optional<std::string> path = percent_decode(request_path);
  if (!path || !path->starts_with('/')) return std::nullopt;

  for (unsigned char c : *path) {
    if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
  }
  // Splits on '/' after decoding, so "/a%2F..%2Fb" is refused as well. Empty segments, as in "//"
  // or a trailing '/', pass.
  std::size_t start = 1;
  while (start <= path->size()) {
    std::size_t end = path->find('/', start);
    if (end == std::string::npos) end = path->size();
    const std::string_view segment = std::string_view(*path).substr(start, end - start);
    if (segment == "." || segment == "..") return std::nullopt;
    start = end + 1;
  }
  return path;
}

// "/docs" gives "/docs", "/docs.html", "/docs/index.html", "/index.html". For "/", the second is
// "/.html" and the last two are the same.
std::vector<std::string> candidate_paths(const std::string& path) {
  const std::string directory_index =
      path.ends_with('/') ? path + "index.html" : path + "/index.html";
  return {path, path + ".html", directory_index, std::string(kFallbackPage)};
}

AppSchemeResponse failure(AppSchemeStatus status, std::string error) {
  AppSchemeResponse response;
  response.status = status;
  response.error = std::move(error);
  return response;
}

}  // namespace

EmbeddedAssets::EmbeddedAssets(std::span<const EmbeddedFile> files) {
  for (const EmbeddedFile& file : files) {
    if (!file.path.starts_with('/')) {
      throw std::invalid_argument("embedded path \"" + std::string(file.path) +
                                  "\" does not start with /");
    }
    if (!files_.emplace(file.path, file.brotli_data).second) {
      throw std::invalid_argument("embedded path \"" + std::string(file.path) + "\" appears twice");
    }
  }
}

std::optional<std::span<const unsigned char>> EmbeddedAssets::find(std::string_view path) const {
  const auto entry = files_.find(path);
  if (entry == files_.end()) return std::nullopt;
  return entry->second;
}

AppSchemeResponse respond_to_app_scheme(const EmbeddedAssets& assets,
                                        std::string_view request_path) {
  const std::optional<std::string> path = clean_request_path(request_path);
  if (!path) {
    return failure(AppSchemeStatus::bad_request,
                   "refused request path \"" + std::string(request_path) + "\"");
  }

  // The first candidate that exists wins even if it fails to decompress. Corrupt data ends the
  // lookup with internal_error instead of trying later candidates.
  for (const std::string& candidate : candidate_paths(*path)) {
    const auto data = assets.find(candidate);
    if (!data) continue;
    AppSchemeResponse response;
    try {
      response.body = brotli_decompress(*data);
    } catch (const DecompressionError& error) {
      return failure(AppSchemeStatus::internal_error,
                     "embedded file \"" + candidate + "\": " + error.what());
    }
    response.status = AppSchemeStatus::ok;
    response.resolved_path = candidate;
    // Typed by the file that answered, so a client route served from the fallback gets the type of
    // "/index.html".
    response.mime_type = std::string(mime_type_for_path(candidate));
    return response;
  }
  return failure(AppSchemeStatus::not_found, "no embedded file for \"" + *path + "\"");
}

}  // namespace quorvia::host
