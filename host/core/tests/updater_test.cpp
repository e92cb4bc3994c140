/*
 * Tests the updater from start to finish against a fake service built from a URL-to-body map.
 * check fetches the metadata and returns an offer. download fetches the package and checks its
 * minisign signature against the configured key, returning a VerifiedPackage. install writes that
 * package over the target file. Signatures come from TestKeyPair or from the minisign command-line
 * tool, and the target's bytes show whether an install took place. UpdaterCommandsTest then drives
 * the same flow through the page commands, which hold the verified package between download and
 * install.
 */
#include "core/updater.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <type_traits>

#include "core/page_permissions.h"
#include "core/updater_commands.h"
#include "test_signing.h"

namespace quorvia::host {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using testing::base64_encode;
using testing::signature_file;
using testing::TestKeyPair;

// Only verify_package makes a VerifiedPackage, and none is copied behind the updater's back.
static_assert(!std::is_constructible_v<VerifiedPackage, SemVer, std::string>);
// A copy ban means install can only be handed the object that download returned; moving is not
// ruled out here.
static_assert(!std::is_default_constructible_v<VerifiedPackage>);
static_assert(!std::is_copy_constructible_v<VerifiedPackage>);

constexpr const char* kEndpoint = "https://app.quorvia.test/update-metadata.json";
constexpr const char* kPackageUrl = "https://app.quorvia.test/releases/quorvia-3.1.50.AppImage";
constexpr const char* kPlatform = "linux-x86_64";
// The old content is plain text and the new package is a small shell script, so reading the target
// shows which one is installed.
const std::string kNewPackage = "#!/bin/sh\necho quorvia 3.1.50\n";
const std::string kOldBinary = "quorvia 3.1.49";

// A missing file reads as an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fake service: answers fetches from a table of URL -> body and records every fetch. Public so
// the cases of a table can publish their own bad releases.
class UpdaterTest : public ::testing::Test {
 public:
  // The directory name combines gtest's random seed with the test name, so tests and runs do not
  // share files. Each test starts with the old binary at the target and a published 3.1.50
  // release.
  void SetUp() override {
    directory =
        fs::temp_directory_path() /
        ("quorvia-updater-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory);
    target = directory / "quorvia";
    std::ofstream(target, std::ios::binary) << kOldBinary;
    publish("3.1.50", kPackageUrl, signer, kNewPackage);
  }

  void TearDown() override { fs::remove_all(directory); }

  // Serves metadata for version, pointing at url, with the package signed by key.
  void publish(const std::string& version, const std::string& url, const TestKeyPair& key,
               const std::string& package) {
    const std::string signature =
        base64_encode(signature_file(key.sign(package, MinisignAlgorithm::prehashed)));
    served[kEndpoint] = json::serialize(
        json::object{{"version", version},
                     {"notes", "Faster boards"},
                     {"pub_date", "2025-01-31T12:00:00Z"},
                     {"platforms", {{kPlatform, {{"url", url}, {"signature", signature}}}}}});
    served[url] = package;
  }

  // The URL is recorded before it is looked up, so failed fetches also appear in fetched. An
  // unknown URL throws, the way an unreachable server would.
  FetchUrl fake_fetch() {
    return [this](const std::string& url) {
      fetched.push_back(url);
      const auto body = served.find(url);
      if (body == served.end()) throw std::runtime_error("404 for " + url);
      return body->second;
    };
  }

  // pubkey is the Base64 of the whole public-key file, the same form the build settings carry.
  UpdaterConfig config(std::vector<std::string> endpoints = {kEndpoint}) {
    UpdaterConfig settings;
    settings.endpoints = std::move(endpoints);
    settings.pubkey = signer.public_key_config();
    return settings;
  }

  // Every updater here believes it runs 3.1.49, so a published 3.1.50 is always newer.
  Updater make_updater(const UpdaterConfig& settings) {
    return Updater(settings, SemVer::parse("3.1.49"), kPlatform, fake_fetch(), target);
  }

  TestKeyPair signer = TestKeyPair::generate();
  fs::path directory;
  fs::path target;
  std::map<std::string, std::string> served;
  std::vector<std::string> fetched;
};

// Downloading leaves the target alone. Installing writes the new bytes and sets the owner-execute
// bit. The directory then holds only the target, so no temporary file is left behind.
TEST_F(UpdaterTest, ChecksDownloadsVerifiesAndInstalls) {
  const Updater updater = make_updater(config());

  const std::optional<UpdateOffer> offer = updater.check();
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->version, SemVer::parse("3.1.50"));

