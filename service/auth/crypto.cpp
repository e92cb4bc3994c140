/*
 * Wraps libsodium and OpenSSL for the service's random ids, digests, password hashing and HS256
 * access tokens. Password hashing and verification first look in a thread-local set of precomputed
 * results, which UsePrecomputedPasswords installs for its lifetime, so a worker can run
 * PasswordJobs ahead of a request and the request's thread then finds the answers instead of
 * running Argon2id itself. A token is three base64url parts joined by dots, the last an
 * HMAC-SHA256 of the first two, and verification checks that signature before it parses any JSON.
 * init_crypto must run before the libsodium calls here.
 */
#include "auth/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>

#include <array>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <stdexcept>
#include <vector>

namespace quorvia::auth {

namespace {

// Each byte becomes two digits, high nibble first: byte 0xa5 gives "a5", so the text is exactly
// twice the byte count.
std::string to_hex(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 0x0f]);
  }
  return text;
}

std::string base64url(std::string_view bytes) {
  // libsodium's encoded length counts a terminating NUL, so the buffer starts one longer than the
  // text; the resize below cuts it back to what was written (3 bytes give 4 characters).
  std::string text(
      sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

std::optional<std::string> from_base64url(std::string_view text) {
  // Decoding never yields more bytes than input characters, so the text's size is enough room;
  // text that is not unpadded URL-safe base64 makes the call fail and gives nullopt.
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string hmac_sha256(const std::string& key, std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // HMAC returns null on failure, turned into an exception; on success only the first `length`
  // bytes of the oversized buffer are the digest (32 for SHA-256).
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(),
            &length)) {
    throw std::runtime_error("HMAC failed");
  }
  return {reinterpret_cast<const char*>(digest.data()), length};
}

}  // namespace

void init_crypto() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  return to_hex(buffer.data(), buffer.size());
}

// 12 random bytes give 24 hex characters.
std::string new_object_id() { return random_hex(12); }

std::string sha256_hex(std::string_view text) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                     text.size());
  return to_hex(digest.data(), digest.size());
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  // Lengths are compared openly; only equal-length contents go through the comparison whose time
  // does not depend on where they differ.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {
// One pointer per thread: results installed on one thread are never seen by another, and null
// means every call computes.
thread_local const PrecomputedPasswords* precomputed = nullptr;

std::string compute_hash(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  // The library writes a NUL-terminated string into the fixed buffer, so this copies the hash text
  // up to that NUL.
  return hash.data();
}

bool compute_verdict(std::string_view password, const std::string& hash) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}
}  // namespace

std::string hash_password(std::string_view password) {
  if (precomputed) {
    // The transparent comparator lets the string_view be looked up without a copy; a password with
    // no entry falls through and is hashed here, on the calling thread.
    if (const auto found = precomputed->hashes.find(password); found != precomputed->hashes.end()) {
      return found->second;
    }
  }
  return compute_hash(password);
}

bool verify_password(std::string_view password, const std::string& hash) {
  if (precomputed) {
    // Verdicts key on the exact (password, hash) pair, so a precomputed answer for one stored hash
    // never answers for another.
    const auto found = precomputed->verdicts.find({std::string(password), hash});
    if (found != precomputed->verdicts.end()) return found->second;
  }
  return compute_verdict(password, hash);
}

void PrecomputedPasswords::run(const PasswordJob& job) {
  if (job.stored_hash) {
    // A job with a stored hash yields a verdict, one without yields a fresh hash; running the same
    // job again overwrites its entry.
    verdicts[{job.password, *job.stored_hash}] = compute_verdict(job.password, *job.stored_hash);
  } else {
    hashes[job.password] = compute_hash(job.password);
  }
}

UsePrecomputedPasswords::UsePrecomputedPasswords(const PrecomputedPasswords& results)
    : previous_(precomputed) {
  precomputed = &results;
}

UsePrecomputedPasswords::~UsePrecomputedPasswords() { precomputed = previous_; }

std::string sign_access_token(const std::string& secret, const std::string& user_id,
                              std::int64_t issued_at_ms, std::int64_t expires_at) {
  const std::string header = base64url(R"({"alg":"HS256","typ":"JWT"})");
  // The seconds claim truncates and the milliseconds claim keeps the rest: issued_at_ms 12345
  // gives "iat" 12 and "iat_ms" 12345.
  const std::string payload =
      base64url(boost::json::serialize(boost::json::object{{"sub", user_id},
                                                           {"iat", issued_at_ms / 1000},
                                                           {"iat_ms", issued_at_ms},
                                                           {"exp", expires_at}}));
  const std::string signing_input = header + "." + payload;
  // The signature covers the exact encoded text "header.payload", not the JSON values.
  return signing_input + "." + base64url(hmac_sha256(secret, signing_input));
}

TokenCheck verify_access_token(const std::string& secret, std::string_view token, std::int64_t now,
                               AccessClaims& claims) {
  const auto first = token.find('.');
  // Without a first dot, the second search is skipped and stays npos; a third dot leaves a '.'
  // inside the signature part, which then fails to decode.
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos) return TokenCheck::invalid;
  const std::string_view signing_input = token.substr(0, second);
  const auto signature = from_base64url(token.substr(second + 1));
  // The signature is checked before anything is decoded or parsed, so unsigned input never reaches
  // the JSON parser.
  if (!signature || !constant_time_equal(*signature, hmac_sha256(secret, signing_input))) {
    return TokenCheck::invalid;
  }
  const auto header = from_base64url(token.substr(0, first));
  const auto payload = from_base64url(token.substr(first + 1, second - first - 1));
  if (!header || !payload) return TokenCheck::invalid;
  boost::json::error_code error;
  const auto parsed_header = boost::json::parse(*header, error);
  if (error || !parsed_header.is_object()) return TokenCheck::invalid;
  const auto* alg = parsed_header.as_object().if_contains("alg");
  if (!alg || !alg->is_string() || alg->as_string() != "HS256") return TokenCheck::invalid;
  const auto parsed = boost::json::parse(*payload, error);
  if (error || !parsed.is_object()) return TokenCheck::invalid;
  const auto& fields = parsed.as_object();
  const auto* sub = fields.if_contains("sub");
  const auto* exp = fields.if_contains("exp");
  // A signed token still fails when "sub" is not a string or "exp" not an integer; `claims` is
  // written only once these pass, so an invalid result leaves it as it was.
  if (!sub || !sub->is_string() || !exp || !exp->is_int64()) return TokenCheck::invalid;
  claims.user_id = std::string(sub->as_string());
  claims.expires_at = exp->as_int64();
  // A token without the milliseconds counts from the start of its second.
  claims.issued_at_ms = 0;
  // "iat_ms" wins when present; otherwise "iat" seconds scale to milliseconds, and with neither
  // the issue time stays 0.
  if (const auto* ms = fields.if_contains("iat_ms"); ms && ms->is_int64()) {
    claims.issued_at_ms = ms->as_int64();
  } else if (const auto* iat = fields.if_contains("iat"); iat && iat->is_int64()) {
    claims.issued_at_ms = iat->as_int64() * 1000;
  }
  // Expiry is inclusive: with "exp" 100, a `now` of 100 already gives expired, while the claims
  // are still filled in.
  return now >= claims.expires_at ? TokenCheck::expired : TokenCheck::valid;
}

// Seconds, the unit of "exp" and of `now` in verify_access_token; unix_now_ms matches
// issued_at_ms.
std::int64_t unix_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t unix_now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace quorvia::auth
