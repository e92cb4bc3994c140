#include "core/origin.h"

#include <gtest/gtest.h>

#include "core/glob.h"

namespace quorvia::host {
namespace {

TEST(Origin, ParsesAndNormalizesOrigins) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://app.example.com/path?q=1#top", "https://app.example.com"},
      {"HTTPS://App.Example.COM:443/", "https://app.example.com"},
      {"http://localhost:8080", "http://localhost:8080"},
      {"http://localhost:8080/", "http://localhost:8080"},
      {"http://127.0.0.1:80/x", "http://127.0.0.1"},
      {"http://[::1]:3000/", "http://[::1]:3000"},
      {"quorvia://localhost/index.html", "quorvia://localhost"},
      {"https://app.example.com?x", "https://app.example.com"},
  };
  for (const auto& [url, expected] : cases) {
    SCOPED_TRACE(url);
    const std::optional<Origin> origin = Origin::from_url(url);
    ASSERT_TRUE(origin.has_value());
    EXPECT_EQ(origin->to_string(), expected);
  }
}

TEST(Origin, RefusesMalformedAndDeceptiveUrls) {
  const std::vector<std::string> cases = {
      "https://app.example.com@evil.example/",  // user information hides the real host
      "https://user:pass@app.example.com/",
      "https://",
      "https://:8080/",
      "https://host:0/",
      "https://host:65536/",
      "https://host:80a/",
      "https://host:/",
      "https://ho st/",
      "https://host\\@evil.example/",
      "mailto:someone@example.com",
      "/relative/path",
      "1https://host/",
      "",
  };
  for (const std::string& url : cases) {
    EXPECT_FALSE(Origin::from_url(url).has_value()) << url;
  }
}

TEST(Origin, ComparesSchemeHostAndPortExactly) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"https://app.example.com/a", "https://app.example.com:443/b", true},
      {"http://localhost:8080", "http://localhost:8080.evil.com", false},
      {"http://localhost:8080", "https://localhost:8080", false},
      {"http://localhost:8080", "http://localhost:8081", false},
      {"https://app.example.com", "https://evil-app.example.com", false},
      {"https://app.example.com", "https://app.example.com.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " vs " + c.b);
    EXPECT_EQ(Origin::from_url(c.a) == Origin::from_url(c.b), c.same);
  }
}

TEST(Origin, TellsSecureOrigins) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://app.example.com", true},  {"http://localhost:8080", true},
      {"http://127.0.0.1:3000", true},    {"http://[::1]", true},
      {"http://app.example.com", false},  {"http://localhost.evil.com", false},
      {"http://127.evil.example", false}, {"http://127.0.0.1.evil.example", false},
      {"http://128.0.0.1", false},
  };
  for (const auto& [url, secure] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Origin::from_url(url)->is_secure(), secure);
  }
}

TEST(GlobMatch, MatchesStarsAsAnyRun) {
  struct Case {
    std::string pattern;
    std::string text;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "Main", false},
      {"meeting-*", "meeting-65f1c2a9e4b0a1b2c3d4e5f6", true},
      {"meeting-*", "meeting-", true},
      {"meeting-*", "window-meeting-1", false},
      {"https://*", "https://example.com/a?b", true},
      {"https://*", "http://example.com", false},
      {"*.example.com", "a.b.example.com", true},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXcYYb", false},
      {"*", "", true},
      {"", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glob_match(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
  }
}

}  // namespace
}  // namespace quorvia::host
