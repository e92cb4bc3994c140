#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvia::host {

// The scheme, host and port of a URL: the unit pages are trusted by. Two origins are the same
// only if all three are equal, so "http://localhost:8080.evil.com" never passes for
// "http://localhost:8080".
struct Origin {
  std::string scheme;                 // lower case, e.g. "https"
  std::string host;                   // lower case; IPv6 hosts keep their brackets
  std::optional<std::uint16_t> port;  // explicit or the scheme's default; none for other schemes

  // Parses an absolute URL (with any path, query or fragment) and keeps its origin. Returns
  // nothing for anything that is not a plain "scheme://host[:port]" URL, including URLs with
  // user information ("https://good.example@evil.example/"), which are a common spoofing trick.
  static std::optional<Origin> from_url(std::string_view url);

  // "scheme://host" plus ":port" when the port is not the scheme's default.
  std::string to_string() const;

  // True for "localhost", 127.0.0.0/8 and [::1]: addresses that never leave the machine.
  bool is_loopback() const;

  // True when content from this origin cannot be read or changed on the network: HTTPS or
  // WSS, or any scheme on a loopback address.
  bool is_secure() const;

  bool operator==(const Origin&) const = default;
};

}  // namespace quorvia::host
