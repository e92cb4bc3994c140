/*
 * Implements the host's built-in window, web view, event and app commands as router handlers.
 * register_with binds each command name to a lambda capturing this object, so handlers read the
 * shell, event hub and config the constructor stored. Window and web view creation read an options
 * object, validate label and address, ask the WindowShell to create it, and report success or
 * failure to the calling window as an event through emit, which runs a callback script in each
 * listening window. app_listeners_ records app-event listeners per window, and window_closed drops
 * them together with the hub's listeners for that window.
 */
#include "core/shell_commands.h"

#include <algorithm>
#include <stdexcept>

#include "core/command_args.h"

namespace quorvia::host {
namespace {

// Returns a reference into args, so the result lives only as long as args.
const boost::json::object& options_of(const boost::json::object& args) {
  // Pages send {options: {...}}; a flat object is accepted too.
  const boost::json::value* options = args.if_contains("options");
  if (options && options->is_object()) return options->get_object();
  return args;
}

bool bool_option(const boost::json::object& args, std::string_view key, bool fallback) {
  const boost::json::value* value = args.if_contains(key);
  return value && value->is_bool() ? value->get_bool() : fallback;
}

int size_arg(const boost::json::object& args, std::string_view key, int fallback) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || !value->is_number()) return fallback;
  // The value is clamped, then truncated: 50 becomes 100, 10000 becomes 8192, and 640.7 becomes
  // 640.
  const double number = value->to_number<double>();
  // Keeps a page from asking for a zero-sized or absurdly large window.
  return static_cast<int>(std::clamp(number, 100.0, 8192.0));
}

std::uint64_t id_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  // Unlike the size options, a missing or non-numeric id is an error, not a fallback.
  if (!value || !value->is_number()) {
    throw CommandError("argument \"" + std::string(key) + "\" must be a number");
  }
  try {
    // When the conversion to an unsigned 64-bit integer throws, the error is reported as needing a
    // whole number.
    return value->to_number<std::uint64_t>();
  } catch (const std::exception&) {
    throw CommandError("argument \"" + std::string(key) + "\" must be a whole number");
  }
}

std::string event_arg(const boost::json::object& args) {
  std::string event = string_arg(args, "event");
  // The name must pass EventHub::valid_event_name before it reaches listen or emit.
  if (!EventHub::valid_event_name(event))
    throw CommandError("invalid event name \"" + event + "\"");
  return event;
}

boost::json::value window_labels_of(const WindowShell& shell) {
  boost::json::array labels;
  for (const std::string& label : shell.window_labels()) labels.emplace_back(label);
  return labels;
}

boost::json::value webview_labels_of(const WindowShell& shell) {
  boost::json::array labels;
  for (const WebViewEntry& webview : shell.webviews()) labels.emplace_back(webview.label);
  return labels;
}

std::string label_option(const boost::json::object& options) {
  const boost::json::value* label = options.if_contains("label");
  // A missing or non-string label becomes empty, which valid_window_label later refuses.
  return label && label->is_string() ? std::string(label->get_string()) : "";
}

}  // namespace

bool valid_window_label(std::string_view label) {
  // Empty labels and labels over 128 characters are refused; then each byte must be an ASCII
  // letter, digit or one of - _ / :, so "main/settings" passes and "my window" does not.
  if (label.empty() || label.size() > 128) return false;
  return std::all_of(label.begin(), label.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '/' || c == ':';
  });
}

std::string resolve_window_url(std::string_view url, const Origin& page_origin,
                               std::string_view app_scheme) {
  for (unsigned char c : url) {
    // Any byte at or below space, DEL, or a backslash refuses the whole address before it is
    // parsed.
    if (c <= 0x20 || c == 0x7f || c == '\\') throw CommandError("invalid window address");
  }
  std::string absolute;
  // Only a single leading slash means a path on the page's own origin: "/help" becomes the page
  // origin's text followed by "/help", while "//host/x" is handed to from_url as given.
  if (url.starts_with('/') && !url.starts_with("//")) {
    absolute = page_origin.to_string() + std::string(url);
  } else {
    absolute = std::string(url);
  }
  const std::optional<Origin> origin = Origin::from_url(absolute);
  // The scheme check applies to the final absolute address, so a relative path inherits the page
  // origin's scheme and passes only if that scheme is allowed.
  if (!origin ||
      (origin->scheme != "https" && origin->scheme != "http" && origin->scheme != app_scheme)) {
    throw CommandError("a window may only open web or app addresses, not \"" + std::string(url) +
                       "\"");
  }
  return absolute;
}

