#pragma once

#include <boost/json/array.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/request_context.h"
#include "auth/crypto.h"
#include "bus/event_bus.h"
#include "graphql/schema.h"
#include "store/store.h"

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
  // When set, the session cookies carry Domain=<this>, so that the teams' sub-domains share
  // the session; empty: host-only cookies.
  std::string cookie_domain;
};

namespace internal {
class AccountsResolvers;
}

// Accounts, sessions, teams and invitations: their resolvers, the authentication of each
// request, and the local mail outbox.
class Accounts {
 public:
  Accounts(store::Store& store, bus::EventBus& bus, AccountsOptions options);
  ~Accounts();
  Accounts(const Accounts&) = delete;
  Accounts& operator=(const Accounts&) = delete;

  void register_resolvers(graphql::Schema& schema);

  // Fills the context's user from an access token (cookie or bearer), or says why not.
  void authenticate(api::RequestContext& context, std::string_view access_token) const;

  // Mails in the outbox, newest last; all of them when `recipient` is empty.
  boost::json::array outbox(std::string_view recipient);

  // The password work (Argon2) that a root field of this module will do with these arguments,
  // so that it can run on a worker thread before the request (api/password_offload.h).
  std::vector<auth::PasswordJob> password_work(std::string_view root_field,
                                               const boost::json::object& arguments) const;

  // Signs in a person whom an identity provider ("google" or "apple") vouched for: finds the
  // account of `email` or makes one as sign-up does (active at once, `login` = provider, with
  // a team of its own), completes an invited or unconfirmed one, and sets the session cookies
  // on `context` as `login` does; with a `project` (and the inviting user, `invited`) from an
  // invitation page, joins it as sign-up and `login` do. Returns the user id; throws
  // graphql::GraphQLError with a message meant for the person.
  std::string sign_in_with_provider(api::RequestContext& context, std::string_view provider,
                                    std::string_view email, std::string_view full_name,
                                    const std::string& project = {},
                                    const std::string& invited = {});

 private:
  store::Store& store_;
  bus::EventBus& bus_;
  AccountsOptions options_;
  std::unique_ptr<store::RateLimiter> sign_in_per_address_;
  std::unique_ptr<store::RateLimiter> sign_in_per_client_;
  std::unique_ptr<store::RateLimiter> mail_per_address_;
  std::unique_ptr<store::RateLimiter> mail_per_client_;
  std::unique_ptr<store::RateLimiter> lookups_per_client_;
  // The resolvers' shared state; made last, as it refers to the members above.
  std::shared_ptr<internal::AccountsResolvers> resolvers_;
};

// The name of the HttpOnly cookie that carries the access token.
inline constexpr std::string_view kAccessCookie = "qv_access";

}  // namespace quorvia::schema
