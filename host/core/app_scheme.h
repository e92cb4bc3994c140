#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvia::host {

// One file of the embedded client build: its path from the build root ("/index.html") and its
// content as one Brotli stream. Both point at static data generated into the executable.
struct EmbeddedFile {
  std::string_view path;
  std::span<const unsigned char> brotli_data;
};

// Looks embedded files up by path. Does not copy the data, which must outlive the table.
class EmbeddedAssets {
 public:
  // Throws std::invalid_argument for a path that does not start with "/" or appears twice.
  explicit EmbeddedAssets(std::span<const EmbeddedFile> files);

  std::optional<std::span<const unsigned char>> find(std::string_view path) const;
  std::size_t size() const { return files_.size(); }

 private:
  std::unordered_map<std::string_view, std::span<const unsigned char>> files_;
};

enum class AppSchemeStatus {
  ok,
  bad_request,     // malformed or escaping path; nothing was looked up
  not_found,       // not even the "/index.html" fallback exists
  internal_error,  // the embedded data is corrupt
};

struct AppSchemeResponse {
  AppSchemeStatus status = AppSchemeStatus::not_found;
  std::string resolved_path;  // the embedded file that answered
  std::string mime_type;
  std::string body;   // decompressed content when ok
  std::string error;  // what went wrong otherwise
};

// Answers a request on the app scheme. The path may carry percent-escapes, a query or a
// fragment. Lookup order: the path, the path + ".html", the path + "/index.html", and at last
// "/index.html" so that client routes load the client.
AppSchemeResponse respond_to_app_scheme(const EmbeddedAssets& assets,
                                        std::string_view request_path);

}  // namespace quorvia::host
