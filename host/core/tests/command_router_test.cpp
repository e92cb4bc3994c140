/*
 * Tests CommandRouter, which takes a call naming a command, the calling window's label, the page
 * URL and JSON arguments. It checks the call against a permission table built from a host
 * configuration and only then runs the handler registered under that name. The fixture registers
 * three handlers: one records its caller and echoes its arguments, one checks a URL against the
 * scope in its context, and one always throws. The tests check that refused calls run no handler,
 * that handler exceptions and bad arguments come back as failed results with a message, and that a
 * command name cannot be registered twice.
 */
#include "core/command_router.h"

#include <gtest/gtest.h>

#include "core/page_permissions.h"

namespace quorvia::host {
namespace {

namespace json = boost::json;

// A service page with a path; only its origin takes part in the permission check, as the first
// test shows.
constexpr const char* kServicePage = "https://app.quorvia.test/meetingroom/42";

class CommandRouterTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, and permissions is declared before router, so
  // the table exists by the time router is built from it.
  CommandRouterTest()
      : permissions(make_page_permissions(
            make_host_config(BuildSettings{.service_origin = "https://app.quorvia.test",
                                           .dev_origin = "",
                                           .bundle_identifier = "com.quorvia.desktop",
                                           .version = "3.1.49",
                                           .updater_pubkey = "",
                                           .open_dev_origin = false,
                                           .dev_certificate = ""}))),
        router(permissions) {
    router.add("plugin:window|get_all_windows",
               [this](const json::object& args, const CommandContext& context) {
                 // The counter lets the refused-calls test prove that no handler ran.
                 ++handler_runs;
                 seen_label = std::string(context.window_label);
                 seen_origin = context.page_origin.to_string();
                 return json::value{{"args", args}};
               });
    router.add("plugin:opener|open_url",
               [this](const json::object& args, const CommandContext& context) -> json::value {
                 ++handler_runs;
                 const std::string url(args.at("url").as_string());
                 // The scope comes from the grant that allowed the call; a missing scope is
                 // treated like a scope that rejects the URL.
                 if (!context.scope || !context.scope->allows(url)) {
                   throw CommandError("url \"" + url + "\" is outside the opener's scope");
                 }
                 return nullptr;
               });
    // Always throws a plain runtime_error, to show that any handler exception becomes a failed
    // result carrying its message.
    router.add("plugin:app|version", [](const json::object&, const CommandContext&) -> json::value {
      throw std::runtime_error("version store unavailable");
    });
  }

  PermissionTable permissions;
  CommandRouter router;
  int handler_runs = 0;
  std::string seen_label;
  std::string seen_origin;
};

TEST_F(CommandRouterTest, RunsAnAllowedCallWithItsArgumentsAndCaller) {
  const CommandResult result = router.invoke(
      {"plugin:window|get_all_windows", "meeting-42", kServicePage, json::object{{"n", 1}}});

  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.value, (json::value{{"args", {{"n", 1}}}}));
  EXPECT_EQ(handler_runs, 1);
  EXPECT_EQ(seen_label, "meeting-42");
  // The context holds the page's origin only: scheme and host, without the /meetingroom/42 path.
  EXPECT_EQ(seen_origin, "https://app.quorvia.test");
}

TEST_F(CommandRouterTest, RefusedCallsRunNothing) {
  // Each call differs from an allowed one in a single way: a window label with no grant, a foreign
  // origin, plain http on the service host, or a command with no grant.
  const std::vector<CommandCall> calls = {
      {"plugin:window|get_all_windows", "window-1700000000000-ab", kServicePage, nullptr},
      {"plugin:window|get_all_windows", "main", "https://evil.example/", nullptr},
      {"plugin:window|get_all_windows", "main", "http://app.quorvia.test/", nullptr},
      {"plugin:window|set_focus", "main", kServicePage, nullptr},
  };
  for (const CommandCall& call : calls) {
    SCOPED_TRACE(call.command + " " + call.window_label + " " + call.page_url);
    const CommandResult result = router.invoke(call);
    EXPECT_EQ(result.status, CommandResult::Status::refused);
    EXPECT_FALSE(result.error.empty());
  }
  // Checked once after the loop: none of the four calls reached a handler.
  EXPECT_EQ(handler_runs, 0);
}

TEST_F(CommandRouterTest, HandsTheGrantScopeToTheCommand) {
  const CommandResult web = router.invoke(
      {"plugin:opener|open_url", "main", kServicePage, json::object{{"url", "https://a.test/"}}});
  const CommandResult phone = router.invoke(
      {"plugin:opener|open_url", "main", kServicePage, json::object{{"url", "tel:5551234"}}});

  EXPECT_TRUE(web.ok()) << web.error;
  // Both calls pass the permission check. The tel: URL then fails inside the handler because the
  // scope rejects it, so the status is failed, not refused.
  EXPECT_EQ(phone.status, CommandResult::Status::failed);
  EXPECT_NE(phone.error.find("outside the opener's scope"), std::string::npos);
}

TEST_F(CommandRouterTest, ReportsFailuresAsErrorValues) {
  struct Case {
    CommandCall call;
    std::string error_part;
  };
  // An unregistered command, arguments given as an array instead of an object, and a missing url
  // key all count as failed. For the last case the empty error_part matches any message, so only
  // the status is checked.
  const std::vector<Case> cases = {
      {{"plugin:app|version", "main", kServicePage, nullptr}, "version store unavailable"},
      {{"plugin:tray|new", "main", kServicePage, nullptr}, "is not available"},
      {{"plugin:window|get_all_windows", "main", kServicePage, json::array{1, 2}},
       "must be a JSON object"},
      // Boost.JSON's own error for a missing key reaches the page as a failure.
      {{"plugin:opener|open_url", "main", kServicePage, json::object{}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call.command);
    const CommandResult result = router.invoke(c.call);
    EXPECT_EQ(result.status, CommandResult::Status::failed);
    EXPECT_NE(result.error.find(c.error_part), std::string::npos) << result.error;
  }
}

TEST_F(CommandRouterTest, RefusesASecondHandlerForOneCommand) {
  // Adding a second handler under a name that is already registered throws invalid_argument.
  EXPECT_THROW(router.add("plugin:app|version",
                          [](const json::object&, const CommandContext&) { return json::value(); }),
               std::invalid_argument);
}

}  // namespace
}  // namespace quorvia::host
