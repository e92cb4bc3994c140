#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvia::host {

// The argument values a command accepts, as glob patterns over the whole URL. The permission
// check hands the scope of the matching grant to the command, which applies it.
struct UrlScope {
  std::vector<std::string> url_patterns;

  // True when the URL matches one of the patterns. URLs holding spaces or control characters
  // are never valid absolute URLs and are refused before matching.
  bool allows(std::string_view url) const;
};

// The only targets the process launcher's "open" command hands to the system: a mail address, a
// phone number or a web address that starts with a word character after its prefix. Targets
// holding spaces or control characters are refused.
bool shell_open_target_allowed(std::string_view target);

}  // namespace quorvia::host
