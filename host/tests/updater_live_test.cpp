// The update service over the real network path: metadata and package fetched with libcurl
// from the real service's HTTPS listener, verified and installed, as the local profile's host
// does it.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "core/tests/test_signing.h"
#include "core/updater.h"
#include "https_service.h"
#include "plugins/http_fetch.h"

namespace quorvia::host {
namespace {

namespace fs = std::filesystem;
using testing::HttpsService;
using testing::kDevHost;
using testing::TestKeyPair;

constexpr const char* kPlatform = "linux-x86_64";
const std::string kInstalled = "quorvia 3.1.49";
const std::string kRelease = "#!/bin/sh\necho quorvia 3.2.0\n";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class UpdaterOverHttps : public ::testing::Test {
 protected:
  UpdaterOverHttps() {
    target_ = service_.root() / "installed" / "quorvia";
    write_file(target_, kInstalled);
  }

  // Publishes the release: the package among the service's files, the metadata in its data
  // directory, the signature made by `key` over `signed_bytes`.
  void publish(const TestKeyPair& key, std::string_view signed_bytes) {
    write_file(service_.root() / "dist" / "releases" / "quorvia-3.2.0.bin", kRelease);
    const std::string signature = testing::base64_encode(
        testing::signature_file(key.sign(signed_bytes, MinisignAlgorithm::prehashed)));
    const boost::json::object platform{{"url", service_.url("/releases/quorvia-3.2.0.bin")},
                                       {"signature", signature}};
    write_file(service_.root() / "var" / "update-metadata.json",
               boost::json::serialize(
                   boost::json::object{{"version", "3.2.0"},
                                       {"notes", "Faster boards"},
                                       {"pub_date", "2026-12-01T12:00:00Z"},
                                       {"platforms", boost::json::object{{kPlatform, platform}}}}));
  }

  Updater updater(const FetchTrust* trust) {
    UpdaterConfig config;
    config.endpoints = {service_.url("/update-metadata.json")};
    config.pubkey = signer_.public_key_config();
    return Updater(
        config, SemVer::parse("3.1.49"), kPlatform,
        [trust](const std::string& url) { return http_fetch(url, kMaxFetchBytes, trust); },
        target_);
  }

  FetchTrust trust() const { return FetchTrust{service_.certificate().string(), kDevHost}; }

  HttpsService service_;
  TestKeyPair signer_ = TestKeyPair::generate();
  fs::path target_;
};

TEST_F(UpdaterOverHttps, FindsDownloadsVerifiesAndInstallsTheRelease) {
  publish(signer_, kRelease);
  const FetchTrust development = trust();
  const Updater live = updater(&development);
  const auto offer = live.check();
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->version, SemVer::parse("3.2.0"));
  live.install(live.download(*offer));
  EXPECT_EQ(read_file(target_), kRelease);
}

TEST_F(UpdaterOverHttps, RefusesATamperedPackageAndKeepsTheInstalledHost) {
  publish(signer_, "another package");
  const FetchTrust development = trust();
  const Updater live = updater(&development);
  const auto offer = live.check();
  ASSERT_TRUE(offer.has_value());
  EXPECT_THROW(live.download(*offer), UpdateError);
  EXPECT_EQ(read_file(target_), kInstalled);
}

TEST_F(UpdaterOverHttps, TrustsTheDevelopmentCertificateOnlyWhereItWasGiven) {
  publish(signer_, kRelease);
  // Without it, the system's authorities decide, and they do not know this certificate.
  EXPECT_THROW(updater(nullptr).check(), UpdateError);
  // It covers the development host and its siblings, nothing else.
  const FetchTrust development = trust();
  EXPECT_TRUE(development.covers("dev.quorvia.localhost"));
  EXPECT_TRUE(development.covers("app.quorvia.localhost"));
  EXPECT_FALSE(development.covers("a.b.quorvia.localhost"));
  EXPECT_FALSE(development.covers("quorvia.localhost"));
  EXPECT_FALSE(development.covers("evilquorvia.localhost"));
  EXPECT_FALSE(development.covers("example.com"));
}

}  // namespace
}  // namespace quorvia::host
