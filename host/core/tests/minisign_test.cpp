#include "core/minisign.h"

#include <gtest/gtest.h>

#include <functional>

#include "test_signing.h"

namespace quorvia::host {
namespace {

using testing::base64_encode;
using testing::signature_file;
using testing::TestKeyPair;

using namespace std::string_view_literals;

// Holds a NUL byte: signatures must cover the whole file, not a C string.
constexpr std::string_view kPackage = "release package bytes\n\x00\x01\x02 end"sv;

class MinisignTest : public ::testing::TestWithParam<MinisignAlgorithm> {
 protected:
  TestKeyPair signer = TestKeyPair::generate();
  MinisignPublicKey key = MinisignPublicKey::parse(signer.public_key_file());
};

TEST_P(MinisignTest, AcceptsSignatureReadFromFileOrBase64Form) {
  const std::string file = signature_file(signer.sign(kPackage, GetParam()));
  const MinisignPublicKey encoded_key =
      MinisignPublicKey::parse_encoded(signer.public_key_config());

  EXPECT_NO_THROW(verify_minisign(key, MinisignSignature::parse(file), kPackage));
  EXPECT_NO_THROW(verify_minisign(encoded_key,
                                  MinisignSignature::parse_encoded(base64_encode(file)), kPackage));
}

TEST_P(MinisignTest, AcceptsWindowsLineEndings) {
  std::string file;
  for (char c : signature_file(signer.sign(kPackage, GetParam()))) {
    if (c == '\n') file += '\r';
    file += c;
  }
  EXPECT_NO_THROW(verify_minisign(key, MinisignSignature::parse(file), kPackage));
}

struct Tampering {
  std::string name;
  std::function<void(MinisignSignature&, std::string& message)> apply;
  std::string expected_error;
};

TEST_P(MinisignTest, RefusesEveryTampering) {
  const TestKeyPair other = TestKeyPair::generate();
  const std::vector<Tampering> cases = {
      {"changed package", [](auto&, std::string& message) { message += "!"; },
       "does not match the file"},
      {"flipped signature bit", [](MinisignSignature& s, auto&) { s.signature[7] ^= 0x01; },
       "does not match the file"},
      {"signed by another key",
       [&](MinisignSignature& s, auto&) { s = other.sign(kPackage, GetParam()); }, "another key"},
      {"another key claiming our key id",
       [&](MinisignSignature& s, auto&) {
         s = other.sign(kPackage, GetParam());
         s.key_id = signer.key_id;
       },
       "does not match the file"},
      {"other algorithm label",
       [](MinisignSignature& s, auto&) {
         s.algorithm = s.algorithm == MinisignAlgorithm::legacy ? MinisignAlgorithm::prehashed
                                                                : MinisignAlgorithm::legacy;
       },
       "does not match the file"},
      {"changed trusted comment",
       [](MinisignSignature& s, auto&) { s.trusted_comment = "timestamp:1\tfile:other"; },
       "trusted comment"},
      {"flipped global signature bit",
       [](MinisignSignature& s, auto&) { s.global_signature[0] ^= 0x80; }, "trusted comment"},
  };

  for (const Tampering& tampering : cases) {
    SCOPED_TRACE(tampering.name);
    MinisignSignature signature = signer.sign(kPackage, GetParam());
    std::string message(kPackage);
    tampering.apply(signature, message);
    // Round-trip through the file format so parsing is part of what is tested.
    const MinisignSignature parsed = MinisignSignature::parse(signature_file(signature));
    try {
      verify_minisign(key, parsed, message);
      ADD_FAILURE() << "verified a tampered signature";
    } catch (const SignatureError& error) {
      EXPECT_NE(std::string(error.what()).find(tampering.expected_error), std::string::npos)
          << error.what();
    }
  }
}

std::string algorithm_name(const ::testing::TestParamInfo<MinisignAlgorithm>& param) {
  return param.param == MinisignAlgorithm::legacy ? "Legacy" : "Prehashed";
}

INSTANTIATE_TEST_SUITE_P(BothAlgorithms, MinisignTest,
                         ::testing::Values(MinisignAlgorithm::legacy, MinisignAlgorithm::prehashed),
                         algorithm_name);

TEST(MinisignFormat, RefusesMalformedKeyFiles) {
  const TestKeyPair signer = TestKeyPair::generate();
  const std::string good = signer.public_key_file();
  const std::string key_line = good.substr(good.find('\n') + 1);
  const std::string raw_key = "Ed" + std::string(40, 'k');

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no comment line", key_line},
      {"comment without prefix", "minisign public key\n" + key_line},
      {"extra line", good + "more\n"},
      {"not base64", "untrusted comment: x\n!!!!\n"},
      {"too short", "untrusted comment: x\n" + base64_encode(raw_key.substr(0, 20)) + "\n"},
      {"other algorithm",
       "untrusted comment: x\n" + base64_encode("ED" + raw_key.substr(2)) + "\n"},
      {"empty", ""},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(MinisignPublicKey::parse(text), SignatureError);
    EXPECT_THROW(MinisignPublicKey::parse_encoded(base64_encode(text)), SignatureError);
  }
}

TEST(MinisignFormat, RefusesMalformedSignatureFiles) {
  const TestKeyPair signer = TestKeyPair::generate();
  const std::string good = signature_file(signer.sign(kPackage, MinisignAlgorithm::prehashed));
  const auto line = [&good](int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = good.find('\n', start) + 1;
    return good.substr(start, good.find('\n', start) - start);
  };
  const std::string unknown_algorithm =
      base64_encode("Xx" + std::string(8, 'i') + std::string(64, 's'));

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"three lines", line(0) + "\n" + line(1) + "\n" + line(2) + "\n"},
      {"trusted comment without prefix",
       line(0) + "\n" + line(1) + "\ncomment: x\n" + line(3) + "\n"},
      {"unknown algorithm",
       line(0) + "\n" + unknown_algorithm + "\n" + line(2) + "\n" + line(3) + "\n"},
      {"short global signature",
       line(0) + "\n" + line(1) + "\n" + line(2) + "\n" + base64_encode("short") + "\n"},
      {"signature line with trailing garbage",
       line(0) + "\n" + line(1) + "#\n" + line(2) + "\n" + line(3) + "\n"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(MinisignSignature::parse(text), SignatureError);
  }
}

TEST(MinisignFormat, PrintsKeyIdAsLittleEndianHex) {
  MinisignPublicKey key;
  key.key_id = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  EXPECT_EQ(key.key_id_hex(), "EFCDAB8967452301");
}

}  // namespace
}  // namespace quorvia::host
