// Every command the permission table grants reaches a handler once all command sets are
// registered as the host registers them, so a granted command can never fail as unknown.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

#include "core/menu_commands.h"
#include "core/updater.h"
#include "page_calls.h"
#include "plugins/page_commands.h"

namespace quorvia::host {
namespace {

namespace json = boost::json;

class NoPresenter : public MenuPresenter {
 public:
  void popup(const std::string&, const std::shared_ptr<MenuEntry>&,
             std::optional<MenuPosition>) override {}
  void set_menu_bar(const std::string&, const std::shared_ptr<MenuEntry>&) override {}
  void refresh() override {}
};

class BlankInspector : public WindowInspector {
 public:
  WindowState state(const std::string&) const override { return {}; }
  std::vector<MonitorInfo> monitors() const override { return {}; }
  std::optional<MonitorInfo> current_monitor(const std::string&) const override { return {}; }
  PixelPoint cursor_position(const std::string&) const override { return {}; }
  void toggle_maximize(const std::string&) override {}
  void toggle_devtools(const std::string&) override {}
};

// The command sets of the host, registered as the host registers them.
class PageCommandsTest : public ::testing::Test, public testing::PageCalls {
 protected:
  PageCommandsTest()
      : updater(
            config.plugins.updater, config.version, "linux-x86_64",
            [](const std::string& url) -> std::string {
              throw std::runtime_error("no network in this test: " + url);
            },
            "/nonexistent/quorvia"),
        commands(config,
                 {.windows = windows,
                  .inspector = inspector,
                  .menu_presenter = presenter,
                  .image_decoder = decoder,
                  .updater = updater,
                  .directories = UserDirectories{},
                  .launcher_open = [](const std::string&) {},
                  .opener_open = [](const std::string&) {},
                  .show_notification =
                      [this](const DesktopNotification& notification) {
                        shown.push_back(notification);
                      }},
                 router) {}

  Updater updater;
  std::vector<DesktopNotification> shown;
  testing::RecordingWindows windows;
  BlankInspector inspector;
  testing::NoDecoder decoder;
  NoPresenter presenter;
  PageCommands commands;
};

TEST_F(PageCommandsTest, EveryGrantedCommandHasAHandlerExceptTheMissingTray) {
  ASSERT_EQ(allowed_page_commands().size(), 113u);
  std::vector<std::string> unhandled;
  for (const std::string& command : allowed_page_commands()) {
    if (!router.handles(command)) unhandled.push_back(command);
  }
  // This host has no tray: its commands are granted but answered as unavailable.
  for (const std::string& command : unhandled) {
    EXPECT_TRUE(command.starts_with("plugin:tray|")) << command << " has no handler";
  }
  EXPECT_EQ(unhandled.size(), 11u);
  EXPECT_EQ(error("plugin:tray|new"), "command \"plugin:tray|new\" is not available");
}

TEST_F(PageCommandsTest, NotificationCommandsAnswerOrSayWhyNot) {
  const json::object standup{{"title", "Standup"}, {"body", "in five minutes"}};
  EXPECT_EQ(call("plugin:notification|show", {{"options", standup}}), json::value(nullptr));
  EXPECT_EQ(call("plugin:notification|batch",
                 {{"notifications", json::array{standup, json::object{{"title", "Review"}}}}}),
            json::value(nullptr));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].title, "Review");
  // One malformed entry shows none of the batch.
  EXPECT_EQ(error("plugin:notification|batch",
                  {{"notifications", json::array{standup, json::object{{"body", "no title"}}}}}),
            "a notification needs a title");
  EXPECT_EQ(shown.size(), 3u);

  const std::pair<const char*, json::value> answers[] = {
      {"plugin:notification|check_permissions", "granted"},
      {"plugin:notification|get_pending", json::array()},
      {"plugin:notification|list_channels", json::array()},
  };
  for (const auto& [command, expected] : answers) EXPECT_EQ(call(command), expected) << command;
  EXPECT_EQ(call("plugin:notification|cancel", {{"notifications", json::array{1, 2}}}),
            json::value(nullptr));
  EXPECT_EQ(call("plugin:notification|register_listener",
                 {{"event", "actionPerformed"}, {"handler", "__CHANNEL__:3"}}),
            json::value(nullptr));
  EXPECT_EQ(call("plugin:notification|register_action_types", {{"types", json::array()}}),
            json::value(nullptr));

  const std::pair<const char*, const char*> refusals[] = {
      {"plugin:notification|create_channel", "notification channels exist only on Android"},
      {"plugin:notification|delete_channel", "notification channels exist only on Android"},
      {"plugin:notification|get_active",
       "the desktop does not tell which notifications are still shown"},
      {"plugin:notification|remove_active",
       "the desktop does not tell which notifications are still shown"},
      {"plugin:notification|cancel", "argument \"notifications\" must be an array"},
      {"plugin:notification|register_listener", "argument \"event\" must be a string"},
  };
  for (const auto& [command, message] : refusals) EXPECT_EQ(error(command), message) << command;
}

}  // namespace
}  // namespace quorvia::host
