#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvia::host {

// A key or signature that cannot be read, or a signature that does not verify.
class SignatureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using MinisignKeyId = std::array<unsigned char, 8>;

// A minisign public key: the Ed25519 key and the id that signatures name it by.
struct MinisignPublicKey {
  MinisignKeyId key_id{};
  std::array<unsigned char, 32> key{};

  // Reads a key file: an "untrusted comment: " line, then the Base64 key line.
  static MinisignPublicKey parse(std::string_view file_text);
  // Reads either the key file or the Base64 encoding of the whole file (the form the update
  // settings carry).
  static MinisignPublicKey parse_encoded(std::string_view text);

  // The id as minisign prints it: 16 upper-case hex digits.
  std::string key_id_hex() const;
};

enum class MinisignAlgorithm {
  legacy,     // "Ed": the file itself is signed
  prehashed,  // "ED": the file's BLAKE2b-512 hash is signed
};

// A minisign signature file: the file signature plus a trusted comment bound to it by a second,
// global signature.
struct MinisignSignature {
  MinisignAlgorithm algorithm = MinisignAlgorithm::prehashed;
  MinisignKeyId key_id{};
  std::array<unsigned char, 64> signature{};
  std::string trusted_comment;
  std::array<unsigned char, 64> global_signature{};

  // Reads a signature file: untrusted comment, signature line, "trusted comment: " line,
  // global signature line.
  static MinisignSignature parse(std::string_view file_text);
  // Reads either the signature file or the Base64 encoding of the whole file.
  static MinisignSignature parse_encoded(std::string_view text);
};

// Returns normally only if the signature was made by the key over exactly these bytes and its
// trusted comment is intact. Throws SignatureError saying what failed otherwise.
void verify_minisign(const MinisignPublicKey& key, const MinisignSignature& signature,
                     std::string_view message);

}  // namespace quorvia::host
