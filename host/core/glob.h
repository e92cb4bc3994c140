#pragma once

#include <string_view>

namespace quorvia::host {

// Matches text against a pattern in which '*' stands for any run of characters (also none).
// Every other character matches only itself, case-sensitively.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace quorvia::host
