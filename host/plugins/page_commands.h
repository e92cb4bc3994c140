#pragma once

#include <string>

#include "core/command_router.h"
#include "core/events.h"
#include "core/host_config.h"
#include "core/images.h"
#include "core/menu_commands.h"
#include "core/path_commands.h"
#include "core/resources.h"
#include "core/shell_commands.h"
#include "core/updater.h"
#include "core/updater_commands.h"
#include "core/window_commands.h"
#include "plugins/notifications.h"
#include "plugins/process_launcher.h"
#include "plugins/url_opener.h"

namespace quorvia::host {

// The desktop's side of the page commands. Every reference must outlive the PageCommands.
struct PagePlatform {
  WindowShell& windows;
  WindowInspector& inspector;
  MenuPresenter& menu_presenter;
  const ImageDecoder& image_decoder;
  const Updater& updater;
  UserDirectories directories;
  // Hand addresses to the system's handlers (browser, mail, phone): the process launcher's
  // "open", and the URL opener's "open_url", which is also where navigations away go.
  SystemOpen launcher_open;
  SystemOpen opener_open;
  ShowNotification show_notification;
};

// Every command set pages can call, built from the platform and registered on the router in the
// host's order. The one place main.cpp and the tests get their commands from, so a test runs
// what the host runs.
class PageCommands {
 public:
  PageCommands(const HostConfig& config, const PagePlatform& platform, CommandRouter& router);
  PageCommands(const PageCommands&) = delete;
  PageCommands& operator=(const PageCommands&) = delete;

  // What the command sets keep for a window goes with it.
  void window_closed(const std::string& label);
  // Runs the handler of a menu item the user chose.
  void menu_item_chosen(MenuEntry& item) { menus_.activate(item); }

 private:
  UpdaterCommands updater_commands_;
  ProcessLauncher launcher_;
  UrlOpener opener_;
  NotificationService notifications_;
  PathCommands path_commands_;
  EventHub events_;
  ShellCommands shell_commands_;
  WindowCommands window_commands_;
  ResourceTable resources_;
  ImageCommands images_;
  MenuCommands menus_;
};

}  // namespace quorvia::host
