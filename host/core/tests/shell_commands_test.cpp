/*
 * Tests the pieces that back the page's window and app commands: EventHub's listener bookkeeping,
 * the name and label checks, and how window addresses are resolved against the page.
 * AppCommandsTest wires ShellCommands to the fake RecordingWindows and an EventHub. It registers
 * the commands with the router supplied by PageCalls and drives them through that router's call
 * and error helpers. heard_events decodes the scripts the fake windows recorded, so a test can
 * check which events reached which window and in what order.
 */
#include "core/shell_commands.h"

#include <gtest/gtest.h>

#include "page_calls.h"

namespace quorvia::host {
namespace {

// listen returns an id for later removal. listeners(event) returns every target, while
// listeners(event, target) filters to one window. unlisten succeeds only for the window that
// registered the listener. remove_window drops all of a window's listeners and leaves other
// windows' listeners in place.
TEST(EventHub, DeliversToListenersOfTheEventAndTarget) {
  EventHub hub;
  const std::uint64_t main_id = hub.listen("main", "window-created", 7);
  hub.listen("meeting-1", "window-created", 3);
  hub.listen("main", "other", 9);

  EXPECT_EQ(hub.listeners("window-created").size(), 2u);
  const auto only_main = hub.listeners("window-created", "main");
  ASSERT_EQ(only_main.size(), 1u);
  EXPECT_EQ(only_main[0].callback, 7u);

  // A window cannot remove another window's listener.
  EXPECT_FALSE(hub.unlisten("meeting-1", main_id));
  EXPECT_TRUE(hub.unlisten("main", main_id));
  EXPECT_TRUE(hub.listeners("window-created", "main").empty());

  hub.remove_window("meeting-1");
  EXPECT_TRUE(hub.listeners("window-created").empty());
  EXPECT_EQ(hub.listeners("other").size(), 1u);
}

// Letters, digits, "-", ":", "/", "." and "_" are accepted. Empty names, quotes, parentheses,
// spaces and newlines are refused, and so is a 129-character name.
TEST(EventHub, AcceptsOnlyPlainEventNames) {
  const std::pair<const char*, bool> cases[] = {
      {"window-created", true}, {"meeting:ended", true}, {"a/b.c_d", true}, {"", false},
      {"x'); alert(1", false},  {"line\nbreak", false},
  };
  for (const auto& [name, valid] : cases)
    EXPECT_EQ(EventHub::valid_event_name(name), valid) << name;
  EXPECT_FALSE(EventHub::valid_event_name(std::string(129, 'a')));
}

TEST(ShellCommands, WindowLabels) {
  const std::pair<const char*, bool> cases[] = {
      {"main", true}, {"meeting-abc", true}, {"window-1718000000000-ab12", true},
      {"", false},    {"a b", false},        {"x\"y", false},
  };
  // Labels made of letters, digits and dashes pass. An empty label, a space or a quote is refused.
  for (const auto& [label, valid] : cases) EXPECT_EQ(valid_window_label(label), valid) << label;
}

// A path beginning with "/" is joined to the page's origin. Absolute http(s) addresses, loopback
// addresses and the scheme given as the third argument are kept as they are. Protocol-relative,
// file:, javascript:, bare relative paths and addresses containing a space throw CommandError.
TEST(ShellCommands, ResolvesWindowAddressesAgainstThePage) {
  const Origin page = *Origin::from_url("https://app.quorvia.test/teams/1");
  struct Case {
    const char* url;
    const char* resolved;  // nullptr: refused
  };
  const Case cases[] = {
      {"/meetingroom/42", "https://app.quorvia.test/meetingroom/42"},
      {"https://meet.example.com/r/1", "https://meet.example.com/r/1"},
      {"http://localhost:8080/x", "http://localhost:8080/x"},
      {"quorvia://localhost/index.html", "quorvia://localhost/index.html"},
      {"//evil.example/x", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"meetingroom/42", nullptr},
      {"https://a.test/ b", nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.url);
    if (test.resolved) {
      EXPECT_EQ(resolve_window_url(test.url, page, "quorvia"), test.resolved);
    } else {
      EXPECT_THROW(resolve_window_url(test.url, page, "quorvia"), CommandError);
    }
  }
}

// windows and events are declared before commands, so they are built first. That order matters
// because the constructor hands both to ShellCommands. The commands are registered at
// construction, so every test can call them at once.
class AppCommandsTest : public ::testing::Test, public testing::PageCalls {
 protected:
  AppCommandsTest() : commands(windows, events, config) { commands.register_with(router); }

