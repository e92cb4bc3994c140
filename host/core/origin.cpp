/*
 * Parses absolute URLs into an Origin and answers questions about it. from_url takes the scheme up
 * to the first colon and the authority up to the first '/', '?' or '#'. It rejects user
 * information and whitespace, splits the port at the last colon outside an IPv6 literal, and
 * checks each part with the helpers above before lower-casing. A missing port is filled with the
 * scheme's default, and to_string drops that default again, so parsing and then printing gives one
 * fixed form. is_secure builds on is_loopback, which compares host text only.
 */
#include "core/origin.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorvia::host {
namespace {

// Lower-cases byte by byte; the cast to unsigned char keeps bytes above 127 away from
// std::tolower's undefined negative range.
std::string to_lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A scheme is a letter followed by letters, digits, '+', '-' or '.', so "1http" or an empty scheme
// fails.
bool is_valid_scheme(std::string_view scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

bool is_valid_host_name(std::string_view host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; });
}

// Checks only which characters appear inside the brackets, not how the address is built; "[]"
// fails the size check.
bool is_valid_ipv6_literal(std::string_view host) {
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  std::string_view inside = host.substr(1, host.size() - 2);
  return std::all_of(inside.begin(), inside.end(),
                     [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

// 127.x.y.z written as four decimal numbers; a name such as "127.evil.example" is not.
bool is_ipv4_loopback(std::string_view host) {
  int parts = 0;
  std::size_t start = 0;
  // Walks the dot-separated parts; after the last part, start becomes size + 1 and ends the loop.
  // A trailing dot leaves one empty part that fails below, so "127.0.0.1." is rejected.
  while (start <= host.size()) {
    std::size_t end = host.find('.', start);
    if (end == std::string_view::npos) end = host.size();
    const std::string_view part = host.substr(start, end - start);
    unsigned value = 0;
    auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || part.size() > 3 || error != std::errc() ||
        last != part.data() + part.size() || value > 255) {
      return false;
    }
    if (parts == 0 && value != 127) return false;
    ++parts;
    start = end + 1;
  }
  // Exactly four parts are needed: "127.1" has two and is refused.
  return parts == 4;
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return std::nullopt;
}

std::optional<std::uint16_t> parse_port(std::string_view digits) {
  // More than five digits cannot be a port; refusing them first keeps from_chars away from values
  // that overflow unsigned.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Port 0 is refused; from_chars for an unsigned type accepts no sign, so "-1" already failed
  // above.
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<Origin> Origin::from_url(std::string_view url) {
  // The first colon ends the scheme, so "localhost:8080" gives scheme "localhost" and then fails
  // the "//" check.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = url.substr(0, colon);
  if (!is_valid_scheme(scheme)) return std::nullopt;

  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);

  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // '@' would introduce user information; backslashes and whitespace are refused rather than
  // interpreted.
  if (authority.find_first_of("@\\ \t\r\n") != std::string_view::npos) return std::nullopt;

  // The port separator is the last colon outside an IPv6 literal.
  std::string_view host = authority;
  std::optional<std::string_view> port_text;
  const std::size_t bracket_end = authority.rfind(']');
  const std::size_t port_colon = authority.rfind(':');
  // Example: in "[::1]:8080" the ']' is at 4 and the last colon at 5, so host is "[::1]" and port
  // "8080"; in "[::1]" the last colon is inside the brackets and no port is split off.
  if (port_colon != std::string_view::npos &&
      (bracket_end == std::string_view::npos || port_colon > bracket_end)) {
    host = authority.substr(0, port_colon);
    port_text = authority.substr(port_colon + 1);
  }
  if (!is_valid_host_name(host) && !is_valid_ipv6_literal(host)) return std::nullopt;

  Origin origin;
  origin.scheme = to_lower(scheme);
  origin.host = to_lower(host);
  if (port_text) {
    origin.port = parse_port(*port_text);
    if (!origin.port) return std::nullopt;
  } else {
    origin.port = default_port(origin.scheme);
  }
  return origin;
}

std::string Origin::to_string() const {
  std::string text = scheme + "://" + host;
  if (port && port != default_port(scheme)) {
    text += ':';
    text += std::to_string(*port);
  }
  return text;
}

bool Origin::is_loopback() const {
  // Compares host text only, so the IPv6 loopback counts only when spelled "[::1]".
  return host == "localhost" || host == "[::1]" || is_ipv4_loopback(host);
}

bool Origin::is_secure() const { return scheme == "https" || scheme == "wss" || is_loopback(); }

}  // namespace quorvia::host
