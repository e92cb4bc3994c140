/*
 * Tests two URL gates against tables of inputs and expected verdicts: the scope returned by
 * opener_url_scope, and shell_open_target_allowed. Each row is checked on its own, so one wrong
 * verdict does not hide the others.
 */
#include "core/url_scope.h"

#include <gtest/gtest.h>

#include "core/page_permissions.h"

namespace quorvia::host {
namespace {

TEST(OpenerScope, AllowsOnlyWebAndMailAddresses) {
  const UrlScope scope = opener_url_scope();
  // The match is exact and case-sensitive. An uppercase scheme, a leading space, an embedded
  // newline and the empty string are all refused, even though each looks like an allowed address.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com/page?x=1", true},
      {"http://example.com", true},
      {"mailto:someone@example.com", true},
      {"tel:5551234", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"smb://server/share", false},
      {"HTTPS://example.com", false},
      {" https://example.com", false},
      {"https://example.com/\nsecond-line", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    // Streaming the url into the failure message names the row that failed, which the loop would
    // not otherwise show.
    EXPECT_EQ(scope.allows(url), allowed) << url;
  }
}

TEST(ShellOpenRule, AllowsMailPhoneAndWebTargetsStartingWithAWordCharacter) {
  // Unlike the opener scope, tel: passes here, but only with digits: a leading plus is refused.
  // The part after the scheme must start with a word character and hold at least two characters,
  // so "-example.com" and "a" fail. A space anywhere, or a prefix before the scheme, also fails.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com", true},
      {"http://ab", true},
      {"http://a", false},  // the rule wants at least one character after the first
      {"mailto:bob@example.com", true},
      {"tel:5551234", true},
      {"tel:+15551234", false},
      {"https://-example.com", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"https://example.com/a b", false},
      {"xhttps://example.com", false},
  };
  for (const auto& [target, allowed] : cases) {
    // The target is streamed so a failing row identifies itself.
    EXPECT_EQ(shell_open_target_allowed(target), allowed) << target;
  }
}

}  // namespace
}  // namespace quorvia::host