  testing::RecordingWindows windows;
  EventHub events;
  ShellCommands commands;
};

// shell_version answers with the configured build version, and bundle_type answers null. The
// handler must be a channel string, and removal goes by the channel number taken from it (4 here).
// A removal from "meeting-1" fails because that page did not register the listener. The first
// removal from the default caller succeeds, and a repeat finds nothing to remove.
TEST_F(AppCommandsTest, AnswersTheAppQueriesAndKeepsAppListenersPerPage) {
  namespace json = boost::json;
  EXPECT_EQ(call("plugin:app|shell_version"), json::value("3.1.49"));
  EXPECT_EQ(call("plugin:app|bundle_type"), json::value(nullptr));

  const json::object listener{{"event", "back-button"}, {"handler", "__CHANNEL__:4"}};
  EXPECT_EQ(call("plugin:app|register_listener", listener), json::value(nullptr));
  const json::object removal{{"event", "back-button"}, {"channelId", 4}};
  // Only the page that registered it can remove it, and only once.
  EXPECT_EQ(error("plugin:app|remove_listener", removal, "meeting-1"),
            "no listener 4 for app event \"back-button\" in this page");
  EXPECT_EQ(call("plugin:app|remove_listener", removal), json::value(nullptr));
  EXPECT_EQ(error("plugin:app|remove_listener", removal),
            "no listener 4 for app event \"back-button\" in this page");

  EXPECT_EQ(error("plugin:app|register_listener", {{"event", "back-button"}, {"handler", 4}}),
            "argument \"handler\" must be a channel");
  EXPECT_EQ(error("plugin:app|register_listener", {{"event", "back-button"}}),
            "argument \"handler\" must be a channel");
}

// What the caller's window heard, as "event payload" lines.
std::vector<std::string> heard_events(const testing::RecordingWindows& windows) {
  std::vector<std::string> heard;
  for (const auto& script : windows.scripts) {
    const std::size_t start = script.text.find(", ") + 2;
    const boost::json::value message =
        boost::json::parse(script.text.substr(start, script.text.size() - start - 2));
    heard.push_back(script.label + " " + std::string(message.at("event").as_string()) + " " +
                    boost::json::serialize(message.at("payload")));
  }
  return heard;
}

// The fake windows start with "main" and "meeting-1". window create adds "meeting-7", and
// create_webview attaches "room-7" to it. get_all_webviews lists window labels and webview labels
// together. Every success and every failure is announced to "main" in call order. A failure's
// payload repeats the label, the window label ("" when it was missing) and the same error text the
// caller got back.
TEST_F(AppCommandsTest, PagesCreateBareWindowsAndAddWebViewsToThem) {
  namespace json = boost::json;
  for (const char* event :
       {kWindowCreatedEvent, kWindowErrorEvent, kWebviewCreatedEvent, kWebviewErrorEvent}) {
    events.listen("main", event, 1);
  }
  EXPECT_EQ(call("plugin:window|create", {{"options", {{"label", "meeting-7"}, {"title", "M"}}}}),
            json::value(nullptr));
  EXPECT_EQ(call("plugin:webview|create_webview",
                 {{"windowLabel", "meeting-7"},
                  {"options", {{"label", "room-7"}, {"url", "/meetingroom/7"}}}}),
            json::value(nullptr));
  EXPECT_EQ(windows.labels, (std::vector<std::string>{"main", "meeting-1", "meeting-7"}));
  ASSERT_EQ(windows.added_webviews.size(), 1u);
  EXPECT_EQ(windows.added_webviews[0].window_label, "meeting-7");
  EXPECT_EQ(call("plugin:webview|get_all_webviews"),
            json::parse(R"(["main","meeting-1","meeting-7","room-7"])"));

  EXPECT_EQ(error("plugin:window|create", {{"options", {{"label", "a b"}}}}),
            "invalid window label \"a b\"");
  EXPECT_EQ(error("plugin:webview|create_webview",
                  {{"options", {{"label", "room-8"}, {"url", "/meetingroom/8"}}}}),
            "argument \"windowLabel\" must be a string");
  EXPECT_EQ(error("plugin:webview|create_webview",
                  {{"windowLabel", "meeting-7"},
                   {"options", {{"label", "room-9"}, {"url", "file:///etc/passwd"}}}}),
            "a window may only open web or app addresses, not \"file:///etc/passwd\"");
  EXPECT_EQ(
      heard_events(windows),
      (std::vector<std::string>{
          R"(main window-created {"label":"meeting-7"})",
          R"(main webview-created {"label":"room-7","windowLabel":"meeting-7"})",
          R"(main window-error {"label":"a b","error":"invalid window label \"a b\""})",
          R"(main webview-error {"label":"room-8","windowLabel":"","error":"argument \"windowLabel\" must be a string"})",
          R"(main webview-error {"label":"room-9","windowLabel":"meeting-7","error":"a window may only open web or app addresses, not \"file:///etc/passwd\""})",
      }));
}

}  // namespace
}  // namespace quorvia::host
