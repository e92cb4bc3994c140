/*
 * Implements the two URL checks: scope matching by glob over the whole URL, and a fixed pattern
 * for shell-open targets. Both first refuse any byte at or below 0x20, and the DEL byte.
 */
#include "core/url_scope.h"

#include <algorithm>
#include <regex>

#include "core/glob.h"

namespace quorvia::host {
namespace {

// Bytes are read as unsigned char so that UTF-8 bytes of 0x80 and up pass, instead of turning
// negative and counting as control characters.
bool has_space_or_control(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

bool UrlScope::allows(std::string_view url) const {
  // An empty URL is refused before any pattern is tried.
  if (url.empty() || has_space_or_control(url)) return false;
  return std::any_of(url_patterns.begin(), url_patterns.end(),
                     [url](const std::string& pattern) { return glob_match(pattern, url); });
}

bool shell_open_target_allowed(std::string_view target) {
  // The pattern is anchored at the start and .+ needs one more character after the first word
  // character, so "tel:5" fails and "tel:55" passes.
  static const std::regex kAllowed(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  if (has_space_or_control(target)) return false;
  return std::regex_search(target.begin(), target.end(), kAllowed);
}

}  // namespace quorvia::host