ShellCommands::ShellCommands(WindowShell& shell, EventHub& events, const HostConfig& config)
    : shell_(shell), events_(events), config_(config) {}

void ShellCommands::register_with(CommandRouter& router) {
  // The listing commands ignore their arguments and return JSON arrays of labels in the order the
  // shell reports them.
  router.add("plugin:window|get_all_windows",
             [this](const boost::json::object&, const CommandContext&) {
               return window_labels_of(shell_);
             });
  router.add("plugin:webview|get_all_webviews",
             [this](const boost::json::object&, const CommandContext&) {
               return webview_labels_of(shell_);
             });
  router.add("plugin:webview|create_webview_window",
             [this](const boost::json::object& args, const CommandContext& context) {
               return create_window(args, context, WithWebView::yes);
             });
  router.add("plugin:window|create",
             [this](const boost::json::object& args, const CommandContext& context) {
               return create_window(args, context, WithWebView::no);
             });
  router.add("plugin:webview|create_webview",
             [this](const boost::json::object& args, const CommandContext& context) {
               return create_webview(args, context);
             });

  router.add("plugin:event|listen",
             [this](const boost::json::object& args, const CommandContext& context) {
               // Listeners are keyed by the calling window's label, which unlisten and
               // window_closed also use to find them; the returned id is what the page later
               // passes as eventId.
               const std::uint64_t id = events_.listen(std::string(context.window_label),
                                                       event_arg(args), id_arg(args, "handler"));
               return boost::json::value(id);
             });
  router.add("plugin:event|unlisten",
             [this](const boost::json::object& args, const CommandContext& context) {
               events_.unlisten(context.window_label, id_arg(args, "eventId"));
               return boost::json::value(nullptr);
             });
  // Without a target the event goes to every listener of that name; a missing payload is sent as
  // null.
  router.add("plugin:event|emit", [this](const boost::json::object& args, const CommandContext&) {
    const boost::json::value* payload = args.if_contains("payload");
    emit(event_arg(args), payload ? *payload : nullptr);
    return boost::json::value(nullptr);
  });
  router.add("plugin:event|emit_to",
             [this](const boost::json::object& args, const CommandContext&) {
               const std::string target = string_arg(args, "target");
               const boost::json::value* payload = args.if_contains("payload");
               emit(event_arg(args), payload ? *payload : nullptr, &target);
               return boost::json::value(nullptr);
             });

  router.add("plugin:app|name", [this](const boost::json::object&, const CommandContext&) {
    return boost::json::value(config_.product_name);
  });
  router.add("plugin:app|version", [this](const boost::json::object&, const CommandContext&) {
    return boost::json::value(config_.version.to_string());
  });
  router.add("plugin:app|identifier", [this](const boost::json::object&, const CommandContext&) {
    return boost::json::value(config_.identifier);
  });
  // The shell is built and versioned with the host.
  router.add("plugin:app|shell_version", [this](const boost::json::object&, const CommandContext&) {
    return boost::json::value(config_.version.to_string());
  });
  // Built from source rather than from a bundler's package, so there is no bundle type to tell.
  router.add("plugin:app|bundle_type", [](const boost::json::object&, const CommandContext&) {
    return boost::json::value(nullptr);
  });
  router.add("plugin:app|register_listener",
             [this](const boost::json::object& args, const CommandContext& context) {
               const std::string event = event_arg(args);
               // channel_arg yields no value when handler is not a channel, which is reported here
               // rather than stored.
               const std::optional<std::uint64_t> channel = channel_arg(args, "handler");
               if (!channel) throw CommandError("argument \"handler\" must be a channel");
               // Duplicate registrations are kept as separate entries; one remove_listener call
               // removes every matching entry at once.
               app_listeners_.push_back({std::string(context.window_label), event, *channel});
               return boost::json::value(nullptr);
             });
  router.add("plugin:app|remove_listener",
             [this](const boost::json::object& args, const CommandContext& context) {
               const std::string event = event_arg(args);
               const std::uint64_t channel = id_arg(args, "channelId");
               const auto removed = std::erase_if(app_listeners_, [&](const AppListener& listener) {
                 return listener.window_label == context.window_label && listener.event == event &&
                        listener.channel == channel;
               });
               // Zero removed entries, such as an unknown channel or another window's listener,
               // becomes an error for the page.
               if (removed == 0) {
                 throw CommandError("no listener " + std::to_string(channel) + " for app event \"" +
                                    event + "\" in this page");
               }
               return boost::json::value(nullptr);
             });
}

