/*
 * Maps menu kinds and predefined items between their enum values and the names pages send, turns
 * accelerator strings into modifier flags and a key, and keeps a MenuEntry's item tree in shape.
 * Each table is scanned in order; lookups by name throw CommandError on an unknown name, while
 * lookups by value fall back to a default. MenuEntry::insert uses contains to refuse a top-level
 * menu or a cycle, which keeps the recursive find and contains finite for trees built through it.
 * make_default_menu builds a fresh tree, with its own id counter, on each call.
 */
#include "core/menus.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvia::host {
namespace {

// parse_kind matches these names exactly and with case, and kind_name reads the same pairs the
// other way.
constexpr std::array<std::pair<MenuKind, std::string_view>, 6> kKinds = {{
    {MenuKind::menu, "Menu"},
    {MenuKind::submenu, "Submenu"},
    {MenuKind::item, "MenuItem"},
    {MenuKind::check, "Check"},
    {MenuKind::icon, "Icon"},
    {MenuKind::predefined, "Predefined"},
}};

struct PredefinedName {
  PredefinedItem item;
  std::string_view name;
  std::string_view text;
};

// The name is what a page sends and must match exactly; the text is the label used when none is
// given, empty for a separator.
constexpr std::array<PredefinedName, 17> kPredefined = {{
    {PredefinedItem::separator, "Separator", ""},
    {PredefinedItem::copy, "Copy", "Copy"},
    {PredefinedItem::cut, "Cut", "Cut"},
    {PredefinedItem::paste, "Paste", "Paste"},
    {PredefinedItem::select_all, "SelectAll", "Select All"},
    {PredefinedItem::undo, "Undo", "Undo"},
    {PredefinedItem::redo, "Redo", "Redo"},
    {PredefinedItem::minimize, "Minimize", "Minimize"},
    {PredefinedItem::maximize, "Maximize", "Maximize"},
    {PredefinedItem::fullscreen, "Fullscreen", "Toggle Full Screen"},
    {PredefinedItem::hide, "Hide", "Hide"},
    {PredefinedItem::hide_others, "HideOthers", "Hide Others"},
    {PredefinedItem::show_all, "ShowAll", "Show All"},
    {PredefinedItem::close_window, "CloseWindow", "Close Window"},
    {PredefinedItem::quit, "Quit", "Quit"},
    {PredefinedItem::services, "Services", "Services"},
    {PredefinedItem::about, "About", "About"},
}};

// Folds only ASCII A to Z by adding 32, so "ESC" equals "esc", while any other byte must match as
// is; strings of different lengths are never equal.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
  });
}

// Named keys besides letters, digits and F1 to F24.
constexpr std::array<std::string_view, 28> kNamedKeys = {
    "Space",  "Enter",  "Return",    "Tab",       "Escape", "Esc",       "Backspace",
    "Delete", "Insert", "Home",      "End",       "PageUp", "PageDown",  "Up",
    "Down",   "Left",   "Right",     "Plus",      "Minus",  "Equal",     "Comma",
    "Period", "Slash",  "Backslash", "Semicolon", "Quote",  "Backquote", "PrintScreen",
};

// Callers pass only non-empty parts, so key[0] exists. A single character must be a letter, digit
// or one of the listed punctuation marks. Two or three characters starting with F or f must
// continue with digits from 1 to 24, so "F12" and "f5" pass while "F0", "F25" and "F5x" fail
// without reaching the named keys. Anything else must equal a named key in any case.
bool valid_key(std::string_view key) {
  if (key.size() == 1) {
    const char c = key[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-=,./;'[]\\`").find(c) != std::string_view::npos;
  }
  if ((key[0] == 'F' || key[0] == 'f') && key.size() <= 3) {
    int number = 0;
    for (const char c : key.substr(1)) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 24;
  }
  return std::ranges::any_of(
      kNamedKeys, [&](std::string_view name) { return equals_ignoring_case(name, key); });
}

}  // namespace

// A value missing from the table reads as "MenuItem".
std::string_view kind_name(MenuKind kind) {
  for (const auto& [known, name] : kKinds) {
    if (known == kind) return name;
  }
  return "MenuItem";
}

MenuKind parse_kind(std::string_view name) {
  for (const auto& [kind, known] : kKinds) {
    if (known == name) return kind;
  }
  throw CommandError("unknown menu kind \"" + std::string(name) + "\"");
}

PredefinedItem parse_predefined(std::string_view name) {
  for (const PredefinedName& entry : kPredefined) {
    if (entry.name == name) return entry.item;
  }
  throw CommandError("unknown predefined menu item \"" + std::string(name) + "\"");
}

// Gives "" for a value missing from the table, the same as a separator's text.
std::string_view predefined_text(PredefinedItem item) {
  for (const PredefinedName& entry : kPredefined) {
    if (entry.item == item) return entry.text;
  }
  return "";
}