  const VerifiedPackage package = updater.download(*offer);
  EXPECT_EQ(package.bytes(), kNewPackage);
  EXPECT_EQ(read_file(target), kOldBinary);  // downloading alone changes nothing

  updater.install(package);
  EXPECT_EQ(read_file(target), kNewPackage);
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

// Each case first publishes a good release, because the previous case's changes to served would
// otherwise carry over. check still offers the update in every case, which shows that the
// signature is only verified at download.
TEST_F(UpdaterTest, RefusesPackagesThatDoNotVerifyAndLeavesTheHostUnchanged) {
  struct Case {
    std::string name;
    std::function<void(UpdaterTest&)> publish_bad_release;
  };
  const std::vector<Case> cases = {
      {"signed with another key",
       [](UpdaterTest& t) {
         t.publish("3.1.50", kPackageUrl, TestKeyPair::generate(), kNewPackage);
       }},
      {"package swapped after signing",
       [](UpdaterTest& t) { t.served[kPackageUrl] = kNewPackage + "rm -rf ~\n"; }},
      {"signature not minisign",
       [](UpdaterTest& t) {
         json::value metadata = json::parse(t.served[kEndpoint]);
         metadata.at("platforms").at(kPlatform).at("signature") = base64_encode("garbage");
         t.served[kEndpoint] = json::serialize(metadata);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    publish("3.1.50", kPackageUrl, signer, kNewPackage);
    c.publish_bad_release(*this);
    const Updater updater = make_updater(config());
    const std::optional<UpdateOffer> offer = updater.check();
    ASSERT_TRUE(offer.has_value());
    EXPECT_THROW(updater.download(*offer), UpdateError);
    EXPECT_EQ(read_file(target), kOldBinary);
  }
}

// Keys and signatures made by Debian's minisign tool, the way a release is signed.
class MinisignTool {
 public:
  // The constructor makes a fresh key pair in the given directory, using -G to generate and -W to
  // skip the password, so a test can sign without prompting.
  explicit MinisignTool(const fs::path& directory) : directory_(directory) {
    run({"-G", "-W", "-p", public_key().string(), "-s", secret_key().string()});
  }

  std::string public_key_config() const { return base64_encode(read_file(public_key())); }

  // The signature file for package, Base64-encoded as the metadata carries it.
  std::string sign(const std::string& package, bool legacy = false) const {
    const fs::path file = directory_ / "package";
    std::ofstream(file, std::ios::binary) << package;
    std::vector<std::string> arguments = {"-S",          "-s", secret_key().string(), "-m",
                                          file.string(), "-t", "quorvia 3.1.50"};
    if (legacy) arguments.emplace_back("-l");
    run(arguments);
    return base64_encode(read_file(file.string() + ".minisig"));
  }

 private:
  fs::path public_key() const { return directory_ / "minisign.pub"; }
  fs::path secret_key() const { return directory_ / "minisign.key"; }
  // Runs minisign with its output discarded; throws unless it succeeds.
  static void run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "minisign");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (const int stream : {0, 1, 2}) {
      posix_spawn_file_actions_addopen(&quiet, stream, "/dev/null", O_RDWR, 0);
    }
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "minisign", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      throw std::runtime_error("minisign " + arguments.at(1) + " failed");
    }
  }