void ShellCommands::window_closed(const std::string& label) {
  // Both stores are keyed by window label, so each is purged by the closed window's label.
  events_.remove_window(label);
  std::erase_if(app_listeners_,
                [&](const AppListener& listener) { return listener.window_label == label; });
}

void ShellCommands::emit(const std::string& event, const boost::json::value& payload,
                         const std::string* target) {
  std::optional<std::string_view> only;
  if (target) only = *target;
  // Each matching listener gets its own message carrying its listener id, so the page can tell
  // which subscription fired.
  for (const EventListener& listener : events_.listeners(event, only)) {
    const boost::json::object message{{"event", event}, {"id", listener.id}, {"payload", payload}};
    // The message is serialized as JSON text into the script, so the page receives it as an object
    // literal passed to runCallback with the listener's callback number.
    shell_.run_script(listener.window_label, "window." + std::string(kInternalsObject) +
                                                 ".runCallback(" +
                                                 std::to_string(listener.callback) + ", " +
                                                 boost::json::serialize(message) + ");");
  }
}

boost::json::value ShellCommands::create_window(const boost::json::object& args,
                                                const CommandContext& context,
                                                WithWebView with_webview) {
  const boost::json::object& options = options_of(args);
  // The caller's label and the new label are read before the try block so both the error and the
  // success event can be addressed to the caller and name the label.
  const std::string caller(context.window_label);
  const std::string label = label_option(options);
  try {
    if (!valid_window_label(label)) throw CommandError("invalid window label \"" + label + "\"");
    WindowOptions window;
    window.label = label;
    if (with_webview == WithWebView::yes) {
      // Only windows with a web view need an address; a plain window ignores any url option.
      window.url =
          resolve_window_url(string_arg(options, "url"), context.page_origin, config_.app_scheme);
    }
    const boost::json::value* title = options.if_contains("title");
    window.title = title && title->is_string() ? std::string(title->get_string()) : "";
    // The WindowOptions defaults serve as fallbacks, so an absent or non-numeric size keeps the
    // default.
    window.width = size_arg(options, "width", window.width);
    window.height = size_arg(options, "height", window.height);
    window.focus = bool_option(options, "focus", true);
    window.visible = bool_option(options, "visible", true);
    shell_.create_window(window);
  } catch (const std::exception& error) {
    emit(kWindowErrorEvent, boost::json::object{{"label", label}, {"error", error.what()}},
         &caller);
    throw CommandError(error.what());
  }
  // Reached only after the shell's create_window returned without throwing.
  emit(kWindowCreatedEvent, boost::json::object{{"label", label}}, &caller);
  return nullptr;
}

boost::json::value ShellCommands::create_webview(const boost::json::object& args,
                                                 const CommandContext& context) {
  const boost::json::object& options = options_of(args);
  const std::string caller(context.window_label);
  const std::string label = label_option(options);
  // windowLabel is read from the top-level args, not from options, unlike label and url.
  const boost::json::value* window_value = args.if_contains("windowLabel");
  const std::string window_label =
      window_value && window_value->is_string() ? std::string(window_value->get_string()) : "";
  // Built once so the success and error events carry the same label and windowLabel.
  const boost::json::object identity{{"label", label}, {"windowLabel", window_label}};
  try {
    if (!valid_window_label(label)) throw CommandError("invalid web view label \"" + label + "\"");
    // An empty window label means the argument was missing, not a string, or an empty string.
    if (window_label.empty()) throw CommandError("argument \"windowLabel\" must be a string");
    WebViewOptions webview;
    webview.label = label;
    webview.url =
        resolve_window_url(string_arg(options, "url"), context.page_origin, config_.app_scheme);
    webview.focus = bool_option(options, "focus", true);
    shell_.add_webview(window_label, webview);
  } catch (const std::exception& error) {
    boost::json::object payload = identity;
    payload["error"] = error.what();
    emit(kWebviewErrorEvent, payload, &caller);
    throw CommandError(error.what());
  }
  emit(kWebviewCreatedEvent, identity, &caller);
  return nullptr;
}

}  // namespace quorvia::host
