/*
 * Tests the page permission table. make_page_permissions builds the table from a HostConfig made
 * by deployment(), and check(command, window, page) returns a Decision; the tests read its allowed
 * flag, its reason and its optional scope. Table-driven cases go through expect_decisions, which
 * also requires each refusal's reason to name the check that failed: the command, the window or
 * the page origin. The last tests build a PermissionTable by hand to show that the command, the
 * window and the origin are checked in that order. They also query grants_origin and
 * page_contexts, which report the origins that the grants cover.
 */
#include "core/permissions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/page_permissions.h"

namespace quorvia::host {
namespace {

// These are the three page origins the default deployment grants: the service host over HTTPS, the
// development origin with its port, and the host's own scheme on localhost.
constexpr std::string_view kService = "https://app.quorvia.test/overview";
constexpr std::string_view kDev = "https://dev.quorvia.test:3000/";
constexpr std::string_view kLocal = "quorvia://localhost/index.html";

// Only the development origin varies between tests. Passing "" gives a build with no development
// origin, which is the case tested further down. The updater key stays empty and open_dev_origin
// stays false.
HostConfig deployment(std::string dev_origin = "https://dev.quorvia.test:3000") {
  return make_host_config(BuildSettings{.service_origin = "https://app.quorvia.test",
                                        .dev_origin = std::move(dev_origin),
                                        .bundle_identifier = "com.quorvia.desktop",
                                        .version = "3.1.49",
                                        .updater_pubkey = "",
                                        .open_dev_origin = false,
                                        .dev_certificate = ""});
}

// Each Call is one row of a decision table. reason_part is checked only when allowed is false, and
// an empty reason_part would match any reason.
struct Call {
  std::string command;
  std::string window;
  std::string page;
  bool allowed;
  std::string reason_part;  // for refusals: what the reason must mention
};

// SCOPED_TRACE tags every failure with its row, so a table with many rows still shows which call
// went wrong. The reason is printed on a mismatch so that a wrong refusal explains itself.
void expect_decisions(const PermissionTable& table, const std::vector<Call>& calls) {
  for (const Call& call : calls) {
    SCOPED_TRACE(call.command + " from window \"" + call.window + "\" at " + call.page);
    const Decision decision = table.check(call.command, call.window, call.page);
    EXPECT_EQ(decision.allowed, call.allowed) << decision.reason;
    if (!call.allowed) {
      EXPECT_NE(decision.reason.find(call.reason_part), std::string::npos) << decision.reason;
    }
  }
}

// The window labels accepted here are "main" and labels that begin with "meeting-", whatever
// follows the dash. The ":443" page still passes, so writing out the default HTTPS port does not
// change the origin.
TEST(PagePermissions, AllowsTheMainAndMeetingWindowsOnTrustedOrigins) {
  const PermissionTable table = make_page_permissions(deployment());
  expect_decisions(
      table,
      {
          {"plugin:opener|open_url", "main", std::string(kService), true, ""},
          {"plugin:window|get_all_windows", "meeting-65f1c2a9e4b0a1b2c3d4e5f6",
           std::string(kService), true, ""},
          {"plugin:webview|create_webview_window", "main", std::string(kDev), true, ""},
          {"plugin:updater|check", "main", std::string(kLocal), true, ""},
          {"plugin:notification|notify", "meeting-1", "https://app.quorvia.test:443/x", true, ""},
          // Granted by the table; this host has no tray, so the call fails later.
          {"plugin:tray|new", "main", std::string(kService), true, ""},
      });
}

// Subdomains of any depth pass, upper-case host names pass, and an explicit :443 with a query
// string passes. A page matches through its scheme, host and port only.
TEST(PagePermissions, AllowsEveryTeamSubdomainOfTheServiceDomain) {
  const PermissionTable table = make_page_permissions(deployment());
  for (const std::string page :
       {"https://acme.quorvia.test/overview", "https://app.quorvia.test/",
        "https://a.b.quorvia.test/x", "https://ACME.quorvia.test:443/signin?x=1"}) {
    EXPECT_TRUE(table.check("plugin:window|get_all_windows", "main", page).allowed) << page;
  }
}

// from_path reads a file by path, and the table grants it only to pages on the host's own scheme.
// from_bytes takes the data itself and stays open to every granted page.
TEST(PagePermissions, ReadsImageFilesForTheHostsOwnPagesOnly) {
  const PermissionTable table = make_page_permissions(deployment());
  EXPECT_TRUE(table.check("plugin:image|from_path", "main", kLocal).allowed);
  EXPECT_FALSE(table.check("plugin:image|from_path", "main", kService).allowed);
  EXPECT_FALSE(table.check("plugin:image|from_path", "main", kDev).allowed);
  EXPECT_TRUE(table.check("plugin:image|from_bytes", "main", kService).allowed);
}

// A loopback service origin gets no subdomain wildcard. Only the exact scheme, host and port
// match, so port 8081 and app.localhost:8080 are both refused.
TEST(PagePermissions, LoopbackServiceOriginIsTrustedExactly) {
  const PermissionTable table = make_page_permissions(
      make_host_config(BuildSettings{.service_origin = "http://localhost:8080",
                                     .dev_origin = "",
                                     .bundle_identifier = "com.quorvia.desktop",
                                     .version = "3.1.49",
                                     .updater_pubkey = "",
                                     .open_dev_origin = false,
                                     .dev_certificate = ""}));
  EXPECT_TRUE(table.check("plugin:window|title", "main", "http://localhost:8080/signin").allowed);
  EXPECT_FALSE(table.check("plugin:window|title", "main", "http://localhost:8081/").allowed);
  EXPECT_FALSE(table.check("plugin:window|title", "main", "http://app.localhost:8080/").allowed);
}

// Window matching is case-sensitive ("Main") and exact for "main" ("main-2"). The "meeting-"
// prefix must start the label ("my-meeting-1"), and an empty label is refused. Each refusal reason
// mentions the window.
TEST(PagePermissions, RefusesOtherWindows) {
  const PermissionTable table = make_page_permissions(deployment());
  expect_decisions(
      table,
      {
          {"plugin:window|get_all_windows", "window-1700000000000-8f3a2b", std::string(kService),
           false, "window"},
          {"plugin:window|get_all_windows", "Main", std::string(kService), false, "window"},
          {"plugin:window|get_all_windows", "main-2", std::string(kService), false, "window"},
          {"plugin:window|get_all_windows", "my-meeting-1", std::string(kService), false, "window"},
          {"plugin:window|get_all_windows", "", std::string(kService), false, "window"},
      });
}

// Every page is refused with a non-empty reason. The list covers the wrong scheme, a service name
// used as a prefix of another host, inside a query string or as user info, a wrong port, the bare
// parent domain, a lookalike name, a foreign host on the app scheme, and strings that are not
// URLs.
TEST(PagePermissions, RefusesPagesFromAnyOtherOrigin) {
  const PermissionTable table = make_page_permissions(deployment());
  const std::vector<std::string> pages = {
      "http://app.quorvia.test/",                // plain HTTP on the service host
      "https://app.quorvia.test.evil.example/",  // suffix trick
      "https://evil.example/?https://app.quorvia.test/",
      "https://app.quorvia.test@evil.example/",
      "https://app.quorvia.test:8443/",
      "https://quorvia.test/",           // the service domain itself is no team's address
      "https://evilquorvia.test/",       // shares only the tail of the name
      "http://acme.quorvia.test/",       // a team sub-domain over plain HTTP
      "https://dev.quorvia.test:3001/",  // development origin on another port
      "quorvia://evil/index.html",
      "about:blank",
      "not a url",
  };
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    const Decision decision = table.check("plugin:window|get_all_windows", "main", page);
    EXPECT_FALSE(decision.allowed);
    EXPECT_FALSE(decision.reason.empty());
  }
}

// Command lookup is exact. A trailing space or an empty name gets the same "not allowed for any
// page" refusal as a command that was never listed, and this holds on all three granted origins.
TEST(PagePermissions, RefusesCommandsOutsideTheTableForEveryPage) {
  const PermissionTable table = make_page_permissions(deployment());
  const std::vector<std::string> commands = {
      "plugin:window|show",
      "plugin:window|set_focus",
      "plugin:window|close",
      "plugin:window|set_title",
      "plugin:window|start_dragging",
      "plugin:webview|print",
      "plugin:webview|set_webview_zoom",
      "plugin:opener|open_path",
      "plugin:opener|reveal_item_in_dir",
      "plugin:shell|execute",
      "plugin:shell|spawn",
      "plugin:shell|kill",
      "plugin:shell|stdin_write",
      "plugin:fs|read_file",
      "plugin:opener|open_url ",
      "",
  };
  for (const std::string& command : commands) {
    for (std::string_view page : {kService, kDev, kLocal}) {
      const Decision decision = table.check(command, "main", page);
      EXPECT_FALSE(decision.allowed) << command << " at " << page;
      EXPECT_NE(decision.reason.find("not allowed for any page"), std::string::npos);
    }
  }
}

// Every listed command is allowed from a meeting window on each granted origin, with from_path on
// the two remote pages as the only exception.
TEST(PagePermissions, GrantsEveryListedCommandOnEveryTrustedOrigin) {
  const PermissionTable table = make_page_permissions(deployment());
  const std::vector<std::string>& commands = allowed_page_commands();
  // These counts pin the length of the list and of the table, so adding or removing a page command
  // means updating both numbers.
  EXPECT_EQ(commands.size(), 113u);
  EXPECT_EQ(table.command_count(), 113u);
  for (const std::string& command : commands) {
    for (std::string_view page : {kService, kDev, kLocal}) {
      const bool remote_image_read = command == "plugin:image|from_path" && page != kLocal;
      EXPECT_EQ(table.check(command, "meeting-x", page).allowed, !remote_image_read)
          << command << " at " << page;
    }
  }
}

// Only open_url carries a scope. Its scope admits an https address and rejects a tel: address.
TEST(PagePermissions, HandsTheOpenerItsScopeAndNoOtherCommandAScope) {
  const PermissionTable table = make_page_permissions(deployment());
  for (const std::string& command : allowed_page_commands()) {
    const Decision decision = table.check(command, "main", kLocal);
    ASSERT_TRUE(decision.allowed) << command;
    if (command == "plugin:opener|open_url") {
      ASSERT_TRUE(decision.scope.has_value());
      EXPECT_TRUE(decision.scope->allows("https://example.com"));
      EXPECT_FALSE(decision.scope->allows("tel:5551234"));
    } else {
      EXPECT_FALSE(decision.scope.has_value()) << command;
    }
  }
}

// With an empty development origin the dev page falls back to an ordinary foreign origin, while
// the service origin is still granted.
TEST(PagePermissions, BuildWithoutDevelopmentOriginGrantsItNothing) {
  const PermissionTable table = make_page_permissions(deployment(""));
  EXPECT_FALSE(table.check("plugin:window|get_all_windows", "main", kDev).allowed);
  EXPECT_TRUE(table.check("plugin:window|get_all_windows", "main", kService).allowed);
}

// The table is built by hand with the app's own origin as the local one. remote_only has a single
// remote grant for "main". split has two grants: a remote one for "main" and a local one for
// "tool-*" that carries a scope. Each refusal reason shows the stage that failed. An unknown
// command gives "not allowed for any". A wrong window gives "window". A wrong origin gives "pages
// from" followed by the origin the grant expected.
TEST(PermissionTable, ChecksCommandThenWindowThenOrigin) {
  PermissionTable table(*Origin::from_url("quorvia://localhost"));
  table.allow("plugin:x|remote_only",
              Grant{GrantContext::remote(*Origin::from_url("https://a.test")), {"main"}, {}});
  table.allow("plugin:x|split",
              Grant{GrantContext::remote(*Origin::from_url("https://a.test")), {"main"}, {}});
  // "tool-*" matches "tool-1", so window patterns allow a trailing wildcard.
  table.allow("plugin:x|split", Grant{GrantContext::local(), {"tool-*"}, UrlScope{{"x:*"}}});

  expect_decisions(table,
                   {
                       {"plugin:x|none", "main", "https://a.test/", false, "not allowed for any"},
                       {"plugin:x|remote_only", "other", "https://a.test/", false, "window"},
                       {"plugin:x|remote_only", "main", "quorvia://localhost/", false,
                        "pages from \"quorvia://localhost\""},
                       // Each grant pairs its own windows with its own origin.
                       {"plugin:x|split", "main", "https://a.test/", true, ""},
                       {"plugin:x|split", "tool-1", "quorvia://localhost/", true, ""},
                       {"plugin:x|split", "main", "quorvia://localhost/", false, "pages from"},
                       {"plugin:x|split", "tool-1", "https://a.test/", false, "pages from"},
                   });
  // The scope returned belongs to the grant that matched. The local grant for tool-1 brings its
  // UrlScope, and the remote grant for main brings none.
  EXPECT_TRUE(table.check("plugin:x|split", "tool-1", "quorvia://localhost/").scope.has_value());
  EXPECT_FALSE(table.check("plugin:x|split", "main", "https://a.test/").scope.has_value());
}

}  // namespace
}  // namespace quorvia::host

