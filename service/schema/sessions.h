#pragma once

// Sessions (refresh tokens, access tokens and their cookies), the authentication of each
// request, and the single-use links mailed for confirming an address or resetting a password.

#include <string>
#include <string_view>

#include "api/request_context.h"
#include "api/resolver_context.h"
#include "api/services.h"

namespace quorvia::schema {

class Sessions {
 public:
  explicit Sessions(api::Services& services) : services_(services) {}

  // Signs the user in: a new refresh token, an access token and the four cookies. Returns the
  // access token.
  std::string start(api::ResolverContext& context, const std::string& user_id) const;
  // The page-readable "user" cookie: the user and the current team, URL-encoded JSON.
  std::string user_cookie(const std::string& user_id) const;
  // Removes the session's cookies.
  void clear_cookies(api::ResolverContext& context) const;
  // Ends every session of the user: refresh tokens revoked, access tokens issued until now
  // refused, and the sockets they opened, on every instance, closed once this commits, but the
  // socket `context` came over, if any. Call inside the transaction that changed the password.
  void end_all(const std::string& user_id, const api::ResolverContext& context) const;

 private:
  api::Services& services_;
};

class AccountLinks {
 public:
  explicit AccountLinks(api::Services& services) : services_(services) {}

  // The purpose of the links in invitation mails.
  static constexpr std::string_view kInvitationPurpose = "invite";

  // Makes a single-use link token of `purpose` ("verify", "reset") for the user; earlier
  // unused ones stop working.
  std::string new_token(const std::string& user_id, std::string_view purpose) const;
  // Checks a mailed link token and marks it used; throws the person's message otherwise.
  void use_token(const std::string& user_id, std::string_view purpose,
                 const std::string& token) const;
  // The token of one invitation mail's link. Every invitation mail has its own link, and each
  // works until it expires or any of them completes the account.
  std::string new_invitation_token(const std::string& user_id) const;
  // Checks an invitation link's token and spends every invitation link of the user.
  void use_invitation_token(const std::string& user_id, const std::string& token) const;
  // Whether `token` is one of the user's invitation links whose invitation was answered (a link
  // was used, or the account was completed another way).
  bool invitation_answered(const std::string& user_id, const std::string& token) const;
  void send_verification(const std::string& user_id, const std::string& email) const;
  // Mails a link on which the address's owner chooses their password (a reset link): for a
  // sign-up on an address someone else may have typed.
  void send_password_choice(const std::string& user_id, const std::string& email) const;
  // Tells the address's owner that the password changed, with the way back if it was not them.
  void send_password_changed(const std::string& email) const;
  // A new link on which the user chooses a new password.
  std::string reset_link(const std::string& user_id, const std::string& email) const;

 private:
  api::Services& services_;
};

// Fills the context's user from an access token (cookie or bearer), or says why not.
void authenticate(api::Services& services, api::RequestContext& context,
                  std::string_view access_token);

}  // namespace quorvia::schema
