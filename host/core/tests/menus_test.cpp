/*
 * Tests menu handling for pages. parse_accelerator turns text such as CmdOrCtrl+S into an
 * Accelerator. MenuEntry holds a tree of menus, submenus and items. MenuCommands exposes entries
 * to pages as resources in the calling window's ResourceTable. Pages create entries with
 * plugin:menu|new, get back a resource id paired with the entry's id, and pass [rid, kind] pairs
 * to other commands to nest, reorder, read and change entries. Popups and menu bars go to a
 * MenuPresenter, here one that only records them, and picking an item through activate sends a
 * callback script to the owning window through RecordingWindows.
 */
#include "core/menus.h"

#include <gtest/gtest.h>

#include "core/menu_commands.h"
#include "page_calls.h"

namespace quorvia::host {
namespace {

namespace json = boost::json;

ResourceId resources_id(const json::value& id) {
  // Turns a JSON id back into a ResourceId so a test can read entries straight from the table.
  return static_cast<ResourceId>(id.to_number<std::uint64_t>());
}

TEST(Accelerators, ParseModifiersAndOneKey) {
  struct Case {
    const char* text;
    Accelerator parsed;
  };
  // CmdOrCtrl and CommandOrControl set control in any letter case, and Option sets alt. A key
  // written as + becomes Plus, and other key names keep their case (space, S). A bare key has no
  // modifiers.
  const Case cases[] = {
      {"CmdOrCtrl+Shift+S", {.control = true, .shift = true, .key = "S"}},
      {"Alt+F4", {.alt = true, .key = "F4"}},
      {"Super+space", {.super = true, .key = "space"}},
      {"Ctrl++", {.control = true, .key = "Plus"}},
      {"Enter", {.key = "Enter"}},
      {"commandorcontrol+option+/", {.control = true, .alt = true, .key = "/"}},
  };
  for (const Case& test : cases) EXPECT_EQ(parse_accelerator(test.text), test.parsed) << test.text;

  // Empty text and a trailing + with no key are simply invalid. An unknown modifier, an unknown
  // key (F25), or a modifier used as the key each produce a message naming the bad part.
  const std::pair<const char*, const char*> refused[] = {
      {"", "invalid accelerator \"\""},
      {"Ctrl+", "invalid accelerator \"Ctrl+\""},
      {"Hyper+K", "unknown modifier \"Hyper\" in accelerator \"Hyper+K\""},
      {"Ctrl+F25", "unknown key \"F25\" in accelerator \"Ctrl+F25\""},
      {"Ctrl+Shift", "unknown key \"Shift\" in accelerator \"Ctrl+Shift\""},
  };
  for (const auto& [text, message] : refused) {
    // Each text must throw a CommandError with exactly this message; reaching ADD_FAILURE means
    // the text was accepted.
    try {
      parse_accelerator(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const CommandError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

// Makes a bare entry with only its kind and id set, so MenuEntry can be tested without the command
// layer.
std::shared_ptr<MenuEntry> entry(MenuKind kind, std::string id) {
  auto made = std::make_shared<MenuEntry>();
  made->kind = kind;
  made->id = std::move(id);
  return made;
}

TEST(MenuEntry, KeepsItemsInOrderAndRefusesImpossibleNesting) {
  auto menu = entry(MenuKind::menu, "menu");
  auto file = entry(MenuKind::submenu, "file");
  auto open = entry(MenuKind::item, "open");
  auto save = entry(MenuKind::item, "save");
  menu->insert(0, file);
  file->insert(0, save);
  // Inserting open at 0 after save puts it in front, which gives the order open, save.
  file->insert(0, open);
  EXPECT_EQ(menu->find("save"), save);  // found inside the submenu
  EXPECT_EQ(file->items, (std::vector<std::shared_ptr<MenuEntry>>{open, save}));

  // insert refuses a top-level menu, the entry itself, a cycle through a parent, a position past
  // the end, and any child under a plain item. With two items, position 2 appends inner; with
  // three, position 9 is past the end.
  EXPECT_THROW(file->insert(0, menu), CommandError);  // a top-level menu
  EXPECT_THROW(file->insert(0, file), CommandError);  // itself
  auto inner = entry(MenuKind::submenu, "inner");
  file->insert(2, inner);
  EXPECT_THROW(inner->insert(0, file), CommandError);  // its own parent
  EXPECT_THROW(file->insert(9, entry(MenuKind::item, "late")), CommandError);
  EXPECT_THROW(open->insert(0, entry(MenuKind::item, "x")), CommandError);

  // remove_at returns the removed entry, or null for an out-of-range position. remove by pointer
  // reports whether it found the entry, so removing save a second time gives false.
  EXPECT_EQ(file->remove_at(0), open);
  EXPECT_EQ(file->remove_at(5), nullptr);
  EXPECT_TRUE(file->remove(save.get()));
  EXPECT_FALSE(file->remove(save.get()));
}

// Records what the platform was asked to show.
class RecordingPresenter : public MenuPresenter {
 public:
  void popup(const std::string& window_label, const std::shared_ptr<MenuEntry>& menu,
             std::optional<MenuPosition> at) override {
    popups.push_back({window_label, menu, at});
  }
  void set_menu_bar(const std::string& window_label,
                    const std::shared_ptr<MenuEntry>& menu) override {
    bars[window_label] = menu;
  }
  void refresh() override { ++refreshes; }

  struct Popup {
    std::string window;
    std::shared_ptr<MenuEntry> menu;
    std::optional<MenuPosition> at;
  };
  std::vector<Popup> popups;
  std::map<std::string, std::shared_ptr<MenuEntry>> bars;
  int refreshes = 0;
};

class MenuCommandsTest : public ::testing::Test, public testing::PageCalls {
 protected:
  // images and menus are declared after windows, resources, decoder and presenter, so everything
  // they are built from already exists. All three command sets share the router.
  MenuCommandsTest()
      : images(resources, decoder),
        menus(windows, resources, images, presenter, "Quorvia", "3.1.49") {
    resources.register_with(router);
    images.register_with(router);
    menus.register_with(router);
  }

  // A new menu object's resource id.
  json::value make(const char* kind, json::object options, const std::string& window = "main") {
    // new answers with an array whose first element is the resource id; any other answer becomes
    // null, which callers can test with is_null.
    const json::value made =
        call("plugin:menu|new", {{"kind", kind}, {"options", options}}, window);
    return made.is_array() ? made.as_array()[0] : json::value(nullptr);
  }

  testing::RecordingWindows windows;
  ResourceTable resources;
  testing::NoDecoder decoder;
  ImageCommands images;
  RecordingPresenter presenter;
  MenuCommands menus;
};

TEST_F(MenuCommandsTest, PagesBuildMenusAndReadThemBack) {
  const json::value save =
      make("MenuItem", {{"id", "save"}, {"text", "Save"}, {"accelerator", "CmdOrCtrl+S"}});
  // The items list mixes forms: a [rid, kind] pair for an entry that already exists, and option
  // objects for new ones. As the kind checks below show, checked makes a Check, item makes a
  // Predefined and items makes a Submenu.
  const json::value made =
      call("plugin:menu|new", {{"kind", "Menu"},
                               {"options",
                                {{"id", "context"},
                                 {"items",
                                  {json::array{save, "MenuItem"},
                                   {{"id", "wrap"}, {"text", "Wrap lines"}, {"checked", true}},
                                   {{"item", "Separator"}},
                                   {{"id", "more"},
                                    {"text", "More"},
                                    {"items", {{{"id", "deep"}, {"text", "Deep"}}}}}}}}}});
  ASSERT_TRUE(made.is_array());
  // The second element of the answer is the entry's id, taken here from options.
  EXPECT_EQ(made.as_array()[1], json::value("context"));
  const json::value menu = made.as_array()[0];

  const json::value items = call("plugin:menu|items", {{"rid", menu}, {"kind", "Menu"}});
  ASSERT_EQ(items.as_array().size(), 4u);
  // The page's own item keeps its id; the others get new ones.
  EXPECT_EQ(items.as_array()[0], (json::value{save, "save", "MenuItem"}));
  EXPECT_EQ(items.as_array()[1].as_array()[1], json::value("wrap"));
  EXPECT_EQ(items.as_array()[1].as_array()[2], json::value("Check"));
  EXPECT_EQ(items.as_array()[2].as_array()[2], json::value("Predefined"));
  EXPECT_EQ(items.as_array()[3].as_array()[2], json::value("Submenu"));
  // Asking again hands out the same ids.
  EXPECT_EQ(call("plugin:menu|items", {{"rid", menu}, {"kind", "Menu"}}), items);

  // Each item is a [rid, id, kind] triple, so the rid is element 0.
  const json::value wrap = items.as_array()[1].as_array()[0];
  EXPECT_EQ(call("plugin:menu|is_checked", {{"rid", wrap}}), json::value(true));
  call("plugin:menu|set_checked", {{"rid", wrap}, {"checked", false}});
  EXPECT_EQ(call("plugin:menu|is_checked", {{"rid", wrap}}), json::value(false));
  EXPECT_EQ(call("plugin:menu|text", {{"rid", save}, {"kind", "MenuItem"}}), json::value("Save"));
  call("plugin:menu|set_text", {{"rid", save}, {"kind", "MenuItem"}, {"text", "Save all"}});
  call("plugin:menu|set_enabled", {{"rid", save}, {"kind", "MenuItem"}, {"enabled", false}});
  EXPECT_EQ(call("plugin:menu|text", {{"rid", save}, {"kind", "MenuItem"}}),
            json::value("Save all"));
  EXPECT_EQ(call("plugin:menu|is_enabled", {{"rid", save}, {"kind", "MenuItem"}}),
            json::value(false));
  // A null accelerator is accepted by set_accelerator.
  call("plugin:menu|set_accelerator",
       {{"rid", save}, {"kind", "MenuItem"}, {"accelerator", nullptr}});

  const json::value deep =
      call("plugin:menu|get", {{"rid", menu}, {"kind", "Menu"}, {"id", "deep"}});
  EXPECT_EQ(deep.as_array()[1], json::value("deep"));
  EXPECT_EQ(call("plugin:menu|get", {{"rid", menu}, {"kind", "Menu"}, {"id", "none"}}),
            json::value(nullptr));
  // At least one change to the menu led to a refresh of the platform menus.
  EXPECT_GT(presenter.refreshes, 0);
}

TEST_F(MenuCommandsTest, AppendInsertAndRemoveChangeTheOrder) {
  const json::value menu = make("Menu", {});
  // Reads the current order as entry ids, which are the second element of each item triple.
  const auto ids = [&] {
    std::vector<std::string> seen;
    const json::value items = call("plugin:menu|items", {{"rid", menu}, {"kind", "Menu"}});
    for (const auto& item : items.as_array()) seen.emplace_back(item.as_array()[1].as_string());
    return seen;
  };
  const json::value b = make("MenuItem", {{"id", "b"}, {"text", "B"}});
  call("plugin:menu|append",
       {{"rid", menu}, {"kind", "Menu"}, {"items", {json::array{b, "MenuItem"}}}});
  call("plugin:menu|prepend",
       {{"rid", menu}, {"kind", "Menu"}, {"items", {{{"id", "a"}, {"text", "A"}}}}});
  call("plugin:menu|insert",
       {{"rid", menu},
        {"kind", "Menu"},
        {"items", {{{"id", "x"}, {"text", "X"}}, {{"id", "y"}, {"text", "Y"}}}},
        {"position", 1}});
  // append adds b, prepend puts a first, and insert at position 1 places x and y after a in their
  // given order, giving a, x, y, b.
  EXPECT_EQ(ids(), (std::vector<std::string>{"a", "x", "y", "b"}));

  // remove takes the item as a [rid, kind] pair, like the pairs used when adding it.
  call("plugin:menu|remove",
       {{"rid", menu}, {"kind", "Menu"}, {"item", json::array{b, "MenuItem"}}});
  const json::value removed =
      call("plugin:menu|remove_at", {{"rid", menu}, {"kind", "Menu"}, {"position", 0}});
  EXPECT_EQ(removed.as_array()[1], json::value("a"));
  // A position past the end answers null instead of failing, unlike the insert case in the error
  // test.
  EXPECT_EQ(call("plugin:menu|remove_at", {{"rid", menu}, {"kind", "Menu"}, {"position", 7}}),
            json::value(nullptr));
  EXPECT_EQ(ids(), (std::vector<std::string>{"x", "y"}));

  // A bad item leaves the menu as it was.
  error("plugin:menu|append", {{"rid", menu},
                               {"kind", "Menu"},
                               {"items", {{{"id", "ok"}, {"text", "OK"}}, {{"id", "bad"}}}}});
  EXPECT_EQ(ids(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(MenuCommandsTest, ItemsLiveAsLongAsAMenuHoldsThem) {
  const json::value item = make("MenuItem", {{"id", "keep"}, {"text", "Keep"}});
  const json::value menu = make("Menu", {{"items", {json::array{item, "MenuItem"}}}});
  // This closes the page's id for the item, not the item itself.
  call("plugin:resources|close", {{"rid", item}});
  EXPECT_EQ(error("plugin:menu|text", {{"rid", item}, {"kind", "MenuItem"}}),
            "no menu or menu item with id " + json::serialize(item) + " is held by this page");

  // The menu still holds it, and hands the page a new id for it.
  const json::value again =
      call("plugin:menu|get", {{"rid", menu}, {"kind", "Menu"}, {"id", "keep"}});
  // A fresh id is issued; the closed one is not reused.
  EXPECT_NE(again.as_array()[0], item);
  EXPECT_EQ(call("plugin:menu|text", {{"rid", again.as_array()[0]}, {"kind", "MenuItem"}}),
            json::value("Keep"));

  // Another page cannot use this page's ids.
  EXPECT_EQ(error("plugin:menu|items", {{"rid", menu}, {"kind", "Menu"}}, "meeting-1"),
            "no menu or menu item with id " + json::serialize(menu) + " is held by this page");
}

TEST_F(MenuCommandsTest, PickingAnItemTellsThePageOnItsChannel) {
  // The handler string names channel 12, and that number is the first argument of the runCallback
  // script the page receives.
  const json::value made = call("plugin:menu|new", {{"kind", "Check"},
                                                    {"options", {{"id", "mute"}, {"text", "Mute"}}},
                                                    {"handler", "__CHANNEL__:12"}});
  const json::value menu = make(
      "Menu", {{"items", {{{"id", "leave"}, {"text", "Leave"}, {"handler", "__CHANNEL__:13"}}}}},
      "meeting-1");
  ASSERT_FALSE(menu.is_null());
  // Reads the entry straight from the main window's table so the test can call activate on it
  // directly.
  const auto mute = resources.get<MenuEntry>("main", resources_id(made.as_array()[0]), "menu item");

  // Each activate of a Check flips checked and sends one script. Its payload's id and index count
  // up separately for each channel: 0 and then 1 for channel 12, while channel 13 below starts
  // again at 0.
  menus.activate(*mute);
  menus.activate(*mute);
  EXPECT_FALSE(mute->checked);  // flipped twice
  ASSERT_EQ(windows.scripts.size(), 2u);
  EXPECT_EQ(windows.scripts[0].label, "main");
  EXPECT_EQ(
      windows.scripts[0].text,
      R"(window.__QUORVIA_INTERNALS__.runCallback(12, {"id":0,"index":0,"message":"mute"});)");
  EXPECT_EQ(
      windows.scripts[1].text,
      R"(window.__QUORVIA_INTERNALS__.runCallback(12, {"id":1,"index":1,"message":"mute"});)");

  // A nested item made by the meeting window reports there; a disabled item reports nothing.
  const auto whole = resources.get<MenuEntry>("meeting-1", resources_id(menu), "menu");
  // The nested item is reached through the menu's items, not through a page id.
  menus.activate(*whole->items[0]);
  EXPECT_EQ(windows.scripts.back().label, "meeting-1");
  EXPECT_EQ(
      windows.scripts.back().text,
      R"(window.__QUORVIA_INTERNALS__.runCallback(13, {"id":0,"index":0,"message":"leave"});)");
  whole->items[0]->enabled = false;
  menus.activate(*whole->items[0]);
  // The count stays at 3 after the disabled item is activated.
  EXPECT_EQ(windows.scripts.size(), 3u);
}

TEST_F(MenuCommandsTest, PopupAndMenuBarsGoToThePlatform) {
  // create_default answers an array whose first element is the menu's rid.
  const json::value menu = call("plugin:menu|create_default").as_array()[0];
  // A Logical position gives a popup with physical set to false. Without a window argument the
  // popup goes to the calling window, main.
  call("plugin:menu|popup",
       {{"rid", menu}, {"kind", "Menu"}, {"at", {{"Logical", {{"x", 10}, {"y", 20}}}}}});
  // A null at passes no position, and window sends the popup to meeting-1.
  call("plugin:menu|popup",
       {{"rid", menu}, {"kind", "Menu"}, {"window", "meeting-1"}, {"at", nullptr}});
  ASSERT_EQ(presenter.popups.size(), 2u);
  EXPECT_EQ(presenter.popups[0].window, "main");
  ASSERT_TRUE(presenter.popups[0].at);
  EXPECT_EQ(presenter.popups[0].at->x, 10);
  EXPECT_FALSE(presenter.popups[0].at->physical);
  EXPECT_EQ(presenter.popups[1].window, "meeting-1");
  EXPECT_FALSE(presenter.popups[1].at);

  // set_as_window_menu answers null when the window had no menu. When it replaces one, it answers
  // the previous menu, with its rid as element 0.
  EXPECT_EQ(call("plugin:menu|set_as_window_menu", {{"rid", menu}}), json::value(nullptr));
  const json::value other = make("Menu", {{"id", "other"}});
  const json::value previous =
      call("plugin:menu|set_as_window_menu", {{"rid", other}, {"window", "main"}});
  EXPECT_EQ(previous.as_array()[0], menu);
  EXPECT_EQ(presenter.bars["main"]->id, "other");

  // set_as_app_menu also answers null here, and afterwards meeting-1 and main hold the same bar
  // entry.
  EXPECT_EQ(call("plugin:menu|set_as_app_menu", {{"rid", menu}}), json::value(nullptr));
  EXPECT_EQ(presenter.bars["meeting-1"], presenter.bars["main"]);

  // macOS-only placements answer without effect.
  const json::value help = make("Submenu", {{"text", "Help"}});
  EXPECT_EQ(call("plugin:menu|set_as_help_menu_for_nsapp", {{"rid", help}}), json::value(nullptr));
  EXPECT_EQ(call("plugin:menu|set_as_windows_menu_for_nsapp", {{"rid", help}}),
            json::value(nullptr));
}

TEST_F(MenuCommandsTest, RefusesWrongUseWithAMessage) {
  const json::value menu = make("Menu", {});
  const json::value item = make("MenuItem", {{"text", "Plain"}});
  struct Case {
    const char* command;
    json::object args;
    std::string message;
  };
  // Serialised once so the wrong-kind message can be built from it.
  const std::string item_id = json::serialize(item);
  // Each case hits one check: an unknown kind, missing text, an unknown predefined item, a bad
  // accelerator (reported with parse_accelerator's own message), a handler that is not a channel,
  // a state, text or items the kind lacks, a rid used with the wrong kind, a Menu nested in a
  // Menu, position 3 in an empty menu, removing an item that is not in the menu, an unknown
  // window, and a plain item used as the app menu or given an icon.
  const Case cases[] = {
      {"plugin:menu|new", {{"kind", "Toolbar"}}, "unknown menu kind \"Toolbar\""},
      {"plugin:menu|new",
       {{"kind", "MenuItem"}, {"options", json::object{}}},
       "a MenuItem needs \"text\""},
      {"plugin:menu|new",
       {{"kind", "Predefined"}, {"options", {{"item", "Teleport"}}}},
       "unknown predefined menu item \"Teleport\""},
      {"plugin:menu|new",
       {{"kind", "MenuItem"}, {"options", {{"text", "x"}, {"accelerator", "Hyper+X"}}}},
       "unknown modifier \"Hyper\" in accelerator \"Hyper+X\""},
      {"plugin:menu|new",
       {{"kind", "MenuItem"}, {"options", {{"text", "x"}}}, {"handler", "7"}},
       "argument \"handler\" must be a channel"},
      {"plugin:menu|is_checked", {{"rid", item}}, "a MenuItem has no checked state"},
      {"plugin:menu|text", {{"rid", menu}, {"kind", "Menu"}}, "a Menu has no text"},
      {"plugin:menu|items", {{"rid", item}, {"kind", "MenuItem"}}, "a MenuItem has no items"},
      {"plugin:menu|text",
       {{"rid", item}, {"kind", "Check"}},
       "resource " + item_id + " is a MenuItem, not a Check"},
      {"plugin:menu|append",
       {{"rid", menu}, {"kind", "Menu"}, {"items", {json::array{menu, "Menu"}}}},
       "a menu cannot go inside another menu; use a submenu"},
      {"plugin:menu|insert",
       {{"rid", menu},
        {"kind", "Menu"},
        {"items", {json::array{item, "MenuItem"}}},
        {"position", 3}},
       "position 3 is past the end of a menu of 0 items"},
      {"plugin:menu|remove",
       {{"rid", menu}, {"kind", "Menu"}, {"item", json::array{item, "MenuItem"}}},
       "the item is not in this menu"},
      {"plugin:menu|popup",
       {{"rid", menu}, {"kind", "Menu"}, {"window", "elsewhere"}},
       "no window labelled \"elsewhere\""},
      {"plugin:menu|set_as_app_menu",
       {{"rid", item}},
       "a MenuItem has no place as the app menu; use a Menu"},
      {"plugin:menu|set_icon",
       {{"rid", item}, {"kind", "MenuItem"}, {"icon", nullptr}},
       "a MenuItem has no icon"},
  };
  for (const Case& test : cases) {
    // Messages are compared in full, so any change in wording breaks these cases.
    EXPECT_EQ(error(test.command, test.args), test.message) << test.command;
  }
}

}  // namespace
}  // namespace quorvia::host
