/*
 * Splits a Cookie header into a name-to-value map.
 */
#include "api/request_context.h"

namespace quorvia::api {

std::map<std::string, std::string, std::less<>> parse_cookie_header(std::string_view header) {
  std::map<std::string, std::string, std::less<>> cookies;
  while (!header.empty()) {
    const auto end = header.find(';');
    std::string_view pair = header.substr(0, end);
    // A last segment without ';' takes the rest and ends the loop.
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    while (!pair.empty() && pair.back() == ' ') pair.remove_suffix(1);
    const auto equals = pair.find('=');
    // "a=1; =x; b" yields only a=1; an empty value such as "c=" is kept.
    if (equals == std::string_view::npos || equals == 0) continue;
    // The first occurrence wins, as browsers send the most specific cookie first.
    cookies.emplace(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
  }
  return cookies;
}

}  // namespace quorvia::api
