/*
 * Turns the update metadata JSON into an UpdateMetadata; helpers convert each shape problem into
 * an UpdateError that names the field. find_update then works on a parsed result, offering the
 * release for one platform key only when its version is newer than the running one.
 * current_platform builds that key for this build from compile-time macros.
 */
#include "core/update_metadata.h"

#include <boost/json.hpp>

namespace quorvia::host {
namespace {

namespace json = boost::json;

// The returned reference points into value, so it lives only as long as the parsed document.
const json::object& require_object(const json::value& value, std::string_view what) {
  if (!value.is_object())
    throw UpdateError("update metadata: " + std::string(what) + " must be an object");
  return value.get_object();
}

std::string require_string(const json::object& object, std::string_view key,
                           std::string_view where) {
  const json::value* value = object.if_contains(key);
  // An empty string counts as missing, so an empty url or signature is rejected like an absent
  // one.
  if (value == nullptr || !value->is_string() || value->get_string().empty()) {
    throw UpdateError("update metadata: " + std::string(where) + " needs a non-empty string \"" +
                      std::string(key) + "\"");
  }
  return std::string(value->get_string());
}

std::string optional_string(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  // A null value and an absent key both give an empty string, so callers cannot tell them apart.
  if (value == nullptr || value->is_null()) return {};
  if (!value->is_string()) {
    throw UpdateError("update metadata: \"" + std::string(key) + "\" must be a string");
  }
  return std::string(value->get_string());
}

}  // namespace

UpdateMetadata UpdateMetadata::parse(std::string_view text) {
  boost::system::error_code error;
  // The error_code overload is used so a syntax error becomes an UpdateError rather than escaping
  // as a Boost exception.
  const json::value document = json::parse(text, error);
  if (error) throw UpdateError("update metadata is not valid JSON: " + error.message());
  const json::object& root = require_object(document, "the document");

  UpdateMetadata metadata;
  // SemVer::parse reports a bad version as invalid_argument. It is rewrapped so callers only ever
  // see UpdateError.
  try {
    metadata.version = SemVer::parse(require_string(root, "version", "the document"));
  } catch (const std::invalid_argument& bad_version) {
    throw UpdateError(std::string("update metadata: ") + bad_version.what());
  }
  metadata.notes = optional_string(root, "notes");
  metadata.pub_date = optional_string(root, "pub_date");

  const json::value* platforms = root.if_contains("platforms");
  if (platforms == nullptr) throw UpdateError("update metadata: \"platforms\" is missing");
  // Every platform entry is validated, so one malformed entry fails the whole document even when
  // it is for another platform.
  for (const auto& [name, entry] : require_object(*platforms, "\"platforms\"")) {
    const std::string where = "platform \"" + std::string(name) + "\"";
    const json::object& release = require_object(entry, where);
    metadata.platforms.emplace(std::string(name),
                               PlatformRelease{require_string(release, "url", where),
                                               require_string(release, "signature", where)});
  }
  return metadata;
}

std::optional<UpdateOffer> find_update(const UpdateMetadata& metadata, const SemVer& current,
                                       std::string_view platform) {
  // Equal or older versions return nothing before the platform is looked up. For example, metadata
  // 3.1.50 against current 3.1.50 gives nullopt even with an empty platforms object.
  if (metadata.version <= current) return std::nullopt;
  // Looking up with a string_view works because the map's comparator is std::less<>.
  const auto release = metadata.platforms.find(platform);
  if (release == metadata.platforms.end()) {
    throw UpdateError("version " + metadata.version.to_string() + " has no package for " +
                      std::string(platform));
  }
  return UpdateOffer{metadata.version, metadata.notes, metadata.pub_date, std::string(platform),
                     release->second};
}

std::string current_platform() {
#if defined(__linux__)
  const std::string os = "linux";
#elif defined(__APPLE__)
  const std::string os = "darwin";
#elif defined(_WIN32)
  const std::string os = "windows";
#else
  const std::string os = "unknown";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  const std::string arch = "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  const std::string arch = "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  const std::string arch = "i686";
#elif defined(__arm__)
  const std::string arch = "armv7";
#else
  const std::string arch = "unknown";
#endif
  // For example, a Linux x86_64 build gives "linux-x86_64". An unmatched toolchain yields
  // "unknown" parts, which find_update then reports as having no package for a newer version.
  return os + "-" + arch;
}

}  // namespace quorvia::host
