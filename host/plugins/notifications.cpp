#include "plugins/notifications.h"

#include <gio/gio.h>

#include <stdexcept>

namespace quorvia::host {
namespace {

// Bounds what one page can put on the desktop.
constexpr std::size_t kMaxTitle = 256;
constexpr std::size_t kMaxBody = 4096;

std::string text_option(const boost::json::object& options, std::string_view key,
                        std::size_t limit) {
  const boost::json::value* value = options.if_contains(key);
  if (!value || !value->is_string()) return {};
  std::string text(value->get_string());
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace

void show_desktop_notification(const DesktopNotification& notification) {
  GApplication* app = g_application_get_default();
  if (!app) throw std::runtime_error("no application to send notifications from");
  GNotification* desktop = g_notification_new(notification.title.c_str());
  if (!notification.body.empty()) g_notification_set_body(desktop, notification.body.c_str());
  g_application_send_notification(app, nullptr, desktop);
  g_object_unref(desktop);
}

void NotificationService::register_with(CommandRouter& router) {
  router.add(
      "plugin:notification|notify", [this](const boost::json::object& args, const CommandContext&) {
        const boost::json::value* options = args.if_contains("options");
        if (!options || !options->is_object()) {
          throw CommandError("argument \"options\" must be an object");
        }
        DesktopNotification notification{text_option(options->get_object(), "title", kMaxTitle),
                                         text_option(options->get_object(), "body", kMaxBody)};
        if (notification.title.empty()) throw CommandError("a notification needs a title");
        show_(notification);
        return boost::json::value(nullptr);
      });
  router.add(
      "plugin:notification|is_permission_granted",
      [](const boost::json::object&, const CommandContext&) { return boost::json::value(true); });
  for (const char* command :
       {"plugin:notification|request_permission", "plugin:notification|permission_state"}) {
    router.add(command, [](const boost::json::object&, const CommandContext&) {
      return boost::json::value("granted");
    });
  }
}

}  // namespace quorvia::host