  fs::path directory_;
};

// The updater is built once and reused across cases, because each publish_signature only changes
// what the fake service serves. Signatures from another key or over a changed package must be
// refused. The tool's legacy and prehashed signatures must both install.
TEST_F(UpdaterTest, InstallsWhatTheMinisignToolSignedAndNothingElse) {
  const fs::path keys = directory / "keys";
  const fs::path other_keys = directory / "other-keys";
  fs::create_directories(keys);
  fs::create_directories(other_keys);
  const MinisignTool release_key(keys);
  const MinisignTool other_key(other_keys);
  auto publish_signature = [this](const std::string& signature, const std::string& package) {
    json::value metadata = json::parse(served[kEndpoint]);
    metadata.at("platforms").at(kPlatform).at("signature") = signature;
    served[kEndpoint] = json::serialize(metadata);
    served[kPackageUrl] = package;
  };
  UpdaterConfig settings = config();
  settings.pubkey = release_key.public_key_config();
  const Updater updater = make_updater(settings);

  struct Refused {
    std::string name;
    std::string signature;
    std::string package;
  };
  const std::vector<Refused> refused = {
      {"another key", other_key.sign(kNewPackage), kNewPackage},
      {"tampered package", release_key.sign(kNewPackage), kNewPackage + "rm -rf ~\n"},
  };
  for (const Refused& release : refused) {
    SCOPED_TRACE(release.name);
    publish_signature(release.signature, release.package);
    const std::optional<UpdateOffer> offer = updater.check();
    ASSERT_TRUE(offer.has_value());
    EXPECT_THROW(updater.download(*offer), UpdateError);
    EXPECT_EQ(read_file(target), kOldBinary);
  }

  for (const bool legacy : {true, false}) {
    SCOPED_TRACE(legacy ? "legacy signature" : "prehashed signature");
    // The old binary is written back before each run, so the second install is visible.
    std::ofstream(target, std::ios::binary) << kOldBinary;
    publish_signature(release_key.sign(kNewPackage, legacy), kNewPackage);
    const std::optional<UpdateOffer> offer = updater.check();
    ASSERT_TRUE(offer.has_value());
    updater.install(updater.download(*offer));
    EXPECT_EQ(read_file(target), kNewPackage);
  }
}

// With no key, check fails with a message containing "disabled" before any fetch, and fetched
// stays empty.
TEST_F(UpdaterTest, WithoutABuildKeyContactsNothing) {
  UpdaterConfig settings = config();
  settings.pubkey = "";
  const Updater updater = make_updater(settings);
  try {
    updater.check();
    ADD_FAILURE() << "checked without a key";
  } catch (const UpdateError& error) {
    EXPECT_NE(std::string(error.what()).find("disabled"), std::string::npos);
  }
  EXPECT_TRUE(fetched.empty());
}

// A plain-HTTP endpoint is refused when the updater is built unless its host is loopback. A
// plain-HTTP package address passes check but is refused at download before any fetch, so only the
// endpoint appears in fetched.
TEST_F(UpdaterTest, RefusesInsecureAddresses) {
  EXPECT_THROW(make_updater(config({"http://app.quorvia.test/update-metadata.json"})), UpdateError);
  EXPECT_NO_THROW(make_updater(config({"http://localhost:8080/update-metadata.json"})));

  publish("3.1.50", "http://mirror.example/quorvia.AppImage", signer, kNewPackage);
  const Updater updater = make_updater(config());
  const std::optional<UpdateOffer> offer = updater.check();
  ASSERT_TRUE(offer.has_value());
  EXPECT_THROW(updater.download(*offer), UpdateError);
  EXPECT_EQ(fetched, std::vector<std::string>{kEndpoint});  // the package was never fetched
}

// The first endpoint is unknown to the fake service and throws, so the updater moves on to the
// next one in order. When every endpoint fails, the error names the failing address and the cause
// of each failure.
TEST_F(UpdaterTest, TriesEndpointsInOrderAndReportsEveryFailure) {
  const std::string down = "https://down.quorvia.test/update-metadata.json";
  const std::string broken = "https://broken.quorvia.test/update-metadata.json";
  served[broken] = "<html>maintenance</html>";

  EXPECT_TRUE(make_updater(config({down, kEndpoint})).check().has_value());
  EXPECT_EQ(fetched, (std::vector<std::string>{down, kEndpoint}));

  try {
    make_updater(config({down, broken})).check();
    ADD_FAILURE() << "check succeeded";
  } catch (const UpdateError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(down), std::string::npos) << message;
    EXPECT_NE(message.find("not valid JSON"), std::string::npos) << message;
  }
}

