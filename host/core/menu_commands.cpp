/*
 * Implements the "plugin:menu|" commands. Pages create menus and items as MenuEntry resources in
 * their window's resource table, nest them into trees, change their text, enabled and checked
 * state, accelerator and icon, and show menus as window bars or popups. MenuCommands keeps state
 * across calls: a counter for generated item ids, the menu shown as each window's bar, and the app
 * menu. Commands that change what is shown then call the presenter's refresh or set_menu_bar.
 * activate, run when an item is chosen, flips a check item and sends the item's id to the page's
 * channel through the window shell.
 */
#include "core/menu_commands.h"

#include "core/command_args.h"

namespace quorvia::host {
namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

// What kind of item a page's options describe, when it gives options rather than an item.
MenuKind kind_of_options(const object& options) {
  // The keys are tested in this order, so options with both "items" and "checked" describe a
  // submenu, and options with none of the four keys describe a plain item.
  if (options.contains("item")) return MenuKind::predefined;
  if (options.contains("items")) return MenuKind::submenu;
  if (options.contains("checked")) return MenuKind::check;
  if (options.contains("icon")) return MenuKind::icon;
  return MenuKind::item;
}

bool has_text(MenuKind kind) { return kind != MenuKind::menu; }
// Predefined items and top-level menus have no enabled state; every other kind does.
bool can_disable(MenuKind kind) { return kind != MenuKind::menu && kind != MenuKind::predefined; }

void require(bool allowed, const MenuEntry& entry, std::string_view what) {
  if (!allowed) {
    // The message names the entry's kind and the missing feature, so the page sees which resource
    // it misused.
    throw CommandError("a " + std::string(kind_name(entry.kind)) + " has no " + std::string(what));
  }
}

std::size_t position_arg(const object& args) {
  const std::uint64_t position = unsigned_arg(args, "position");
  // Clamps the 64-bit argument to size_t, so on a 32-bit build a huge position becomes SIZE_MAX
  // instead of wrapping to a small index.
  return static_cast<std::size_t>(std::min<std::uint64_t>(position, SIZE_MAX));
}

std::optional<MenuPosition> position_of(const object& args) {
  const value* at = args.if_contains("at");
  if (!at || at->is_null()) return std::nullopt;
  // Reads x and y as doubles from one point object; physical records which unit the page meant.
  const auto read = [](const value& point, bool physical) {
    if (!point.is_object()) throw CommandError("argument \"at\" must be a position");
    const object& fields = point.get_object();
    const value* x = fields.if_contains("x");
    const value* y = fields.if_contains("y");
    if (!x || !y || !x->is_number() || !y->is_number()) {
      throw CommandError("argument \"at\" must have numbers x and y");
    }
    return MenuPosition{x->to_number<double>(), y->to_number<double>(), physical};
  };
  if (at->is_object()) {
    const object& position = at->get_object();
    // Accepts {"Logical": {x, y}}, {"Physical": {x, y}} or a bare {x, y}, which counts as logical;
    // Logical is tried first.
    if (const value* logical = position.if_contains("Logical")) return read(*logical, false);
    if (const value* physical = position.if_contains("Physical")) return read(*physical, true);
    return read(*at, false);
  }
  throw CommandError("argument \"at\" must be a position");
}

}  // namespace

MenuCommands::MenuCommands(WindowShell& shell, ResourceTable& resources,
                           const ImageCommands& images, MenuPresenter& presenter,
                           std::string product_name, std::string version)
    : shell_(shell),
      resources_(resources),
      images_(images),
      presenter_(presenter),
      product_name_(std::move(product_name)),
      version_(std::move(version)) {}

std::shared_ptr<MenuEntry> MenuCommands::entry_arg(const object& args,
                                                   const CommandContext& context) const {
  // The lookup is keyed by the calling window's label as well as the id.
  auto entry = resources_.get<MenuEntry>(context.window_label, resource_id_arg(args, "rid"),
                                         "menu or menu item");
  // The kind is an optional cross-check: when the page names one, it must match the stored kind,
  // and [rid, kind] item pairs always name one.
  if (const std::optional<std::string> kind = optional_string_arg(args, "kind")) {
    if (parse_kind(*kind) != entry->kind) {
      throw CommandError("resource " + std::to_string(unsigned_arg(args, "rid")) + " is a " +
                         std::string(kind_name(entry->kind)) + ", not a " + *kind);
    }
  }
  return entry;
}

