/*
 * Signs users in and out, checks each request's access token, and manages mailed single-use link
 * tokens. start stores a hashed refresh token, signs an access token stamped in milliseconds and
 * sets the cookies. authenticate later accepts that token only if it was issued no earlier than
 * the user's sessions_valid_since, which end_all moves forward. Link tokens reach the store only
 * as SHA-256 hashes, while the raw token goes into the mailed link. use_token checks and marks
 * one, and the invitation path then spends all of the user's invitation tokens.
 */
#include "schema/sessions.h"

#include <boost/json.hpp>

#include "api/session_cookies.h"
#include "auth/crypto.h"
#include "graphql/error.h"
#include "schema/memberships.h"
#include "schema/text.h"

namespace quorvia::schema {

namespace json = boost::json;
using graphql::GraphQLError;

std::string Sessions::start(api::ResolverContext& context, const std::string& user_id) const {
  const api::AccountsOptions& options = services_.accounts;
  const api::SessionCookies cookies(options);
  const std::int64_t now_ms = services_.clock.unix_now_ms();
  // Expiry times are whole seconds, but the access token keeps its issue time in milliseconds, so
  // it can be compared with the millisecond time end_all records.
  const std::int64_t now = now_ms / 1000;
  const std::string refresh = auth::random_hex(32);
  // Only the hash is stored; the raw token goes only into the refresh cookie.
  services_.store.users().add_refresh_token(auth::sha256_hex(refresh), user_id,
                                            now + options.refresh_token_seconds, now);
  std::string access = auth::sign_access_token(options.jwt_secret, user_id, now_ms,
                                               now + options.access_token_seconds);
  // The readable cookies live as long as the session; the token's own expiry asks for a
  // refresh, so the page never sees "user" without a way to renew it.
  const std::int64_t lifetime = options.refresh_token_seconds;
  context.set_cookie(cookies.cookie(api::kAccessCookie, access, true, lifetime));
  context.set_cookie(cookies.cookie(api::kRefreshCookie, refresh, true, lifetime));
  context.set_cookie(cookies.cookie("ws-access-token", access, false, lifetime));
  context.set_cookie(user_cookie(user_id));
  context.set_user(user_id);
  return access;
}

std::string Sessions::user_cookie(const std::string& user_id) const {
  const json::object fields{{"id", user_id},
                            {"teamId", Memberships(services_).current_team(user_id)}};
  return api::SessionCookies(services_.accounts)
      .cookie("user", url_encode(json::serialize(fields)), false,
              services_.accounts.refresh_token_seconds);
}

void Sessions::end_all(const std::string& user_id, const api::ResolverContext& context) const {
  // Records the time from which older access tokens are refused; authenticate compares token issue
  // times with it in milliseconds.
  services_.store.users().end_sessions(user_id, services_.clock.unix_now_ms());
  boost::json::object event{{"userId", user_id}};
  // Over a socket, that socket's id travels as keepSocket, so the handlers of the announcement can
  // spare the connection that asked for the change.
  if (context.over_socket()) event["keepSocket"] = context.socket_id();
  services_.announcer.announce(bus::kSessionsEndedTopic, std::move(event));
}

void Sessions::clear_cookies(api::ResolverContext& context) const {
  api::SessionCookies(services_.accounts).clear_all(context);
}

std::string AccountLinks::new_token(const std::string& user_id, std::string_view purpose) const {
  std::string token = auth::random_hex(24);
  // Replaces rather than adds, so only the newest link of this purpose for this user works.
  services_.store.users().replace_link_token(
      auth::sha256_hex(token), user_id, purpose,
      services_.clock.unix_now() + services_.accounts.link_seconds);
  return token;
}

std::string AccountLinks::new_invitation_token(const std::string& user_id) const {
  std::string token = auth::random_hex(24);
  // Adds rather than replaces, so each invitation mail's link stays valid alongside the others.
  services_.store.users().add_link_token(
      auth::sha256_hex(token), user_id, kInvitationPurpose,
      services_.clock.unix_now() + services_.accounts.link_seconds);
  return token;
}

void AccountLinks::use_invitation_token(const std::string& user_id,
                                        const std::string& token) const {
  use_token(user_id, kInvitationPurpose, token);
  // Once the given link is checked and marked, every other invitation token of the user is spent
  // at the same moment.
  services_.store.users().spend_link_tokens(user_id, kInvitationPurpose,
                                            services_.clock.unix_now());
}

bool AccountLinks::invitation_answered(const std::string& user_id, const std::string& token) const {
  // An empty token never matches, so the lookup is skipped.
  if (token.empty()) return false;
  store::UserStore& users = services_.store.users();
  const auto row = users.find_link_token(auth::sha256_hex(token), user_id, kInvitationPurpose);
  if (!row) return false;
  // A used link means the invitation was answered, whatever state the account is in.
  if (row->used_at) return true;
  const auto account = users.find_account(user_id);
  // An unused link still counts as answered once the account has left the "invited" state. A
  // missing account counts as not answered.
  return account && account->state != "invited";
}

void AccountLinks::use_token(const std::string& user_id, std::string_view purpose,
                             const std::string& token) const {
  // The texts avoid the session-expiry phrases, which make the page sign out.
  const std::string hash = auth::sha256_hex(token);
  const auto row = services_.store.users().find_link_token(hash, user_id, purpose);
  // The checks run in this order: unknown, then used, then expired. An unknown link and an expired
  // link share one message.
  if (!row) throw GraphQLError("Link expired or invalid. Ask for a new one.");
  if (row->used_at) throw GraphQLError("Link used");
  // A link stops working at the very second expires_at names, not one second later.
  if (row->expires_at <= services_.clock.unix_now()) {
    throw GraphQLError("Link expired or invalid. Ask for a new one.");
  }
  services_.store.users().mark_link_token_used(hash, services_.clock.unix_now());
}

void AccountLinks::send_verification(const std::string& user_id, const std::string& email) const {
  const std::string token = new_token(user_id, "verify");
  const std::string link =
      services_.mailer.page_link("/signup/verify?email=" + url_encode(email) + "&token=" + token);
  services_.mailer.send(email, "Confirm your e-mail address",
                        "Welcome to Quorvia! Open this link to confirm your address: " + link,
                        link);
}

std::string AccountLinks::reset_link(const std::string& user_id, const std::string& email) const {
  // Each call creates a new reset token, which stops the previous reset link from working.
  return services_.mailer.page_link("/signup/recover?email=" + url_encode(email) +
                                    "&token=" + new_token(user_id, "reset"));
}

void AccountLinks::send_password_choice(const std::string& user_id,
                                        const std::string& email) const {
  const std::string link = reset_link(user_id, email);
  services_.mailer.send(email, "Choose your Quorvia password",
                        "Someone signed up to Quorvia with this address. If it was you, open this "
                        "link to choose your password: " +
                            link + "\n\nIf it was not you, ignore this mail: nothing changes.",
                        link);
}

void AccountLinks::send_password_changed(const std::string& email) const {
  const std::string link = services_.mailer.page_link("/signup/forgot");
  services_.mailer.send(email, "Your Quorvia password was changed",
                        "The password of your Quorvia account was just changed, and every other "
                        "session of the account was signed out.\n\nIf you did not change it, "
                        "choose a new password at once: " +
                            link,
                        link);
}

void authenticate(api::Services& services, api::RequestContext& context,
                  std::string_view access_token) {
  // Cleared first, so every early return leaves the request unauthenticated.
  context.user_id.clear();
  if (access_token.empty()) {
    context.auth_error = "No access token";
    return;
  }
  auth::AccessClaims claims;
  switch (auth::verify_access_token(services.accounts.jwt_secret, access_token,
                                    services.clock.unix_now(), claims)) {
    case auth::TokenCheck::expired:
      // Only expiry gets its own message; every other refusal shares the generic one.
      context.auth_error = "jwt expired";
      return;
    case auth::TokenCheck::invalid:
      context.auth_error = "Token expired or invalid";
      return;
    case auth::TokenCheck::valid:
      break;
  }
  // A token issued before the user's last password change is refused: a change ends every
  // session that the old password opened.
  const auto valid_since = services.store.users().sessions_valid_since(claims.user_id);
  // A user with no valid-since time is refused too. Example: with valid-since at 5000 ms, a token
  // issued at 4999 ms is refused and one issued at 5000 ms is accepted.
  if (!valid_since || claims.issued_at_ms < *valid_since) {
    context.auth_error = "Token expired or invalid";
    return;
  }
  context.user_id = claims.user_id;
}

}  // namespace quorvia::schema
