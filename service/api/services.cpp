/*
 * Builds the service's rate limiters, formats the current UTC time and records outgoing mail in
 * the store's outbox.
 */
#include "api/services.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "auth/crypto.h"

namespace quorvia::api {

// In each pair the per-client figure is the larger (50 over 10, 30 over 5), and both share one
// span: 15 * 60 = 900 for sign-in, 3600 for mail.
RateLimits::RateLimits(store::Store& store)
    : sign_in_per_key_(store.rate_limiter({10, std::int64_t{15} * 60, "sign-in per key"})),
      sign_in_per_client_(store.rate_limiter({50, std::int64_t{15} * 60, "sign-in per client"})),
      mail_per_key_(store.rate_limiter({5, 3600, "mail per key"})),
      mail_per_client_(store.rate_limiter({30, 3600, "mail per client"})),
      lookups_per_client_(store.rate_limiter({120, 60, "lookups per client"})) {}

std::int64_t Clock::unix_now() const { return auth::unix_now(); }
std::int64_t Clock::unix_now_ms() const { return auth::unix_now_ms(); }

std::string Clock::iso_now() const {
  const auto now = std::chrono::system_clock::now();
  // Only the millisecond remainder: 1234567 ms since the epoch gives 567.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  // length counts only the written characters, so the precision below copies just those before the
  // fraction.
  const auto length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  char result[40];
  (void)std::snprintf(result, sizeof result, "%.*s.%03dZ", static_cast<int>(length), text,
                      static_cast<int>(millis));
  return result;
}

void Mailer::send(const std::string& to, std::string_view subject, std::string_view body,
                  const std::string& link) {
  // The mail is stamped with the injected clock, so a substituted Clock controls its time.
  outbox_.add_mail({to, std::string(subject), std::string(body), link, clock_.iso_now()});
}

}  // namespace quorvia::api