std::shared_ptr<MenuEntry> MenuCommands::create(MenuKind kind, const object& options,
                                                std::optional<std::uint64_t> channel,
                                                const CommandContext& context) {
  auto entry = std::make_shared<MenuEntry>();
  entry->kind = kind;
  entry->owner_window = std::string(context.window_label);
  // A channel passed by the caller wins; otherwise the options' own "handler" is read, so each
  // nested item can carry its own handler.
  entry->channel = channel ? channel : channel_arg(options, "handler");
  const std::optional<std::string> id = optional_string_arg(options, "id");
  // An id given by the page is kept as it is, even if another entry has it. Otherwise the next
  // number from a counter shared by all windows is used.
  entry->id = id ? *id : std::to_string(next_id_++);

  // Predefined items return early: they read only "item" and "text", so "enabled", "accelerator",
  // "icon" and "items" are ignored.
  if (kind == MenuKind::predefined) {
    const value* item = options.if_contains("item");
    if (item && item->is_string()) {
      entry->predefined = parse_predefined(item->get_string());
    } else if (item && item->is_object() && item->get_object().contains("About")) {
      entry->predefined = PredefinedItem::about;
      const value& about = item->get_object().at("About");
      const object metadata = about.is_object() ? about.get_object() : object{};
      entry->about_name = optional_string_arg(metadata, "name").value_or(product_name_);
      entry->about_version = optional_string_arg(metadata, "version").value_or(version_);
    } else {
      throw CommandError("a Predefined item needs \"item\", such as \"Copy\" or \"Separator\"");
    }
    // The default text is "About " plus the name for an About item; any other predefined item uses
    // its own standard text.
    entry->text = optional_string_arg(options, "text")
                      .value_or(entry->predefined == PredefinedItem::about
                                    ? "About " + entry->about_name
                                    : std::string(predefined_text(entry->predefined)));
    return entry;
  }

  if (has_text(kind)) {
    const std::optional<std::string> text = optional_string_arg(options, "text");
    // Text is required for every kind except a top-level menu, since predefined items returned
    // above with a default.
    if (!text) throw CommandError("a " + std::string(kind_name(kind)) + " needs \"text\"");
    entry->text = *text;
  }
  // "enabled" and "checked" are set only when present; otherwise MenuEntry's defaults stay.
  if (options.contains("enabled")) entry->enabled = bool_arg(options, "enabled");
  if (kind == MenuKind::check && options.contains("checked")) {
    entry->checked = bool_arg(options, "checked");
  }
  if (kind == MenuKind::item || kind == MenuKind::check || kind == MenuKind::icon) {
    if (const auto accelerator = optional_string_arg(options, "accelerator")) {
      entry->accelerator = parse_accelerator(*accelerator);
    }
  }
  // Only icon items and submenus read "icon", which may be an image id or encoded bytes.
  if (kind == MenuKind::icon || kind == MenuKind::submenu) {
    entry->icon = images_.image_arg(options, "icon", context.window_label);
  }
  // Nested items may be existing entries given as [rid, kind] or options of new ones, built
  // recursively and appended in order. A bad nested item throws, and the partly built entry is
  // dropped.
  if (entry->holds_items()) {
    if (const value* items = options.if_contains("items"); items && !items->is_null()) {
      if (!items->is_array()) throw CommandError("option \"items\" must be an array");
      for (const value& item : items->get_array()) {
        entry->insert(entry->items.size(), item_arg(item, context));
      }
    }
  }
  return entry;
}

std::shared_ptr<MenuEntry> MenuCommands::item_arg(const value& item,
                                                  const CommandContext& context) {
  // An item the page holds comes as [rid, kind]; a new one as its options.
  if (item.is_array()) {
    const array& pair = item.get_array();
    // Example: [5, kind] looks up resource 5 and checks its kind, while [5] or [5, 3] is refused.
    if (pair.size() != 2 || !pair[1].is_string()) {
      throw CommandError("a menu item must be [id, kind] or the options of a new item");
    }
    // Reuses entry_arg by building the same arguments a direct call would send.
    return entry_arg(object{{"rid", pair[0]}, {"kind", pair[1]}}, context);
  }
  // An object creates a new entry whose kind kind_of_options infers from its keys.
  if (item.is_object())
    return create(kind_of_options(item.get_object()), item.get_object(), {}, context);
  throw CommandError("a menu item must be [id, kind] or the options of a new item");
}

void MenuCommands::insert_items(const object& args, const CommandContext& context,
                                std::optional<std::size_t> position) {
  const auto menu = entry_arg(args, context);
  require(menu->holds_items(), *menu, "items");
  const array& items = array_arg(args, "items");
  // Build every item first, so a bad one leaves the menu as it was.
  std::vector<std::shared_ptr<MenuEntry>> added;
  for (const value& item : items) added.push_back(item_arg(item, context));
  // Without a position the items are appended; the check allows at == size, which inserts at the
  // end.
  std::size_t at = position.value_or(menu->items.size());
  if (at > menu->items.size()) {
    throw CommandError("position " + std::to_string(at) + " is past the end of a menu of " +
                       std::to_string(menu->items.size()) + " items");
  }
  // at advances after each insert, so the new items keep their given order.
  for (auto& item : added) menu->insert(at++, std::move(item));
  presenter_.refresh();
}

