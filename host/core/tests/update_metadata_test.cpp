/*
 * Tests UpdateMetadata::parse on the update document and find_update's choice of an offer for a
 * running version and platform. kDocument is the shared sample, with one entry each for two
 * platforms.
 */
#include "core/update_metadata.h"

#include <gtest/gtest.h>

namespace quorvia::host {
namespace {

// The signature values here are only required to be non-empty strings. They are not checked as
// signatures in these tests.
constexpr std::string_view kDocument = R"({
  "version": "3.1.50",
  "notes": "Faster boards",
  "pub_date": "2025-01-31T12:00:00Z",
  "platforms": {
    "linux-x86_64": {"url": "https://app.quorvia.test/releases/q.AppImage", "signature": "c2ln"},
    "darwin-aarch64": {"url": "https://app.quorvia.test/releases/q.app.tar.gz", "signature": "c2"}
  }
})";

TEST(UpdateMetadata, ReadsTheDocument) {
  const UpdateMetadata metadata = UpdateMetadata::parse(kDocument);
  EXPECT_EQ(metadata.version, SemVer::parse("3.1.50"));
  EXPECT_EQ(metadata.notes, "Faster boards");
  EXPECT_EQ(metadata.pub_date, "2025-01-31T12:00:00Z");
  ASSERT_EQ(metadata.platforms.size(), 2u);
  EXPECT_EQ(metadata.platforms.at("linux-x86_64").url,
            "https://app.quorvia.test/releases/q.AppImage");
  EXPECT_EQ(metadata.platforms.at("linux-x86_64").signature, "c2ln");

  // The smallest document accepted: null notes become "", pub_date may be absent, and an empty
  // platforms object is allowed.
  const UpdateMetadata minimal =
      UpdateMetadata::parse(R"({"version": "4.0.0", "notes": null, "platforms": {}})");
  EXPECT_EQ(minimal.notes, "");
  EXPECT_TRUE(minimal.platforms.empty());
}

// Every malformed document must throw UpdateError with a message containing the given text, which
// names the faulty field or the kind of fault. A document that parses counts as a failure.
TEST(UpdateMetadata, RefusesMalformedDocuments) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", "not valid JSON"},
      {"[]", "must be an object"},
      {R"({"platforms": {}})", "\"version\""},
      {R"({"version": 3, "platforms": {}})", "\"version\""},
      {R"({"version": "3.1", "platforms": {}})", "not a semantic version"},
      {R"({"version": "3.1.50"})", "\"platforms\" is missing"},
      {R"({"version": "3.1.50", "platforms": []})", "must be an object"},
      {R"({"version": "3.1.50", "platforms": {"linux-x86_64": {"signature": "s"}}})", "\"url\""},
      {R"({"version": "3.1.50", "platforms": {"linux-x86_64": {"url": "u", "signature": ""}}})",
       "\"signature\""},
      {R"({"version": "3.1.50", "notes": 7, "platforms": {}})", "\"notes\""},
  };
  for (const auto& [document, message_part] : cases) {
    SCOPED_TRACE(document);
    try {
      UpdateMetadata::parse(document);
      ADD_FAILURE() << "accepted";
    } catch (const UpdateError& error) {
      EXPECT_NE(std::string(error.what()).find(message_part), std::string::npos) << error.what();
    }
  }
}

// The test overwrites only the version, and an offer requires a version strictly above the running
// one. 3.1.50-rc.1 is offered over 3.1.49, while 3.1.49-rc.1 ranks below 3.1.49. 3.1.49+rebuild is
// equal to 3.1.49 because build metadata is ignored. 3.1.100 beats 3.1.49 because the numbers
// compare as numbers.
TEST(FindUpdate, OffersOnlyNewerVersionsForThisPlatform) {
  struct Case {
    std::string described;
    std::string running;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"3.1.50", "3.1.49", true},       {"3.1.49", "3.1.49", false},
      {"3.1.48", "3.1.49", false},      {"3.1.50-rc.1", "3.1.49", true},
      {"3.1.49-rc.1", "3.1.49", false}, {"3.1.49+rebuild", "3.1.49", false},
      {"3.2.0", "3.1.49", true},        {"3.1.100", "3.1.49", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.described + " over " + c.running);
    UpdateMetadata metadata = UpdateMetadata::parse(kDocument);
    metadata.version = SemVer::parse(c.described);
    const std::optional<UpdateOffer> offer =
        find_update(metadata, SemVer::parse(c.running), "linux-x86_64");
    ASSERT_EQ(offer.has_value(), c.offered);
    if (offer) {
      EXPECT_EQ(offer->version, metadata.version);
      EXPECT_EQ(offer->release.url, "https://app.quorvia.test/releases/q.AppImage");
      EXPECT_EQ(offer->notes, "Faster boards");
    }
  }
}

// A newer version with no entry for this platform throws. An equal version returns nothing without
// throwing, so the platform is only looked up once a newer version is found.
TEST(FindUpdate, FailsWhenANewerVersionLacksThisPlatform) {
  const UpdateMetadata metadata = UpdateMetadata::parse(kDocument);
  EXPECT_THROW(find_update(metadata, SemVer::parse("3.1.49"), "windows-x86_64"), UpdateError);
  EXPECT_FALSE(find_update(metadata, SemVer::parse("3.1.50"), "windows-x86_64").has_value());
}

}  // namespace
}  // namespace quorvia::host
