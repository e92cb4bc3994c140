/*
 * Drives WindowCommands through the router supplied by PageCalls, using its call and error
 * helpers, with a fake inspector that reports fixed window states and two fixed monitors. The
 * tests check each query's JSON shape, how monitors are described and looked up by point, that
 * toggles reach the inspector with the right label, and the wording of refusals for unknown
 * windows and badly typed arguments.
 */
#include "core/window_commands.h"

#include <gtest/gtest.h>

#include "page_calls.h"

namespace quorvia::host {
namespace {

namespace json = boost::json;

// A platform with two monitors, side by side, and windows in fixed states.
class FixedWindows : public WindowInspector {
 public:
  // All labels get the same sizes. Only title and maximized depend on the label, so the rows that
  // pass a label prove it reaches the inspector.
  WindowState state(const std::string& label) const override {
    WindowState state;
    state.title = label == "main" ? "Quorvia" : "Meeting";
    state.inner_size = {3200, 1800};
    state.outer_size = {3200, 1860};
    state.webview_position = {0, 60};
    state.webview_size = {3200, 1740};
    state.scale_factor = 2;
    state.theme = "dark";
    state.maximized = label == "meeting-1";
    state.visible = true;
    return state;
  }
  // DP-1 sits at the origin with scale 2 and a work area 60 px shorter than its size. HDMI-1
  // starts at x=3840 and is 1920 wide, so a point at x=4000 falls on it and x=-5 falls on neither.
  std::vector<MonitorInfo> monitors() const override {
    return {{"DP-1", {0, 0}, {3840, 2160}, {0, 0}, {3840, 2100}, 2},
            {"HDMI-1", {3840, 0}, {1920, 1080}, {3840, 0}, {1920, 1080}, 1}};
  }
  std::optional<MonitorInfo> current_monitor(const std::string&) const override {
    // This ignores the window and returns the second monitor, so current_monitor must report
    // HDMI-1 rather than the primary.
    return monitors()[1];
  }
  PixelPoint cursor_position(const std::string&) const override { return {12, 34}; }
  void toggle_maximize(const std::string& label) override {
    toggled.push_back("maximize " + label);
  }
  void toggle_devtools(const std::string& label) override {
    toggled.push_back("devtools " + label);
  }

  // Toggles are recorded in call order, so the test checks both the order and the target label.
  std::vector<std::string> toggled;
};

class WindowCommandsTest : public ::testing::Test, public testing::PageCalls {
 protected:
  // commands is declared after windows and inspector, so both exist when it takes them.
  // Registering in the constructor makes every command reachable through router before any test
  // body runs.
  WindowCommandsTest() : commands(windows, inspector) { commands.register_with(router); }

  testing::RecordingWindows windows;
  FixedWindows inspector;
  WindowCommands commands;
};

TEST_F(WindowCommandsTest, AnswersQueriesInThePagesShapes) {
  // Rows without a label answer for the main window, as the "Quorvia" title shows. scale_factor
  // comes back as the double 2.0, although the fake sets 2.
  const std::tuple<const char*, json::object, json::value> cases[] = {
      {"plugin:window|inner_size", {}, {{"width", 3200}, {"height", 1800}}},
      {"plugin:window|outer_size", {{"label", "main"}}, {{"width", 3200}, {"height", 1860}}},
      {"plugin:window|inner_position", {}, {{"x", 0}, {"y", 0}}},
      {"plugin:window|scale_factor", {}, 2.0},
      {"plugin:window|title", {}, "Quorvia"},
      {"plugin:window|title", {{"label", "meeting-1"}}, "Meeting"},
      {"plugin:window|theme", {}, "dark"},
      {"plugin:window|is_maximized", {}, false},
      {"plugin:window|is_maximized", {{"label", "meeting-1"}}, true},
      {"plugin:window|is_visible", {}, true},
      {"plugin:window|is_closable", {}, true},
      {"plugin:window|cursor_position", {}, {{"x", 12}, {"y", 34}}},
      {"plugin:webview|webview_position", {}, {{"x", 0}, {"y", 60}}},
      {"plugin:webview|webview_size", {}, {{"width", 3200}, {"height", 1740}}},
  };
  for (const auto& [command, args, expected] : cases) {
    // The serialized arguments tell apart rows that share a command but differ in label.
    EXPECT_EQ(call(command, args), expected) << command << " " << json::serialize(args);
  }
}

TEST_F(WindowCommandsTest, DescribesMonitors) {
  const json::value primary = call("plugin:window|primary_monitor");
  // The expected monitor object nests position and size inside workArea and gives scaleFactor as a
  // double.
  EXPECT_EQ(primary, json::parse(R"({"name":"DP-1","position":{"x":0,"y":0},
      "size":{"width":3840,"height":2160},
      "workArea":{"position":{"x":0,"y":0},"size":{"width":3840,"height":2100}},
      "scaleFactor":2.0})"));
  EXPECT_EQ(call("plugin:window|available_monitors").as_array().size(), 2u);
  EXPECT_EQ(call("plugin:window|current_monitor").at("name"), json::value("HDMI-1"));
  EXPECT_EQ(call("plugin:window|monitor_from_point", {{"x", 4000}, {"y", 10}}).at("name"),
            json::value("HDMI-1"));
  // A point outside every monitor gives JSON null rather than an error.
  EXPECT_EQ(call("plugin:window|monitor_from_point", {{"x", -5}, {"y", 10}}), json::value(nullptr));
}

TEST_F(WindowCommandsTest, TogglesAndRefusals) {
  call("plugin:window|internal_toggle_maximize", {{"label", "meeting-1"}});
  call("plugin:webview|internal_toggle_devtools");
  // The devtools call passed no label, so its toggle lands on main.
  EXPECT_EQ(inspector.toggled, (std::vector<std::string>{"maximize meeting-1", "devtools main"}));

  EXPECT_EQ(error("plugin:window|inner_size", {{"label", "gone"}}), "no window labelled \"gone\"");
  // A numeric label is refused, and the message names null as the other accepted form.
  EXPECT_EQ(error("plugin:window|title", {{"label", 3}}),
            "argument \"label\" must be a string or null");
  // A string x with y left out draws the same combined message for both coordinates.
  EXPECT_EQ(error("plugin:window|monitor_from_point", {{"x", "1"}}),
            "arguments \"x\" and \"y\" must be numbers");
}

}  // namespace
}  // namespace quorvia::host