value MenuCommands::describe(const std::shared_ptr<MenuEntry>& entry, const CommandContext& context,
                             bool with_kind) {
  if (!entry) return nullptr;
  // Described as [resource id, item id], with the kind name appended when asked; id_for supplies
  // the id in the calling window's table.
  array described{resources_.id_for(context.window_label, entry), entry->id};
  if (with_kind) described.emplace_back(kind_name(entry->kind));
  return described;
}

std::shared_ptr<MenuEntry> MenuCommands::show_as_menu_bar(const std::string& window_label,
                                                          const std::shared_ptr<MenuEntry>& menu) {
  // operator[] creates an empty slot for a window seen for the first time, so the previous bar is
  // then null.
  std::shared_ptr<MenuEntry>& shown = menu_bars_[window_label];
  std::shared_ptr<MenuEntry> previous = std::exchange(shown, menu);
  presenter_.set_menu_bar(window_label, menu);
  return previous;
}

void MenuCommands::activate(MenuEntry& item) {
  // A disabled item does nothing, not even a toggle. A check item flips before its message is
  // sent, so the page already sees the new state.
  if (!item.enabled) return;
  if (item.kind == MenuKind::check) {
    item.checked = !item.checked;
    presenter_.refresh();
  }
  if (!item.channel) return;
  // Each message carries the item's counter, incremented after use, and its id. The script runs in
  // the window that created the item, not necessarily the one showing it.
  shell_.run_script(item.owner_window,
                    channel_message_script(*item.channel, item.messages_sent++, value(item.id)));
}

// Dropping the window's slot means the map no longer holds a shared_ptr to that menu.
void MenuCommands::window_closed(const std::string& label) { menu_bars_.erase(label); }

