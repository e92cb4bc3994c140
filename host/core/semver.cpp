/*
 * Parses and orders semantic version strings. parse peels off build metadata after the first '+',
 * then the pre-release after the first '-' of what remains, then requires exactly three
 * dot-separated numbers; each piece is validated, and any fault throws std::invalid_argument
 * through fail. operator<=> compares the three numbers, then pre-release identifiers pairwise with
 * compare_identifiers, ignoring build metadata.
 */
#include "core/semver.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorvia::host {
namespace {

// Empty text is not digits, so an empty part such as the middle of "1..2" fails parsing.
bool is_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Keeps empty pieces: "a..b" gives {"a", "", "b"} and "" gives {""}, so callers see and reject
// empty identifiers.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

[[noreturn]] void fail(std::string_view text, std::string_view why) {
  throw std::invalid_argument("\"" + std::string(text) +
                              "\" is not a semantic version: " + std::string(why));
}

// Numeric parts and numeric pre-release identifiers may not have leading zeros.
std::uint64_t parse_number(std::string_view whole, std::string_view digits) {
  if (!is_digits(digits)) fail(whole, "expected a number, got \"" + std::string(digits) + "\"");
  if (digits.size() > 1 && digits.front() == '0') fail(whole, "leading zero");
  std::uint64_t value = 0;
  // from_chars reports an error past the largest uint64_t value, which becomes the "number too
  // large" message.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) fail(whole, "number too large");
  return value;
}

std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_numeric = is_digits(a);
  const bool b_numeric = is_digits(b);
  if (a_numeric && b_numeric) {
    // Equal-length digit strings without leading zeros compare like their numbers.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (a_numeric != b_numeric)
    return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

SemVer SemVer::parse(std::string_view text) {
  SemVer version;
  std::string_view rest = text;

  // Build metadata is split off first because its identifiers may contain '-', which must not be
  // taken for the pre-release dash, as in "1.0.0+build-1".
  if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
    const std::string_view build = rest.substr(plus + 1);
    for (std::string_view identifier : split(build, '.')) {
      if (!is_identifier(identifier)) fail(text, "bad build metadata");
    }
    version.build = std::string(build);
    rest = rest.substr(0, plus);
  }
  if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
    for (std::string_view identifier : split(rest.substr(dash + 1), '.')) {
      if (!is_identifier(identifier)) fail(text, "bad pre-release identifier");
      // The number itself is discarded; the call only enforces the leading-zero and range checks,
      // so "01" is refused while "0a" passes as alphanumeric.
      if (is_digits(identifier)) parse_number(text, identifier);
      version.prerelease.emplace_back(identifier);
    }
    rest = rest.substr(0, dash);
  }

  const std::vector<std::string_view> numbers = split(rest, '.');
  if (numbers.size() != 3) fail(text, "expected MAJOR.MINOR.PATCH");
  version.major = parse_number(text, numbers[0]);
  version.minor = parse_number(text, numbers[1]);
  version.patch = parse_number(text, numbers[2]);
  return version;
}

std::string SemVer::to_string() const {
  std::string text =
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  // Puts "-" before the first pre-release identifier and "." between the rest.
  for (std::size_t i = 0; i < prerelease.size(); ++i) text += (i == 0 ? "-" : ".") + prerelease[i];
  if (!build.empty()) text += "+" + build;
  return text;
}

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b) {
  if (auto order = a.major <=> b.major; std::is_neq(order)) return order;
  if (auto order = a.minor <=> b.minor; std::is_neq(order)) return order;
  if (auto order = a.patch <=> b.patch; std::is_neq(order)) return order;

  // A release outranks any of its pre-releases.
  if (a.prerelease.empty() && b.prerelease.empty()) return std::strong_ordering::equal;
  if (a.prerelease.empty()) return std::strong_ordering::greater;
  if (b.prerelease.empty()) return std::strong_ordering::less;

  const std::size_t shared = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < shared; ++i) {
    if (auto order = compare_identifiers(a.prerelease[i], b.prerelease[i]); std::is_neq(order)) {
      return order;
    }
  }
  // When all shared identifiers are equal, the longer list is greater, so "1.0.0-alpha" <
  // "1.0.0-alpha.1".
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace quorvia::host
