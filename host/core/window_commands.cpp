/*
 * Answers page queries about windows, web views and monitors as JSON. Each handler turns the
 * optional "label" argument into a window label, falling back to the caller's window. It checks
 * that label against the shell's open windows or web views, asks the inspector, and shapes the
 * result with size_json, point_json or monitor_json. Most window queries go through one wrapper
 * that reads a single WindowState field. Web-view queries first map a web-view label to the window
 * that holds it, because the inspector is keyed by window.
 */
#include "core/window_commands.h"

#include <algorithm>
#include <functional>

#include "core/command_args.h"

namespace quorvia::host {
namespace {

using boost::json::object;
using boost::json::value;

value size_json(PixelSize size) { return object{{"width", size.width}, {"height", size.height}}; }
value point_json(PixelPoint point) { return object{{"x", point.x}, {"y", point.y}}; }

// The right and bottom edges are excluded, so a boundary point belongs to one monitor only. With a
// monitor 1920 wide at x 0 and another at x 1920, the point x = 1920 falls in the second.
bool contains(const MonitorInfo& monitor, double x, double y) {
  return x >= monitor.position.x && y >= monitor.position.y &&
         x < monitor.position.x + monitor.size.width &&
         y < monitor.position.y + monitor.size.height;
}

}  // namespace

value monitor_json(const MonitorInfo& monitor) {
  return object{
      {"name", monitor.name},
      {"position", point_json(monitor.position)},
      {"size", size_json(monitor.size)},
      {"workArea", object{{"position", point_json(monitor.work_position)},
                          {"size", size_json(monitor.work_size)}}},
      {"scaleFactor", monitor.scale_factor},
  };
}

WindowCommands::WindowCommands(const WindowShell& shell, WindowInspector& inspector)
    : shell_(shell), inspector_(inspector) {}

// Every label is checked against window_labels before it reaches the inspector, including the
// caller's own label, because the inspector may only be called with an open window's label.
std::string WindowCommands::window_arg(const object& args, const CommandContext& context) const {
  std::string label =
      optional_string_arg(args, "label").value_or(std::string(context.window_label));
  const std::vector<std::string> labels = shell_.window_labels();
  if (std::ranges::find(labels, label) == labels.end()) {
    throw CommandError("no window labelled \"" + label + "\"");
  }
  return label;
}

std::string WindowCommands::webview_window_arg(const object& args,
                                               const CommandContext& context) const {
  // Only an explicit label is read as a web-view label. Without one, the caller's label is
  // validated as a window and used directly.
  const std::optional<std::string> label = optional_string_arg(args, "label");
  if (!label) return window_arg(args, context);
  for (const WebViewEntry& webview : shell_.webviews()) {
    // Returns the holding window's label, not the web view's own label. For a web view created
    // with its window, the two labels are the same.
    if (webview.label == *label) return webview.window_label;
  }
  throw CommandError("no web view labelled \"" + *label + "\"");
}

void WindowCommands::register_with(CommandRouter& router) {
  // Queries that read one field of the window's state.
  const auto add_query = [&](const std::string& command,
                             std::function<value(const WindowState&)> answer) {
    // Each handler keeps its own copy of answer. add_query captures router by reference and is
    // only used within this call.
    router.add(command, [this, answer = std::move(answer)](const object& args,
                                                           const CommandContext& context) {
      // window_arg can throw CommandError before the inspector is asked anything.
      return answer(inspector_.state(window_arg(args, context)));
    });
  };
  add_query("plugin:window|inner_size",
            [](const WindowState& s) { return size_json(s.inner_size); });
  add_query("plugin:window|outer_size",
            [](const WindowState& s) { return size_json(s.outer_size); });
  add_query("plugin:window|inner_position",
            [](const WindowState& s) { return point_json(s.inner_position); });
  add_query("plugin:window|outer_position",
            [](const WindowState& s) { return point_json(s.outer_position); });
  add_query("plugin:window|scale_factor",
            [](const WindowState& s) { return value(s.scale_factor); });
  add_query("plugin:window|title", [](const WindowState& s) { return value(s.title); });
  add_query("plugin:window|theme",
            [](const WindowState& s) { return s.theme ? value(*s.theme) : value(nullptr); });
  // Web views are named by their own labels, which differ from their windows' for those a page
  // added to a window.
  router.add(
      "plugin:webview|webview_position", [this](const object& args, const CommandContext& context) {
        return point_json(inspector_.state(webview_window_arg(args, context)).webview_position);
      });
  router.add("plugin:webview|webview_size",
             [this](const object& args, const CommandContext& context) {
               return size_json(inspector_.state(webview_window_arg(args, context)).webview_size);
             });

  // Member pointers let one loop register twelve boolean queries. Each is named "plugin:window|"
  // plus the key and reads the matching field.
  const std::pair<const char*, bool WindowState::*> flags[] = {
      {"is_always_on_top", &WindowState::always_on_top},
      {"is_closable", &WindowState::closable},
      {"is_decorated", &WindowState::decorated},
      {"is_enabled", &WindowState::enabled},
      {"is_focused", &WindowState::focused},
      {"is_fullscreen", &WindowState::fullscreen},
      {"is_maximizable", &WindowState::maximizable},
      {"is_maximized", &WindowState::maximized},
      {"is_minimizable", &WindowState::minimizable},
      {"is_minimized", &WindowState::minimized},
      {"is_resizable", &WindowState::resizable},
      {"is_visible", &WindowState::visible},
  };
  for (const auto& [name, flag] : flags) {
    add_query(std::string("plugin:window|") + name,
              [flag = flag](const WindowState& s) { return value(s.*flag); });
  }

  router.add("plugin:window|available_monitors", [this](const object&, const CommandContext&) {
    boost::json::array monitors;
    for (const MonitorInfo& monitor : inspector_.monitors())
      monitors.push_back(monitor_json(monitor));
    return value(std::move(monitors));
  });
  router.add("plugin:window|primary_monitor", [this](const object&, const CommandContext&) {
    // Relies on the inspector listing the primary monitor first; an empty list answers null.
    const std::vector<MonitorInfo> monitors = inspector_.monitors();
    return monitors.empty() ? value(nullptr) : monitor_json(monitors.front());
  });
  router.add("plugin:window|current_monitor",
             [this](const object& args, const CommandContext& context) {
               const auto monitor = inspector_.current_monitor(window_arg(args, context));
               return monitor ? monitor_json(*monitor) : value(nullptr);
             });
  router.add("plugin:window|monitor_from_point", [this](const object& args, const CommandContext&) {
    // Takes no label, so no window is checked. x and y may be integer or floating JSON numbers and
    // are converted to double before the test.
    const value* x = args.if_contains("x");
    const value* y = args.if_contains("y");
    if (!x || !y || !x->is_number() || !y->is_number()) {
      throw CommandError("arguments \"x\" and \"y\" must be numbers");
    }
    // The first containing monitor in the inspector's order wins; a point on no monitor answers
    // null.
    for (const MonitorInfo& monitor : inspector_.monitors()) {
      if (contains(monitor, x->to_number<double>(), y->to_number<double>())) {
        return monitor_json(monitor);
      }
    }
    return value(nullptr);
  });
  router.add("plugin:window|cursor_position",
             [this](const object& args, const CommandContext& context) {
               // The position is relative to the window's screen origin, as the inspector reports
               // it.
               return point_json(inspector_.cursor_position(window_arg(args, context)));
             });
  router.add("plugin:window|internal_toggle_maximize",
             [this](const object& args, const CommandContext& context) {
               inspector_.toggle_maximize(window_arg(args, context));
               return value(nullptr);
             });
  router.add("plugin:webview|internal_toggle_devtools",
             [this](const object& args, const CommandContext& context) {
               // Devtools are toggled on the window that holds the named web view.
               inspector_.toggle_devtools(webview_window_arg(args, context));
               return value(nullptr);
             });
}

}  // namespace quorvia::host