void MenuCommands::register_with(CommandRouter& router) {
  router.add("plugin:menu|new", [this](const object& args, const CommandContext& context) {
    const MenuKind kind = parse_kind(string_arg(args, "kind"));
    const value* options = args.if_contains("options");
    const object empty;
    // Missing or null options mean an empty object; any value other than an object is refused.
    if (options && !options->is_null() && !options->is_object()) {
      throw CommandError("argument \"options\" must be an object");
    }
    const object& fields = options && options->is_object() ? options->get_object() : empty;
    // The top-level "handler" argument takes precedence over one inside the options.
    auto entry = create(kind, fields, channel_arg(args, "handler"), context);
    return describe(entry, context, false);
  });
  router.add("plugin:menu|create_default", [this](const object&, const CommandContext& context) {
    // The default menu is built from the product name and version and returned described, with no
    // kind.
    return describe(make_default_menu(product_name_, version_), context, false);
  });
  router.add("plugin:menu|append", [this](const object& args, const CommandContext& context) {
    insert_items(args, context, std::nullopt);
    return value(nullptr);
  });
  router.add("plugin:menu|prepend", [this](const object& args, const CommandContext& context) {
    insert_items(args, context, 0);
    return value(nullptr);
  });
  router.add("plugin:menu|insert", [this](const object& args, const CommandContext& context) {
    insert_items(args, context, position_arg(args));
    return value(nullptr);
  });
  router.add("plugin:menu|remove", [this](const object& args, const CommandContext& context) {
    const auto menu = entry_arg(args, context);
    require(menu->holds_items(), *menu, "items");
    const value* item = args.if_contains("item");
    if (!item || !item->is_array()) throw CommandError("argument \"item\" must be [id, kind]");
    // item_arg resolves the [id, kind] pair to the existing entry, and remove is given that
    // entry's pointer, so it must be an entry already in this menu.
    const auto removed = item_arg(*item, context);
    if (!menu->remove(removed.get())) throw CommandError("the item is not in this menu");
    presenter_.refresh();
    return value(nullptr);
  });
  router.add("plugin:menu|remove_at", [this](const object& args, const CommandContext& context) {
    const auto menu = entry_arg(args, context);
    require(menu->holds_items(), *menu, "items");
    // The removed item is returned with its kind, or null if remove_at returned none.
    const auto removed = menu->remove_at(position_arg(args));
    presenter_.refresh();
    return describe(removed, context, true);
  });
  router.add("plugin:menu|items", [this](const object& args, const CommandContext& context) {
    const auto menu = entry_arg(args, context);
    require(menu->holds_items(), *menu, "items");
    array items;
    for (const auto& item : menu->items) items.push_back(describe(item, context, true));
    return value(std::move(items));
  });
  router.add("plugin:menu|get", [this](const object& args, const CommandContext& context) {
    const auto menu = entry_arg(args, context);
    require(menu->holds_items(), *menu, "items");
    // find looks the item up by its id string; a miss is described as null.
    return describe(menu->find(string_arg(args, "id")), context, true);
  });
  router.add("plugin:menu|popup", [this](const object& args, const CommandContext& context) {
    const auto menu = entry_arg(args, context);
    require(menu->holds_items(), *menu, "items to show");
    // The window defaults to the caller's own and must be one of the shell's current labels.
    const std::string window =
        optional_string_arg(args, "window").value_or(std::string(context.window_label));
    const std::vector<std::string> labels = shell_.window_labels();
    if (std::ranges::find(labels, window) == labels.end()) {
      throw CommandError("no window labelled \"" + window + "\"");
    }
    // position_of gives nullopt when "at" is absent, which leaves placement to the presenter.
    presenter_.popup(window, menu, position_of(args));
    return value(nullptr);
  });
  router.add("plugin:menu|set_as_app_menu",
             [this](const object& args, const CommandContext& context) {
               const auto menu = entry_arg(args, context);
               // Only entries of kind MenuKind::menu can become a bar.
               require(menu->kind == MenuKind::menu, *menu, "place as the app menu; use a Menu");
               // Linux has no application-wide bar: every window shows the app menu as its own.
               for (const std::string& label : shell_.window_labels())
                 show_as_menu_bar(label, menu);
               // Every current window's bar is replaced. The previous app menu is returned, or
               // null the first time.
               return describe(std::exchange(app_menu_, menu), context, false);
             });
  router.add("plugin:menu|set_as_window_menu",
             [this](const object& args, const CommandContext& context) {
               const auto menu = entry_arg(args, context);
               require(menu->kind == MenuKind::menu, *menu, "place as a window menu; use a Menu");
               const std::string window =
                   optional_string_arg(args, "window").value_or(std::string(context.window_label));
               const std::vector<std::string> labels = shell_.window_labels();
               if (std::ranges::find(labels, window) == labels.end()) {
                 throw CommandError("no window labelled \"" + window + "\"");
               }
               // Returns whatever that window showed before, which may be the app menu set above.
               return describe(show_as_menu_bar(window, menu), context, false);
             });
  // macOS's Help and Window menus have no counterpart on Linux.
  for (const char* command :
       {"plugin:menu|set_as_help_menu_for_nsapp", "plugin:menu|set_as_windows_menu_for_nsapp"}) {
    router.add(command, [this](const object& args, const CommandContext& context) {
      const auto menu = entry_arg(args, context);
      // These only check that the entry is a submenu and return null; nothing is shown.
      require(menu->kind == MenuKind::submenu, *menu, "place in the macOS menu bar");
      return value(nullptr);
    });
  }
  router.add("plugin:menu|text", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(has_text(entry->kind), *entry, "text");
    return value(entry->text);
  });
  router.add("plugin:menu|set_text", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(has_text(entry->kind), *entry, "text");
    entry->text = string_arg(args, "text");
    presenter_.refresh();
    return value(nullptr);
  });
  router.add("plugin:menu|is_enabled", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(can_disable(entry->kind), *entry, "enabled state");
    return value(entry->enabled);
  });
  router.add("plugin:menu|set_enabled", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(can_disable(entry->kind), *entry, "enabled state");
    entry->enabled = bool_arg(args, "enabled");
    presenter_.refresh();
    return value(nullptr);
  });
  router.add("plugin:menu|is_checked", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(entry->kind == MenuKind::check, *entry, "checked state");
    return value(entry->checked);
  });
  router.add("plugin:menu|set_checked", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(entry->kind == MenuKind::check, *entry, "checked state");
    entry->checked = bool_arg(args, "checked");
    presenter_.refresh();
    return value(nullptr);
  });
  router.add("plugin:menu|set_accelerator", [this](const object& args,
                                                   const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(entry->kind == MenuKind::item || entry->kind == MenuKind::check ||
                entry->kind == MenuKind::icon,
            *entry, "accelerator");
    const std::optional<std::string> accelerator = optional_string_arg(args, "accelerator");
    // With no accelerator string the entry's accelerator is cleared. parse_accelerator runs before
    // the assignment, so if it throws the old accelerator stays.
    entry->accelerator =
        accelerator ? std::optional<Accelerator>(parse_accelerator(*accelerator)) : std::nullopt;
    presenter_.refresh();
    return value(nullptr);
  });
  router.add("plugin:menu|set_icon", [this](const object& args, const CommandContext& context) {
    const auto entry = entry_arg(args, context);
    require(entry->kind == MenuKind::icon || entry->kind == MenuKind::submenu, *entry, "icon");
    // A missing or null icon clears the icon, since image_arg returns nullptr for both.
    entry->icon = images_.image_arg(args, "icon", context.window_label);
    presenter_.refresh();
    return value(nullptr);
  });
}

}  // namespace quorvia::host
