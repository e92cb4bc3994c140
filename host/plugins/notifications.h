#pragma once

#include <functional>
#include <string>

#include "core/command_router.h"

namespace quorvia::host {

struct DesktopNotification {
  std::string title;
  std::string body;
};

// Shows a notification on the desktop; throws std::runtime_error when it cannot.
using ShowNotification = std::function<void(const DesktopNotification&)>;

// The real one: GNotification on the running GApplication (the desktop's notification service).
void show_desktop_notification(const DesktopNotification& notification);

// The notification commands pages use through the Web Notifications shim:
//   "plugin:notification|notify", "plugin:notification|show" {options: {title, body}}
//   "plugin:notification|batch" {notifications: [{title, body}, ...]}: all or, when one is
//       malformed, none
//   "plugin:notification|is_permission_granted" -> true
//   "plugin:notification|request_permission", "plugin:notification|permission_state",
//   "plugin:notification|check_permissions" -> "granted"
// The desktop decides per application whether notifications show, so the host grants them.
// Notifications show at once: none is ever pending, so "get_pending" answers [] and "cancel"
// {notifications: [ids]} has nothing to cancel. "register_listener" {event, handler} and
// "register_action_types" {types} are accepted, but desktop notifications here carry no
// actions, so neither ever fires. "list_channels" answers []; the other commands of channels
// (an Android notion) and of shown notifications (the desktop does not report which are still
// shown: "get_active", "remove_active") reject the call saying so.
class NotificationService {
 public:
  explicit NotificationService(ShowNotification show) : show_(std::move(show)) {}
  void register_with(CommandRouter& router);

 private:
  ShowNotification show_;
};

}  // namespace quorvia::host
