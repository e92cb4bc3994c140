#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/command_router.h"
#include "core/images.h"
#include "core/menus.h"
#include "core/resources.h"
#include "core/window_shell.h"

namespace quorvia::host {

// A point in a window, as a page gives it for a context menu.
struct MenuPosition {
  double x = 0;
  double y = 0;
  bool physical = false;  // device pixels rather than logical ones
};

// How a platform shows menus. Every method runs on the UI thread.
class MenuPresenter {
 public:
  virtual ~MenuPresenter() = default;
  // Shows menu as a context menu in the window, at the point or else at the pointer.
  virtual void popup(const std::string& window_label, const std::shared_ptr<MenuEntry>& menu,
                     std::optional<MenuPosition> at) = 0;
  // Shows menu as the window's menu bar; nullptr takes the bar away.
  virtual void set_menu_bar(const std::string& window_label,
                            const std::shared_ptr<MenuEntry>& menu) = 0;
  // Something in a menu changed; whatever is shown must show the change.
  virtual void refresh() = 0;
};

// "plugin:menu|..." with the pages' argument names. Pages hold menus and items as resource ids;
// an item made with a channel ({handler}) gets its id on that channel when the user picks it.
//   new {kind, options?, handler?} -> [rid, id]; create_default -> [rid, id]
//   append / prepend {rid, kind, items}; insert {rid, kind, items, position}
//   remove {rid, kind, item: [rid, kind]}; remove_at {rid, kind, position} -> [rid, id, kind]?
//   items {rid, kind} -> [[rid, id, kind]]; get {rid, kind, id} -> [rid, id, kind]?
//   popup {rid, kind, window?, at?}; set_as_app_menu {rid}, set_as_window_menu {rid, window?}
//       -> the menu shown before as [rid, id], or null
//   text / set_text, is_enabled / set_enabled, is_checked / set_checked, set_accelerator,
//   set_icon {rid, kind?, icon: image id, bytes or null}
//   set_as_help_menu_for_nsapp, set_as_windows_menu_for_nsapp: macOS only, nothing on Linux
class MenuCommands {
 public:
  MenuCommands(WindowShell& shell, ResourceTable& resources, const ImageCommands& images,
               MenuPresenter& presenter, std::string product_name, std::string version);

  // Adds the handlers to the router. This object must outlive the router.
  void register_with(CommandRouter& router);

  // The user picked item in a shown menu: a check item flips, and the page that made the item
  // hears of it on its channel.
  void activate(MenuEntry& item);

  // Forgets the menu bar of a closed window.
  void window_closed(const std::string& label);

 private:
  std::shared_ptr<MenuEntry> entry_arg(const boost::json::object& args,
                                       const CommandContext& context) const;
  std::shared_ptr<MenuEntry> create(MenuKind kind, const boost::json::object& options,
                                    std::optional<std::uint64_t> channel,
                                    const CommandContext& context);
  std::shared_ptr<MenuEntry> item_arg(const boost::json::value& item,
                                      const CommandContext& context);
  void insert_items(const boost::json::object& args, const CommandContext& context,
                    std::optional<std::size_t> position);
  boost::json::value describe(const std::shared_ptr<MenuEntry>& entry,
                              const CommandContext& context, bool with_kind);
  std::shared_ptr<MenuEntry> show_as_menu_bar(const std::string& window_label,
                                              const std::shared_ptr<MenuEntry>& menu);

  WindowShell& shell_;
  ResourceTable& resources_;
  const ImageCommands& images_;
  MenuPresenter& presenter_;
  std::string product_name_;
  std::string version_;
  std::map<std::string, std::shared_ptr<MenuEntry>, std::less<>> menu_bars_;
  std::shared_ptr<MenuEntry> app_menu_;
  std::uint64_t next_id_ = 1;
};

}  // namespace quorvia::host
