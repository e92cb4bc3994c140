#pragma once

// The service's parts that operations use, built once in main.cpp and handed to every domain's
// registration: the store, the live events' announcer, the mailer, the rate limiters, the clock and
// the accounts' configuration.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/announcer.h"
#include "store/store.h"

namespace quorvia::api {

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
  // The hosts of the service's own page origins: no team may take an address that names one.
  std::vector<std::string> own_hosts;
};

// Two limiters that an attempt must both pass: one per client address, one per key (an
// address, a user). The client's count is taken first, so that one client trying many keys
// runs out too.
struct RateLimitRule {
  store::RateLimiter& per_key;
  store::RateLimiter& per_client;
};

// The service's rate limiters, made by the store (which decides where counts live).
class RateLimits {
 public:
  explicit RateLimits(store::Store& store);

  // Sign-in, password reset and completing an account: per address or account.
  RateLimitRule sign_in() const { return {*sign_in_per_key_, *sign_in_per_client_}; }
  // Mails sent on a person's behalf (sign-up, links, invitations): per address.
  RateLimitRule mail() const { return {*mail_per_key_, *mail_per_client_}; }
  // Reads that anyone may make without a session (address checks, invitation pages).
  store::RateLimiter& lookups_per_client() const { return *lookups_per_client_; }

 private:
  std::unique_ptr<store::RateLimiter> sign_in_per_key_;
  std::unique_ptr<store::RateLimiter> sign_in_per_client_;
  std::unique_ptr<store::RateLimiter> mail_per_key_;
  std::unique_ptr<store::RateLimiter> mail_per_client_;
  std::unique_ptr<store::RateLimiter> lookups_per_client_;
};

// The time, in the two forms records use.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t unix_now() const;
  virtual std::int64_t unix_now_ms() const;
  // "2026-01-31T12:00:00.000Z"
  virtual std::string iso_now() const;
};

// Mails to people: kept in the store's outbox, with links to the service's pages.
class Mailer {
 public:
  Mailer(store::MailOutbox& outbox, const Clock& clock, std::string page_origin)
      : outbox_(outbox), clock_(clock), page_origin_(std::move(page_origin)) {}

  // The address of one of the service's pages, as mailed links carry it.
  std::string page_link(std::string_view path_and_query) const {
    return page_origin_ + std::string(path_and_query);
  }
  void send(const std::string& to, std::string_view subject, std::string_view body,
            const std::string& link);

 private:
  store::MailOutbox& outbox_;
  const Clock& clock_;
  std::string page_origin_;
};

struct Services {
  store::Store& store;
  // Announces live events from inside a mutation's transaction.
  bus::Announcer& announcer;
  const AccountsOptions& accounts;
  RateLimits& limits;
  Mailer& mailer;
  const Clock& clock;
};

}  // namespace quorvia::api
