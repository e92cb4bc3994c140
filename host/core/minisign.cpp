/*
 * Parses minisign public keys and signatures and checks a message against them with libsodium.
 * Each parser takes either the text file itself or a Base64 encoding of the whole file.
 * verify_minisign compares key ids, then checks the Ed25519 signature over the message, or over
 * its BLAKE2b hash for the prehashed algorithm, then checks the global signature over the
 * signature bytes and the trusted comment. Every failure, in parsing or in checking, throws
 * SignatureError.
 */
#include "core/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <vector>

namespace quorvia::host {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// The two-byte tags that open the decoded key and signature; "Ed" signs the message itself, "ED"
// signs its hash.
constexpr std::string_view kLegacyAlgorithm = "Ed";
constexpr std::string_view kPrehashedAlgorithm = "ED";

void ensure_sodium_ready() {
  // sodium_init is safe to call repeatedly and from several threads.
  if (sodium_init() < 0) throw SignatureError("the cryptography library failed to start");
}

// The buffer is as long as the text, which is always enough for the shorter decoded bytes.
// Decoding must consume every character: with no ignore set, whitespace or trailing junk leaves
// end short of the text's end and is refused. what names the field in the error.
std::vector<unsigned char> base64_decode(std::string_view text, std::string_view what) {
  std::vector<unsigned char> bytes(text.size());
  std::size_t length = 0;
  const char* end = nullptr;
  const int status = sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(),
                                       nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL);
  if (status != 0 || end != text.data() + text.size()) {
    throw SignatureError(std::string(what) + " is not valid Base64");
  }
  bytes.resize(length);
  return bytes;
}

// Splits on "\n", dropping a "\r" before it and one trailing empty line.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // "a\nb\n" gives two lines, while "a\n\n" gives "a" and one empty line; empty input gives no
    // lines.
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// Callers check the decoded length first, so offset + N never goes past the end of bytes.
template <std::size_t N>
std::array<unsigned char, N> take(const std::vector<unsigned char>& bytes, std::size_t offset) {
  std::array<unsigned char, N> out{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
  return out;
}

// Anything not starting with the untrusted comment prefix is taken as Base64 of the whole file.
bool looks_like_file(std::string_view text) { return text.starts_with(kUntrustedPrefix); }

std::string decode_file_text(std::string_view text, std::string_view what) {
  const std::vector<unsigned char> bytes = base64_decode(text, what);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The decoded key line must be exactly 42 bytes: the two-byte algorithm tag, an 8-byte key id and
// a 32-byte key. Only the "Ed" tag is accepted for keys.
MinisignPublicKey MinisignPublicKey::parse(std::string_view file_text) {
  const std::vector<std::string_view> lines = split_lines(file_text);
  if (lines.size() != 2 || !lines[0].starts_with(kUntrustedPrefix)) {
    throw SignatureError("public key: expected an untrusted comment line and a key line");
  }
  const std::vector<unsigned char> bytes = base64_decode(lines[1], "public key");
  if (bytes.size() != 2 + 8 + 32) throw SignatureError("public key: wrong length");
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), 2) != kLegacyAlgorithm) {
    throw SignatureError("public key: unsupported algorithm");
  }
  MinisignPublicKey key;
  key.key_id = take<8>(bytes, 2);
  key.key = take<32>(bytes, 10);
  return key;
}

MinisignPublicKey MinisignPublicKey::parse_encoded(std::string_view text) {
  if (looks_like_file(text)) return parse(text);
  return parse(decode_file_text(text, "public key"));
}

// Prints the eight bytes from last to first, two uppercase digits each, giving sixteen characters;
// an id whose first byte is 0x01 and the rest zero prints "0000000000000001".
std::string MinisignPublicKey::key_id_hex() const {
  // minisign prints the id as a little-endian 64-bit number.
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (auto byte = key_id.rbegin(); byte != key_id.rend(); ++byte) {
    hex += kDigits[*byte >> 4];
    hex += kDigits[*byte & 0x0f];
  }
  return hex;
}

MinisignSignature MinisignSignature::parse(std::string_view file_text) {
  const std::vector<std::string_view> lines = split_lines(file_text);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) ||
      !lines[2].starts_with(kTrustedPrefix)) {
    throw SignatureError(
        "signature: expected untrusted comment, signature, trusted comment and global "
        "signature lines");
  }

  // The signature line decodes to 74 bytes: tag, 8-byte key id and 64-byte signature. Both tags
  // are accepted here.
  const std::vector<unsigned char> bytes = base64_decode(lines[1], "signature");
  if (bytes.size() != 2 + 8 + 64) throw SignatureError("signature: wrong length");
  const std::string_view algorithm(reinterpret_cast<const char*>(bytes.data()), 2);

  MinisignSignature signature;
  if (algorithm == kLegacyAlgorithm) {
    signature.algorithm = MinisignAlgorithm::legacy;
  } else if (algorithm == kPrehashedAlgorithm) {
    signature.algorithm = MinisignAlgorithm::prehashed;
  } else {
    throw SignatureError("signature: unsupported algorithm");
  }
  signature.key_id = take<8>(bytes, 2);
  signature.signature = take<64>(bytes, 10);
  // The trusted comment is kept exactly as written after its prefix, since the global signature
  // covers these bytes.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));

  // The global signature is a bare 64-byte value with no tag or key id.
  const std::vector<unsigned char> global = base64_decode(lines[3], "global signature");
  if (global.size() != 64) throw SignatureError("global signature: wrong length");
  signature.global_signature = take<64>(global, 0);
  return signature;
}

MinisignSignature MinisignSignature::parse_encoded(std::string_view text) {
  if (looks_like_file(text)) return parse(text);
  return parse(decode_file_text(text, "signature"));
}

void verify_minisign(const MinisignPublicKey& key, const MinisignSignature& signature,
                     std::string_view message) {
  ensure_sodium_ready();
  // A key id mismatch is refused before any signature is checked.
  if (signature.key_id != key.key_id) {
    throw SignatureError("the signature was made with another key than " + key.key_id_hex());
  }

  const auto* message_bytes = reinterpret_cast<const unsigned char*>(message.data());
  int status = 0;
  if (signature.algorithm == MinisignAlgorithm::prehashed) {
    // The whole message is hashed to 64 bytes with no key, and that hash is what the prehashed
    // signature covers.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(), message_bytes, message.size(), nullptr, 0);
    status = crypto_sign_verify_detached(signature.signature.data(), hash.data(), hash.size(),
                                         key.key.data());
  } else {
    status = crypto_sign_verify_detached(signature.signature.data(), message_bytes, message.size(),
                                         key.key.data());
  }
  if (status != 0) throw SignatureError("the signature does not match the file");

  // The global signature covers the file signature followed by the trusted comment.
  std::vector<unsigned char> signed_comment(signature.signature.begin(), signature.signature.end());
  signed_comment.insert(signed_comment.end(), signature.trusted_comment.begin(),
                        signature.trusted_comment.end());
  // Runs only after the file signature has matched, so a trusted comment is never accepted on its
  // own.
  if (crypto_sign_verify_detached(signature.global_signature.data(), signed_comment.data(),
                                  signed_comment.size(), key.key.data()) != 0) {
    throw SignatureError("the trusted comment's signature does not verify");
  }
}

}  // namespace quorvia::host
