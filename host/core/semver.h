#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::host {

// A semantic version, MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]. Comparison follows semantic
// versioning precedence: build metadata is ignored, a pre-release sorts before its release.
struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers, e.g. {"beta", "2"}
  std::string build;                    // kept for display only

  // Throws std::invalid_argument naming the text when it is not a semantic version.
  static SemVer parse(std::string_view text);

  std::string to_string() const;

  friend std::strong_ordering operator<=>(const SemVer& a, const SemVer& b);
  friend bool operator==(const SemVer& a, const SemVer& b) { return std::is_eq(a <=> b); }
};

}  // namespace quorvia::host
