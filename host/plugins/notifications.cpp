/*
 * Turns the pages' notification commands into desktop notifications through the `ShowNotification`
 * function the service is built with. Each showing command validates page JSON with `options_arg`
 * and `notification_of`, which truncate and check title and body, before anything reaches `show_`.
 * The remaining commands answer constants, only validate their arguments, or reject the call.
 * `show_desktop_notification` is the desktop implementation, and it needs a default `GApplication`
 * to be registered.
 */
#include "plugins/notifications.h"

#include <gio/gio.h>

#include <stdexcept>
#include <vector>

#include "core/command_args.h"
#include "gtk/gobject_ptr.h"

namespace quorvia::host {
namespace {

// Bounds what one page can put on the desktop.
constexpr std::size_t kMaxTitle = 256;
constexpr std::size_t kMaxBody = 4096;

// Returns empty for a missing or non-string value, so a title given as a number ends up as the
// "needs a title" error. A 300-byte title keeps its first 256 bytes.
std::string text_option(const boost::json::object& options, std::string_view key,
                        std::size_t limit) {
  const boost::json::value* value = options.if_contains(key);
  if (!value || !value->is_string()) return {};
  std::string text(value->get_string());
  if (text.size() > limit) text.resize(limit);
  return text;
}

// The notification a page described, or CommandError saying what is wrong with it.
DesktopNotification notification_of(const boost::json::value& options) {
  // Batch entries arrive here without passing through `options_arg`, so the object check is
  // repeated.
  if (!options.is_object()) throw CommandError("a notification's options must be an object");
  DesktopNotification notification{text_option(options.get_object(), "title", kMaxTitle),
                                   text_option(options.get_object(), "body", kMaxBody)};
  if (notification.title.empty()) throw CommandError("a notification needs a title");
  return notification;
}

const boost::json::value& options_arg(const boost::json::object& args) {
  const boost::json::value* options = args.if_contains("options");
  if (!options || !options->is_object()) {
    throw CommandError("argument \"options\" must be an object");
  }
  return *options;
}

}  // namespace

void show_desktop_notification(const DesktopNotification& notification) {
  // Sent without an id, so each call posts a new notification rather than replacing an earlier
  // one.
  GApplication* app = g_application_get_default();
  if (!app) throw std::runtime_error("no application to send notifications from");
  const GObjectPtr<GNotification> desktop = adopt(g_notification_new(notification.title.c_str()));
  if (!notification.body.empty()) {
    g_notification_set_body(desktop.get(), notification.body.c_str());
  }
  g_application_send_notification(app, nullptr, desktop.get());
}

void NotificationService::register_with(CommandRouter& router) {
  // Both names share one handler, and it answers null once the notification has been handed to
  // `show_`.
  for (const char* command : {"plugin:notification|notify", "plugin:notification|show"}) {
    router.add(command, [this](const boost::json::object& args, const CommandContext&) {
      show_(notification_of(options_arg(args)));
      return boost::json::value(nullptr);
    });
  }
  router.add("plugin:notification|batch",
             [this](const boost::json::object& args, const CommandContext&) {
               // Every entry is parsed before any is shown, so one malformed entry throws before
               // anything appears.
               std::vector<DesktopNotification> batch;
               for (const boost::json::value& options : array_arg(args, "notifications")) {
                 batch.push_back(notification_of(options));
               }
               for (const DesktopNotification& notification : batch) show_(notification);
               return boost::json::value(nullptr);
             });
  // Constant answer, because the desktop decides per application whether notifications show.
  router.add(
      "plugin:notification|is_permission_granted",
      [](const boost::json::object&, const CommandContext&) { return boost::json::value(true); });
  for (const char* command :
       {"plugin:notification|request_permission", "plugin:notification|permission_state",
        "plugin:notification|check_permissions"}) {
    router.add(command, [](const boost::json::object&, const CommandContext&) {
      return boost::json::value("granted");
    });
  }

  router.add("plugin:notification|get_pending",
             [](const boost::json::object&, const CommandContext&) {
               return boost::json::value(boost::json::array());
             });
  router.add("plugin:notification|cancel",
             [](const boost::json::object& args, const CommandContext&) {
               // Only the ids' types are checked. Nothing is ever pending, so nothing is
               // cancelled.
               for (const boost::json::value& id : array_arg(args, "notifications")) {
                 if (!id.is_number())
                   throw CommandError("argument \"notifications\" must list numbers");
               }
               return boost::json::value(nullptr);
             });
  router.add("plugin:notification|register_listener",
             [](const boost::json::object& args, const CommandContext&) {
               // Both arguments are validated, but no listener is stored.
               string_arg(args, "event");
               if (!channel_arg(args, "handler")) {
                 throw CommandError("argument \"handler\" must be a channel");
               }
               return boost::json::value(nullptr);
             });
  router.add("plugin:notification|register_action_types",
             [](const boost::json::object& args, const CommandContext&) {
               // Validates that `types` is present as an array and discards it.
               array_arg(args, "types");
               return boost::json::value(nullptr);
             });
  router.add("plugin:notification|list_channels",
             [](const boost::json::object&, const CommandContext&) {
               return boost::json::value(boost::json::array());
             });
  for (const char* command :
       {"plugin:notification|create_channel", "plugin:notification|delete_channel"}) {
    // These handlers always throw, so the page gets a rejected call instead of a silent success.
    router.add(command,
               [](const boost::json::object&, const CommandContext&) -> boost::json::value {
                 throw CommandError("notification channels exist only on Android");
               });
  }
  for (const char* command :
       {"plugin:notification|get_active", "plugin:notification|remove_active"}) {
    router.add(
        command, [](const boost::json::object&, const CommandContext&) -> boost::json::value {
          throw CommandError("the desktop does not tell which notifications are still shown");
        });
  }
}

}  // namespace quorvia::host