// With an equal version no offer is made, and only the metadata is fetched.
TEST_F(UpdaterTest, OffersNothingWhenRunningTheLatestVersion) {
  publish("3.1.49", kPackageUrl, signer, kNewPackage);
  EXPECT_FALSE(make_updater(config()).check().has_value());
  EXPECT_EQ(fetched, std::vector<std::string>{kEndpoint});
}

// The page commands, called through the router as a page would.
class UpdaterCommandsTest : public UpdaterTest {
 protected:
  // Updater and UpdaterCommands are held in optionals so they can be built after the base SetUp
  // has made the target and published the release. commands keeps a reference to *updater;
  // declaring commands after updater means commands is destroyed first.
  void SetUp() override {
    UpdaterTest::SetUp();
    updater.emplace(make_updater(config()));
    commands.emplace(*updater);
    commands->register_with(router);
  }

  // Every call comes from window "main" on the service page and carries no arguments. That window
  // and page must pass the permission table before the command runs.
  CommandResult call(const std::string& command) {
    return router.invoke({command, "main", "https://app.quorvia.test/", nullptr});
  }

  // The table is built with an empty updater key, but the updater itself uses the fixture's
  // config, which carries the signer's key. This table only decides which commands the page may
  // call.
  PermissionTable permissions = make_page_permissions(
      make_host_config(BuildSettings{.service_origin = "https://app.quorvia.test",
                                     .dev_origin = "",
                                     .bundle_identifier = "com.quorvia.desktop",
                                     .version = "3.1.49",
                                     .updater_pubkey = "",
                                     .open_dev_origin = false,
                                     .dev_certificate = ""}));
  CommandRouter router{permissions};
  std::optional<Updater> updater;
  std::optional<UpdaterCommands> commands;
};

// The offer is reported as a JSON object with the running version, the offered version, the
// publication date and the notes.
TEST_F(UpdaterCommandsTest, CheckDescribesTheOffer) {
  const CommandResult result = call("plugin:updater|check");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.value, (json::value{{"available", true},
                                       {"currentVersion", "3.1.49"},
                                       {"version", "3.1.50"},
                                       {"date", "2025-01-31T12:00:00Z"},
                                       {"body", "Faster boards"}}));
}

// install fails before any download. A download alone leaves the target as it was. After one
// install the stored package is used up, so a second install fails.
TEST_F(UpdaterCommandsTest, InstallsOnlyWhatDownloadVerified) {
  const CommandResult early = call("plugin:updater|install");
  EXPECT_EQ(early.status, CommandResult::Status::failed);
  EXPECT_NE(early.error.find("no verified update"), std::string::npos);

  ASSERT_TRUE(call("plugin:updater|download").ok());
  EXPECT_EQ(read_file(target), kOldBinary);
  ASSERT_TRUE(call("plugin:updater|install").ok());
  EXPECT_EQ(read_file(target), kNewPackage);

  // The package is installed once; a second install has nothing to install.
  EXPECT_EQ(call("plugin:updater|install").status, CommandResult::Status::failed);
}

// The release is signed with a newly generated key, so download_and_install fails during download
// with "failed verification" and never reaches install.
TEST_F(UpdaterCommandsTest, DownloadAndInstallFailsOnABadSignatureWithoutInstalling) {
  publish("3.1.50", kPackageUrl, TestKeyPair::generate(), kNewPackage);
  const CommandResult result = call("plugin:updater|download_and_install");
  EXPECT_EQ(result.status, CommandResult::Status::failed);
  EXPECT_NE(result.error.find("failed verification"), std::string::npos) << result.error;
  EXPECT_EQ(read_file(target), kOldBinary);
}

// With the running version published, there is nothing newer to offer, and the command fails
// before anything is downloaded.
TEST_F(UpdaterCommandsTest, DownloadFailsWhenNoUpdateExists) {
  publish("3.1.49", kPackageUrl, signer, kNewPackage);
  const CommandResult result = call("plugin:updater|download_and_install");
  EXPECT_EQ(result.status, CommandResult::Status::failed);
  EXPECT_NE(result.error.find("no update is available"), std::string::npos) << result.error;
  EXPECT_EQ(read_file(target), kOldBinary);
}

}  // namespace
}  // namespace quorvia::host
