#pragma once

// The service's cryptography: random identifiers, token hashing, password hashing (Argon2id via
// libsodium) and HS256 access tokens (HMAC-SHA256 via OpenSSL).

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorvia::auth {

// Initialises libsodium; call once before anything else here.
void init_crypto();

// `bytes` random bytes as lower-case hex.
std::string random_hex(std::size_t bytes);
// A 24-hex record id.
std::string new_object_id();
// SHA-256 of the text as hex: how single-use and refresh tokens are stored.
std::string sha256_hex(std::string_view text);
bool constant_time_equal(std::string_view a, std::string_view b);

std::string hash_password(std::string_view password);
bool verify_password(std::string_view password, const std::string& hash);

// Password work done ahead of a request on a worker thread (Argon2 takes tens of
// milliseconds), so that the request itself does not stall the I/O thread.
struct PasswordJob {
  std::string password;
  std::optional<std::string> stored_hash;  // set: verify against it; unset: hash the password
};
struct PrecomputedPasswords {
  std::map<std::string, std::string, std::less<>> hashes;        // password -> hash
  std::map<std::pair<std::string, std::string>, bool> verdicts;  // (password, hash)
  void run(const PasswordJob& job);                              // computes one job into the maps
};
// While one lives, hash_password and verify_password on this thread answer from `results`
// when they hold the answer, and compute as usual otherwise.
class UsePrecomputedPasswords {
 public:
  explicit UsePrecomputedPasswords(const PrecomputedPasswords& results);
  ~UsePrecomputedPasswords();
  UsePrecomputedPasswords(const UsePrecomputedPasswords&) = delete;
  UsePrecomputedPasswords& operator=(const UsePrecomputedPasswords&) = delete;

 private:
  const PrecomputedPasswords* previous_;
};

struct AccessClaims {
  std::string user_id;
  std::int64_t expires_at = 0;    // seconds since the epoch
  std::int64_t issued_at_ms = 0;  // milliseconds since the epoch
};

// The token carries its issue time in milliseconds too ("iat_ms"): a session that starts right
// after a password change, in the same second, must still count (see sessions_valid_since).
std::string sign_access_token(const std::string& secret, const std::string& user_id,
                              std::int64_t issued_at_ms, std::int64_t expires_at);

enum class TokenCheck { valid, expired, invalid };
TokenCheck verify_access_token(const std::string& secret, std::string_view token, std::int64_t now,
                               AccessClaims& claims);

std::int64_t unix_now();
std::int64_t unix_now_ms();

}  // namespace quorvia::auth
