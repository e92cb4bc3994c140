/*
 * Builds every command set pages can call from one `PagePlatform` and registers them all on a
 * router. Members are constructed in their declaration order, which places `events_` before
 * `shell_commands_` and `resources_` before `images_` and `menus_`. The later members receive
 * references to the earlier ones. `window_closed` fans a closed window's label out to each set
 * that keeps state per window.
 */
#include "plugins/page_commands.h"

namespace quorvia::host {

PageCommands::PageCommands(const HostConfig& config, const PagePlatform& platform,
                           CommandRouter& router)
    : updater_commands_(platform.updater),
      launcher_(platform.launcher_open),
      opener_(platform.opener_open),
      notifications_(platform.show_notification),
      path_commands_(platform.directories, config.identifier),
      shell_commands_(platform.windows, events_, config),
      window_commands_(platform.windows, platform.inspector),
      images_(resources_, platform.image_decoder),
      menus_(platform.windows, resources_, images_, platform.menu_presenter, config.product_name,
             config.version.to_string()) {
  // Plugins first, in the order they initialise, then the shell's own command families.
  updater_commands_.register_with(router);
  launcher_.register_with(router);
  opener_.register_with(router);
  notifications_.register_with(router);
  path_commands_.register_with(router);
  shell_commands_.register_with(router);
  window_commands_.register_with(router);
  resources_.register_with(router);
  images_.register_with(router);
  menus_.register_with(router);
}

// Each of the three sets drops whatever it holds for this label.
void PageCommands::window_closed(const std::string& label) {
  shell_commands_.window_closed(label);
  menus_.window_closed(label);
  resources_.close_window(label);
}

}  // namespace quorvia::host
