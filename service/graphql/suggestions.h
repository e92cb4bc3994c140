#pragma once

// "Did you mean ...?" hints for misspelt names, ranked the way graphql-js ranks them so that
// clients see familiar messages.

#include <string>
#include <string_view>
#include <vector>

namespace quorvia::graphql {

// The options close enough to `input` to be a likely typo, closest first.
std::vector<std::string> suggestion_list(std::string_view input,
                                         const std::vector<std::string>& options);

// " Did you mean "a", "b", or "c"?" (at most five names, with a leading space), or "" when
// there is nothing to suggest. `what` is inserted before the names, e.g. "the enum value".
std::string did_you_mean(const std::vector<std::string>& suggestions, std::string_view what = "");

}  // namespace quorvia::graphql
