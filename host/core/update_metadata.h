#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/semver.h"

namespace quorvia::host {

// Any failure of checking, downloading, verifying or installing an update.
class UpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where one platform's package lives and its minisign signature (the signature file, or its
// Base64 encoding).
struct PlatformRelease {
  std::string url;
  std::string signature;
};

// The update metadata document describing the latest release:
//   {"version": "3.1.50", "notes": "...", "pub_date": "2025-01-31T12:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://...", "signature": "..."}}}
// "notes" and "pub_date" may be left out.
struct UpdateMetadata {
  SemVer version;
  std::string notes;
  std::string pub_date;
  std::map<std::string, PlatformRelease, std::less<>> platforms;

  // Throws UpdateError saying which field is missing or malformed.
  static UpdateMetadata parse(std::string_view json);
};

// A newer release with the package for this platform.
struct UpdateOffer {
  SemVer version;
  std::string notes;
  std::string pub_date;
  std::string platform;
  PlatformRelease release;
};

// Returns the offer when the metadata describes a version newer than current, nothing when it
// does not. Throws UpdateError when a newer version has no package for the platform.
std::optional<UpdateOffer> find_update(const UpdateMetadata& metadata, const SemVer& current,
                                       std::string_view platform);

// The platform key of this build, "os-arch", e.g. "linux-x86_64" or "darwin-aarch64".
std::string current_platform();

}  // namespace quorvia::host