namespace quorvia::host {
namespace {

// Only pages of these origins get the internals object; the table's grants decide which.
TEST(PermissionTableOrigins, GrantsTheOriginsOfItsGrantsOnly) {
  // grants_origin takes a parsed Origin. Each case is a string that Origin::from_url accepts, so
  // value() does not throw.
  const PermissionTable table = make_page_permissions(deployment());
  struct Case {
    std::string_view url;
    bool granted;
  };
  const std::vector<Case> cases = {
      {kService, true},
      {"https://team-7.quorvia.test/", true},
      {kDev, true},
      {kLocal, true},
      {"https://quorvia.test/", false},           // the parent domain itself
      {"http://app.quorvia.test/", false},        // plain HTTP
      {"https://app.quorvia.test:8443/", false},  // another port
      {"https://dev.quorvia.test:3001/", false},
      {"https://evil.test/", false},
      {"https://app.quorvia.test.evil.test/", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.url);
    EXPECT_EQ(table.grants_origin(Origin::from_url(test.url).value()), test.granted);
  }
}

// The service host is not listed separately: it falls under the single wildcard entry for its
// parent domain. The result is three contexts, not one for each granted page.
TEST(PermissionTableOrigins, PageContextsListEachGrantedOriginOnce) {
  const PermissionTable table = make_page_permissions(deployment());
  std::vector<std::string> contexts;
  for (const GrantContext& context : table.page_contexts()) {
    // The "*." prefix is put in front of the whole origin string, scheme included, just to tell
    // wildcard contexts apart in the comparison.
    contexts.push_back((context.any_subdomain ? "*." : "") + context.remote_origin.to_string());
  }
  // The result is sorted so that the order page_contexts returns does not matter to the test.
  std::sort(contexts.begin(), contexts.end());
  EXPECT_EQ(contexts,
            (std::vector<std::string>{"*.https://quorvia.test", "https://dev.quorvia.test:3000",
                                      "quorvia://localhost"}));
}

}  // namespace
}  // namespace quorvia::host
