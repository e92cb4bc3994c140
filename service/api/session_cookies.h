#pragma once

// The session's cookies: two HttpOnly ones (access and refresh token) and two the page reads
// ("user" and "ws-access-token"), all shaped by the accounts' configuration.

#include <cstdint>
#include <string>
#include <string_view>

#include "api/resolver_context.h"
#include "api/services.h"

namespace quorvia::api {

// The HttpOnly cookie that carries the access token.
inline constexpr std::string_view kAccessCookie = "qv_access";
inline constexpr std::string_view kRefreshCookie = "qv_refresh";

class SessionCookies {
 public:
  explicit SessionCookies(const AccountsOptions& options) : options_(options) {}

  // A Set-Cookie value; max_age 0 removes the cookie.
  std::string cookie(std::string_view name, std::string_view value, bool http_only,
                     std::int64_t max_age) const;
  // Removes all four.
  void clear_all(ResolverContext& context) const;
  // Removes the two the page reads, so that it stops believing in a session it lost.
  void clear_page_cookies(ResolverContext& context) const;

 private:
  const AccountsOptions& options_;
};

}  // namespace quorvia::api