// Every part before the last must be a modifier and the last is always the key. "Ctrl+Shift+S"
// sets control and shift with key "S"; "A" alone is a key with no modifiers; an empty string gives
// one empty part and throws. A modifier given twice only sets its flag again.
Accelerator parse_accelerator(std::string_view text) {
  Accelerator accelerator;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = text.find('+', start);
    // "Ctrl++" names the plus key: an empty part followed by the end.
    if (plus == std::string_view::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, plus - start));
    start = plus + 1;
  }
  // "Ctrl++" splits into "Ctrl", "" and ""; the two empty ends become the single key "Plus", and
  // "+" alone becomes just "Plus". "Ctrl+" leaves one empty end and is refused below.
  if (parts.size() >= 2 && parts.back().empty() && parts[parts.size() - 2].empty()) {
    parts.pop_back();
    parts.back() = "Plus";
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    // An empty part anywhere else, as in "Ctrl++S" or "+S", makes the whole accelerator invalid.
    if (part.empty()) throw CommandError("invalid accelerator \"" + std::string(text) + "\"");
    if (i + 1 == parts.size()) {
      if (!valid_key(part)) {
        throw CommandError("unknown key \"" + std::string(part) + "\" in accelerator \"" +
                           std::string(text) + "\"");
      }
      accelerator.key = std::string(part);
      break;
    }
    const auto is = [&](std::initializer_list<std::string_view> names) {
      return std::ranges::any_of(
          names, [&](std::string_view name) { return equals_ignoring_case(name, part); });
    };
    // Every Command-or-Control spelling sets control, while "Cmd" or "Command" alone sets super.
    if (is({"CmdOrCtrl", "CommandOrControl", "Ctrl", "Control", "CmdOrControl", "CommandOrCtrl"})) {
      accelerator.control = true;
    } else if (is({"Shift"})) {
      accelerator.shift = true;
    } else if (is({"Alt", "Option"})) {
      accelerator.alt = true;
    } else if (is({"Super", "Cmd", "Command", "Meta"})) {
      accelerator.super = true;
    } else {
      throw CommandError("unknown modifier \"" + std::string(part) + "\" in accelerator \"" +
                         std::string(text) + "\"");
    }
  }
  return accelerator;
}

// Menus and submenus are named "menu" in messages; every other kind is a "menu item".
std::string_view MenuEntry::resource_name() const { return holds_items() ? "menu" : "menu item"; }

// The checks run in this order, so a leaf entry reports that it holds no items before any position
// is looked at. A position equal to the item count appends.
void MenuEntry::insert(std::size_t position, std::shared_ptr<MenuEntry> item) {
  if (!holds_items()) {
    throw CommandError("a " + std::string(kind_name(kind)) + " holds no items");
  }
  if (position > items.size()) {
    throw CommandError("position " + std::to_string(position) + " is past the end of a menu of " +
                       std::to_string(items.size()) + " items");
  }
  if (item->kind == MenuKind::menu) {
    throw CommandError("a menu cannot go inside another menu; use a submenu");
  }
  // Refuses both the item itself and any submenu that already holds this entry somewhere inside
  // it.
  if (item->contains(this)) throw CommandError("a submenu cannot go inside itself");
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
}

// Compares pointers, not ids, and looks only at direct items, not inside submenus.
bool MenuEntry::remove(const MenuEntry* item) {
  const auto found =
      std::ranges::find_if(items, [&](const auto& entry) { return entry.get() == item; });
  if (found == items.end()) return false;
  items.erase(found);
  return true;
}

// Unlike insert, a position out of range gives nullptr instead of throwing.
std::shared_ptr<MenuEntry> MenuEntry::remove_at(std::size_t position) {
  if (position >= items.size()) return nullptr;
  std::shared_ptr<MenuEntry> removed = items[position];
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
  return removed;
}

// Looks at all direct items before searching any submenu, and each submenu follows the same rule
// in order, so a match near the top wins over a deeper one in an earlier submenu.
std::shared_ptr<MenuEntry> MenuEntry::find(std::string_view wanted) const {
  for (const auto& item : items) {
    if (item->id == wanted) return item;
  }
  for (const auto& item : items) {
    if (auto found = item->find(wanted)) return found;
  }
  return nullptr;
}

// Searches depth first through every submenu; an entry counts as containing itself.
bool MenuEntry::contains(const MenuEntry* entry) const {
  if (entry == this) return true;
  return std::ranges::any_of(items, [&](const auto& item) { return item->contains(entry); });
}

// The counter starts at 1 on each call, so every default menu gets the same ids: the menu is
// "default-1", File "default-2", its Close Window "default-3", Quit "default-4", then Edit
// "default-5". A submenu takes its id before its items. Close Window appears twice as two entries
// with different ids.
std::shared_ptr<MenuEntry> make_default_menu(std::string_view product_name,
                                             std::string_view version) {
  std::uint64_t next_id = 1;
  const auto predefined = [&](PredefinedItem item) {
    auto entry = std::make_shared<MenuEntry>();
    entry->kind = MenuKind::predefined;
    entry->predefined = item;
    entry->id = "default-" + std::to_string(next_id++);
    entry->text = std::string(predefined_text(item));
    // Only the About item takes the product name into its label and carries the name and version.
    if (item == PredefinedItem::about) {
      entry->text = "About " + std::string(product_name);
      entry->about_name = std::string(product_name);
      entry->about_version = std::string(version);
    }
    return entry;
  };
  const auto submenu = [&](std::string text, std::initializer_list<PredefinedItem> items) {
    auto entry = std::make_shared<MenuEntry>();
    entry->kind = MenuKind::submenu;
    entry->id = "default-" + std::to_string(next_id++);
    entry->text = std::move(text);
    for (const PredefinedItem item : items) entry->items.push_back(predefined(item));
    return entry;
  };
  auto menu = std::make_shared<MenuEntry>();
  menu->kind = MenuKind::menu;
  menu->id = "default-" + std::to_string(next_id++);
  using P = PredefinedItem;
  menu->items = {
      submenu("File", {P::close_window, P::quit}),
      submenu("Edit", {P::undo, P::redo, P::separator, P::cut, P::copy, P::paste, P::select_all}),
      submenu("View", {P::fullscreen}),
      submenu("Window", {P::minimize, P::maximize, P::separator, P::close_window}),
      submenu("Help", {P::about}),
  };
  return menu;
}

}  // namespace quorvia::host
