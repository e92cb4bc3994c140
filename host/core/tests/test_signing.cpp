/*
 * Builds minisign-format keys and signatures with libsodium, so tests can sign update packages
 * in-process. generate makes an Ed25519 key pair with a random key id. sign makes a detached
 * signature over the message, or over its BLAKE2b hash, and then a global signature over that
 * signature plus the trusted comment. public_key_file and signature_file write these values in
 * minisign's text layout, with Base64 payload lines.
 */
#include "test_signing.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace quorvia::host::testing {
namespace {

std::string bytes_to_string(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

// The length from sodium_base64_ENCODED_LEN includes the terminating NUL that sodium writes.
// Base64 text never contains a NUL, so cutting at the first NUL leaves exactly the encoded
// characters.
std::string base64_encode(std::string_view bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.find('\0'));
  return out;
}

TestKeyPair TestKeyPair::generate() {
  // sodium_init must succeed before keys or random bytes are made. A repeated call returns 1
  // rather than an error, so every generate may call it.
  if (sodium_init() < 0) throw std::runtime_error("sodium_init failed");
  TestKeyPair pair;
  crypto_sign_keypair(pair.public_key.data(), pair.secret_key.data());
  randombytes_buf(pair.key_id.data(), pair.key_id.size());
  return pair;
}

std::string TestKeyPair::public_key_file() const {
  // The decoded key line is the two-byte tag "Ed", then the key id, then the 32-byte public key.
  // The untrusted comment above it names the key id in hex.
  const std::string raw = "Ed" + bytes_to_string(key_id.data(), key_id.size()) +
                          bytes_to_string(public_key.data(), public_key.size());
  MinisignPublicKey key{key_id, public_key};
  return "untrusted comment: minisign public key " + key.key_id_hex() + "\n" + base64_encode(raw) +
         "\n";
}

MinisignSignature TestKeyPair::sign(std::string_view message, MinisignAlgorithm algorithm,
                                    std::string trusted_comment) const {
  MinisignSignature signature;
  signature.algorithm = algorithm;
  signature.key_id = key_id;
  signature.trusted_comment = std::move(trusted_comment);

  const auto* message_bytes = reinterpret_cast<const unsigned char*>(message.data());
  // The prehashed form signs a 64-byte BLAKE2b digest of the message (crypto_generichash at its
  // maximum output size). The other form signs the raw message bytes.
  if (algorithm == MinisignAlgorithm::prehashed) {
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(), message_bytes, message.size(), nullptr, 0);
    crypto_sign_detached(signature.signature.data(), nullptr, hash.data(), hash.size(),
                         secret_key.data());
  } else {
    crypto_sign_detached(signature.signature.data(), nullptr, message_bytes, message.size(),
                         secret_key.data());
  }

  // The global signature covers the 64 signature bytes followed by the trusted comment text, so
  // changing the comment breaks it.
  std::vector<unsigned char> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  crypto_sign_detached(signature.global_signature.data(), nullptr, global.data(), global.size(),
                       secret_key.data());
  return signature;
}

std::string signature_file(const MinisignSignature& signature) {
  // The tag records the algorithm: "ED" for prehashed and "Ed" for the legacy form. Apart from the
  // tag, the line has the same layout as in the public-key file.
  const std::string algorithm = signature.algorithm == MinisignAlgorithm::prehashed ? "ED" : "Ed";
  const std::string line = algorithm +
                           bytes_to_string(signature.key_id.data(), signature.key_id.size()) +
                           bytes_to_string(signature.signature.data(), signature.signature.size());
  // The file has four lines: an untrusted comment, the Base64 signature line, the trusted comment,
  // and the Base64 global signature.
  return "untrusted comment: signature from minisign secret key\n" + base64_encode(line) + "\n" +
         "trusted comment: " + signature.trusted_comment + "\n" +
         base64_encode(bytes_to_string(signature.global_signature.data(),
                                       signature.global_signature.size())) +
         "\n";
}

}  // namespace quorvia::host::testing
