#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/minisign.h"

namespace quorvia::host::testing {

std::string base64_encode(std::string_view bytes);

// An Ed25519 key pair made for one test, with a random minisign key id.
struct TestKeyPair {
  MinisignKeyId key_id{};
  std::array<unsigned char, 32> public_key{};
  std::array<unsigned char, 64> secret_key{};

  static TestKeyPair generate();

  // The minisign public-key file, and its Base64 form as the update settings carry it.
  std::string public_key_file() const;
  std::string public_key_config() const { return base64_encode(public_key_file()); }

  // Signs the message as minisign does, trusted comment and global signature included.
  MinisignSignature sign(std::string_view message, MinisignAlgorithm algorithm,
                         std::string trusted_comment = "timestamp:1700000000\tfile:package") const;
};

// Writes a signature in minisign's file format.
std::string signature_file(const MinisignSignature& signature);

}  // namespace quorvia::host::testing
