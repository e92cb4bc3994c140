/*
 * Formats Set-Cookie values from the accounts options and removes the session cookies by setting
 * them empty with Max-Age 0.
 */
#include "api/session_cookies.h"

namespace quorvia::api {

std::string SessionCookies::cookie(std::string_view name, std::string_view value, bool http_only,
                                   std::int64_t max_age) const {
  // cookie("qv_access", "abc", true, 900) gives "qv_access=abc; Path=/; Max-Age=900; SameSite=Lax;
  // HttpOnly", followed by Domain and Secure when configured.
  std::string text = std::string(name) + "=" + std::string(value) +
                     "; Path=/; Max-Age=" + std::to_string(max_age) + "; SameSite=Lax";
  if (!options_.cookie_domain.empty()) text += "; Domain=" + options_.cookie_domain;
  if (http_only) text += "; HttpOnly";
  if (options_.secure_cookies) text += "; Secure";
  return text;
}

void SessionCookies::clear_all(ResolverContext& context) const {
  for (const std::string_view name : {kAccessCookie, kRefreshCookie}) {
    // Removal reuses cookie() so Path and Domain match those the cookies were set with, which lets
    // the browser replace them.
    context.set_cookie(cookie(name, "", true, 0));
  }
  for (const std::string_view name : {"user", "ws-access-token"}) {
    context.set_cookie(cookie(name, "", false, 0));
  }
}

void SessionCookies::clear_page_cookies(ResolverContext& context) const {
  // The HttpOnly token cookies are left as they are.
  context.set_cookie(cookie("user", "", false, 0));
  context.set_cookie(cookie("ws-access-token", "", false, 0));
}

}  // namespace quorvia::api
