/*
 * Tests SemVer::parse, to_string and comparison. Parsing must round-trip valid strings exactly and
 * throw std::invalid_argument on malformed ones. Versions must order by precedence, and versions
 * that differ only in build metadata must compare equal.
 */
#include "core/semver.h"

#include <gtest/gtest.h>

namespace quorvia::host {
namespace {

// The last case is 2^64 − 1, so a 64-bit unsigned major number must parse without loss.
TEST(SemVer, ParsesValidVersionsAndPrintsThemBack) {
  const std::vector<std::string> cases = {"3.1.49",
                                          "0.0.0",
                                          "1.0.0-alpha",
                                          "1.0.0-alpha.1",
                                          "1.0.0-0.3.7",
                                          "1.0.0-x-y.7.z.92",
                                          "1.0.0+20130313144700",
                                          "1.0.0-beta+exp.sha.5114f85",
                                          "18446744073709551615.0.0"};
  for (const std::string& text : cases) {
    EXPECT_EQ(SemVer::parse(text).to_string(), text);
  }
}

// The refusals cover leading zeros in numbers and in numeric pre-release identifiers, empty
// identifiers or an empty part after "-" or "+", "_" in build metadata, a "v" prefix, surrounding
// space, a negative number and overflow past 2^64 − 1.
TEST(SemVer, RefusesInvalidVersions) {
  const std::vector<std::string> cases = {
      "",       "1.2",       "1.2.3.4",  "01.2.3",
      "1.02.3", "1.2.3-",    "1.2.3-01", "1.2.3-a..b",
      "1.2.3+", "1.2.3+a_b", "v1.2.3",   "1..3",
      "-1.2.3", "1.2.3 ",    "a.b.c",    "18446744073709551616.0.0"};
  for (const std::string& text : cases) {
    EXPECT_THROW(SemVer::parse(text), std::invalid_argument) << text;
  }
}

// Every pair i < j is checked in both directions, so both operators are exercised. Numeric
// identifiers compare as numbers: beta.2 < beta.11 and 3.1.5 < 3.1.49. A pre-release sorts below
// its release: 3.1.50-rc.1 < 3.1.50.
TEST(SemVer, OrdersByPrecedence) {
  // Each version is lower than every one after it.
  const std::vector<std::string> ascending = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                                              "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                                              "1.0.0-rc.1",  "1.0.0",         "1.0.1",
                                              "1.1.0",       "2.0.0",         "3.1.5",
                                              "3.1.49",      "3.1.50-rc.1",   "3.1.50",
                                              "10.0.0"};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = i + 1; j < ascending.size(); ++j) {
      const SemVer lower = SemVer::parse(ascending[i]);
      const SemVer higher = SemVer::parse(ascending[j]);
      EXPECT_LT(lower, higher) << ascending[i] << " < " << ascending[j];
      EXPECT_GT(higher, lower) << ascending[j] << " > " << ascending[i];
    }
  }
}

// Anything after "+" is left out of equality, both on a plain version and on a pre-release.
TEST(SemVer, IgnoresBuildMetadataWhenComparing) {
  EXPECT_EQ(SemVer::parse("1.0.0+build.1"), SemVer::parse("1.0.0+build.2"));
  EXPECT_EQ(SemVer::parse("1.0.0-rc.1+a"), SemVer::parse("1.0.0-rc.1"));
}

}  // namespace
}  // namespace quorvia::host
