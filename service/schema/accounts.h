#pragma once

#include <boost/json/array.hpp>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "api/request_context.h"
#include "bus/event_bus.h"
#include "graphql/schema.h"
#include "store/sqlite_database.h"

namespace quorvia::schema {

struct AccountsOptions {
  std::string jwt_secret;
  std::int64_t access_token_seconds = std::int64_t{15} * 60;
  std::int64_t refresh_token_seconds = std::int64_t{30} * 24 * 3600;
  // How long a rotated refresh token still works: refreshes sent together all succeed.
  std::int64_t refresh_grace_seconds = 60;
  std::int64_t link_seconds = std::int64_t{24} * 3600;  // verification and reset links
  std::string page_origin;  // where mailed links point; empty: relative links
  bool secure_cookies = false;
};

// Counts attempts per key in a sliding window.
class RateLimiter {
 public:
  RateLimiter(int limit, std::int64_t window_seconds) : limit_(limit), window_(window_seconds) {}
  // Records one attempt; false when the key is over its limit.
  bool allow(const std::string& key, std::int64_t now);

 private:
  int limit_;
  std::int64_t window_;
  std::map<std::string, std::deque<std::int64_t>, std::less<>> attempts_;
};

// Accounts, sessions, teams and invitations: their resolvers, the authentication of each
// request, and the local mail outbox.
class Accounts {
 public:
  Accounts(store::SqliteDatabase& db, bus::EventBus& bus, AccountsOptions options);

  void register_resolvers(graphql::Schema& schema);

  // Fills the context's user from an access token (cookie or bearer), or says why not.
  void authenticate(api::RequestContext& context, std::string_view access_token) const;

  // Mails in the outbox, newest last; all of them when `recipient` is empty.
  boost::json::array outbox(std::string_view recipient);

 private:
  store::SqliteDatabase& db_;
  bus::EventBus& bus_;
  AccountsOptions options_;
  RateLimiter sign_in_per_address_{10, std::int64_t{15} * 60};
  RateLimiter sign_in_per_client_{50, std::int64_t{15} * 60};
  RateLimiter mail_per_address_{5, 3600};
  RateLimiter mail_per_client_{30, 3600};
  RateLimiter lookups_per_client_{120, 60};
};

// The name of the HttpOnly cookie that carries the access token.
inline constexpr std::string_view kAccessCookie = "qv_access";

}  // namespace quorvia::schema
