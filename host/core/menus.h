#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/images.h"
#include "core/resources.h"

namespace quorvia::host {

// The kinds of menu objects, by the names pages use for them.
enum class MenuKind : std::uint8_t { menu, submenu, item, check, icon, predefined };
std::string_view kind_name(MenuKind kind);  // "Menu", "Submenu", "MenuItem", "Check", ...
// Throws CommandError for a name that is not a kind.
MenuKind parse_kind(std::string_view name);

// Items whose action the host itself carries out.
enum class PredefinedItem : std::uint8_t {
  separator,
  copy,
  cut,
  paste,
  select_all,
  undo,
  redo,
  minimize,
  maximize,
  fullscreen,
  hide,
  hide_others,
  show_all,
  close_window,
  quit,
  services,
  about,
};
// "Separator", "Copy", ... as pages name them; throws CommandError for another name.
PredefinedItem parse_predefined(std::string_view name);
// What the item shows when the page gives no text.
std::string_view predefined_text(PredefinedItem item);

// A keyboard shortcut such as "CmdOrCtrl+Shift+S": modifiers, then one key.
struct Accelerator {
  bool control = false;  // also "CmdOrCtrl": Control is the command key on Linux
  bool shift = false;
  bool alt = false;
  bool super = false;
  std::string key;  // "S", "F5", "Enter", "Plus", ...

  bool operator==(const Accelerator&) const = default;
};
// Throws CommandError naming the part it does not understand.
Accelerator parse_accelerator(std::string_view text);

// One menu object: a menu, a submenu, or an item of any kind. Which fields mean something
// depends on the kind; the commands refuse the others.
struct MenuEntry : Resource {
  MenuKind kind = MenuKind::item;
  std::string id;
  std::string text;
  bool enabled = true;
  bool checked = false;  // check items
  std::optional<Accelerator> accelerator;
  std::shared_ptr<const Image> icon;                      // icon items and submenus
  PredefinedItem predefined = PredefinedItem::separator;  // predefined items
  std::string about_name;                                 // the About item's metadata
  std::string about_version;
  std::vector<std::shared_ptr<MenuEntry>> items;  // menus and submenus

  // Where the item's activations go: the channel of the page that made it.
  std::string owner_window;
  std::optional<std::uint64_t> channel;
  std::uint64_t messages_sent = 0;

  std::string_view resource_name() const override;
  bool holds_items() const { return kind == MenuKind::menu || kind == MenuKind::submenu; }

  // Puts item at position (0 to the item count). Throws CommandError when this entry holds no
  // items, the position is past the end, the item is a top-level menu, or it would contain
  // itself.
  void insert(std::size_t position, std::shared_ptr<MenuEntry> item);
  // Removes the first occurrence of item; false when it is not a direct item.
  bool remove(const MenuEntry* item);
  // Removes and returns the item at position, or nullptr when there is none.
  std::shared_ptr<MenuEntry> remove_at(std::size_t position);
  // The first entry with id among the items, then inside their submenus.
  std::shared_ptr<MenuEntry> find(std::string_view id) const;
  // Whether entry is this one or anywhere inside it.
  bool contains(const MenuEntry* entry) const;
};

// The menu most desktop programs start with: File, Edit, View, Window and Help.
std::shared_ptr<MenuEntry> make_default_menu(std::string_view product_name,
                                             std::string_view version);

}  // namespace quorvia::host
