#pragma once

#include <string>
#include <vector>

#include "core/command_router.h"
#include "core/events.h"
#include "core/host_config.h"
#include "core/window_shell.h"

namespace quorvia::host {

// The global through which pages reach the host; the only one the host adds.
inline constexpr const char* kInternalsObject = "__QUORVIA_INTERNALS__";

// Events a window created at a page's request reports to that page.
inline constexpr const char* kWindowCreatedEvent = "window-created";
inline constexpr const char* kWindowErrorEvent = "window-error";
// And those of a web view a page added to a window.
inline constexpr const char* kWebviewCreatedEvent = "webview-created";
inline constexpr const char* kWebviewErrorEvent = "webview-error";

// The shell's own command families, on top of any WindowShell:
//   "plugin:window|get_all_windows" -> window labels; "plugin:webview|get_all_webviews" -> web
//       view labels
//   "plugin:webview|create_webview_window" {options: {label, url, title, focus, visible,
//       width, height}} -> null; the caller's window gets "window-created" or "window-error"
//   "plugin:window|create" {options: {label, title, focus, visible, width, height}} -> null: a
//       window without a web view; the same events
//   "plugin:webview|create_webview" {windowLabel, options: {label, url, focus}} -> null: a web
//       view in that window, which must hold none yet; the caller's window gets
//       "webview-created" or "webview-error" with {label, windowLabel}; a failed creation
//       both sends the error event and rejects the call
//   "plugin:event|listen" {event, handler} -> listener id; "plugin:event|unlisten" {eventId}
//   "plugin:event|emit" {event, payload}; "plugin:event|emit_to" {target, event, payload}
//   "plugin:app|name", "plugin:app|version", "plugin:app|identifier", "plugin:app|shell_version"
//   "plugin:app|bundle_type" -> null: this host is not installed from a bundle it knows
//   "plugin:app|register_listener" {event, handler}, "plugin:app|remove_listener"
//       {event, channelId}: app events (such as a mobile back button) that never fire here
// All of them touch windows, so the shell must invoke them on its UI thread.
class ShellCommands {
 public:
  ShellCommands(WindowShell& shell, EventHub& events, const HostConfig& config);

  // Adds the handlers to the router. This object must outlive the router.
  void register_with(CommandRouter& router);

  // Calls the page callbacks of every listener of event (in target's window only, if given).
  void emit(const std::string& event, const boost::json::value& payload,
            const std::string* target = nullptr);

  // Forgets a closed window's listeners.
  void window_closed(const std::string& label);

 private:
  enum class WithWebView { no, yes };
  boost::json::value create_window(const boost::json::object& args, const CommandContext& context,
                                   WithWebView with_webview);
  boost::json::value create_webview(const boost::json::object& args, const CommandContext& context);

  WindowShell& shell_;
  EventHub& events_;
  const HostConfig& config_;

  struct AppListener {
    std::string window_label;
    std::string event;
    std::uint64_t channel = 0;
  };
  std::vector<AppListener> app_listeners_;
};

// Window labels pages may choose: letters, digits, "-", "_", "/" and ":".
bool valid_window_label(std::string_view label);

// The address a page asked a new window to open, made absolute against the page's origin and
// limited to web addresses and the app scheme. Throws CommandError otherwise.
std::string resolve_window_url(std::string_view url, const Origin& page_origin,
                               std::string_view app_scheme);

}  // namespace quorvia::host
