/*
 * Pure string functions with no shared state. In the shown code an email is cleaned first and then
 * checked, so the check sees the form that gets stored.
 */
#pragma once

// Small text helpers the domains share: addresses as people type them, and URL encoding.

#include <cctype>
#include <string>
#include <string_view>

namespace quorvia::schema {

// An address without spaces, lower-cased.
inline std::string clean_email(std::string_view text) {
  std::string email;
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      email.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return email;
}

inline bool looks_like_email(std::string_view email) {
  // Needs an '@' after at least one character, a '.' after it, no final '.', and at most 254
  // characters: "a@b" and "@x.y" both fail.
  const auto at = email.find('@');
  return at != std::string_view::npos && at > 0 && email.find('.', at) != std::string_view::npos &&
         email.back() != '.' && email.size() <= 254;
}

inline std::string url_encode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Unreserved characters stay as they are; every other byte becomes %XY in upper-case hex. A
    // space (0x20) gives "%20", and a byte 0xC3 gives "%C3".
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kDigits[byte >> 4]);
      out.push_back(kDigits[byte & 0x0f]);
    }
  }
  return out;
}

// Without the spaces at either end.
inline std::string trimmed(std::string_view text) {
  // Inner spaces are kept, and an all-space input gives an empty string.
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace quorvia::schema
