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
//   "plugin:notification|notify" {options: {title, body}}
//   "plugin:notification|is_permission_granted" -> true
//   "plugin:notification|request_permission", "plugin:notification|permission_state" -> "granted"
// The desktop decides per application whether notifications show, so the host grants them.
class NotificationService {
 public:
  explicit NotificationService(ShowNotification show) : show_(std::move(show)) {}
  void register_with(CommandRouter& router);

 private:
  ShowNotification show_;
};

}  // namespace quorvia::host
