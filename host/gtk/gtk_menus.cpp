/*
 * Shows application menus in GTK windows, as popovers and menu bars built from MenuEntry trees.
 * build_model turns a tree into a GMenu and creates one action per leaf item in the window's menu
 * action group, recording its name and shortcut in a ShownMenu. Activating an action posts
 * item_chosen to the main loop, which either runs a predefined window or editing action or hands
 * the item to activate_. A popup's ShownMenu lives as long as its popover's "closed" handler. A
 * bar's ShownMenu and shortcut controller are stored on the window and replaced on every show_bar.
 * bars_ records which windows have a bar, so refresh can rebuild them all.
 */
#include "gtk/gtk_menus.h"

#include <array>
#include <utility>
#include <vector>

#include "gtk/main_loop.h"

namespace quorvia::host {

// The actions (and, for a bar, the shortcuts) made for one shown menu, removed again when the
// menu is replaced or closed.
struct GtkMenuPresenter::ShownMenu {
  // An owned reference, so remove_actions still has a live map whichever of the window's data and
  // this struct goes first.
  GObjectPtr<GActionMap> actions;  // the window's group, kept while the menu is shown
  std::vector<std::string> action_names;
  // Accelerators are in GTK syntax, each paired with its detailed action name "<group>.item-N".
  std::vector<std::pair<std::string, std::string>> shortcuts;  // accelerator, action
};

namespace {

// Window data key that owns the menu action group.
constexpr const char* kActionsKey = "quorvia-menu-actions";
// Window data key for the bar's shortcut controller. It owns nothing, since the window itself
// holds the controller.
constexpr const char* kShortcutsKey = "quorvia-menu-shortcuts";
// Window data key that owns the bar's ShownMenu.
constexpr const char* kBarActionsKey = "quorvia-menu-bar-actions";

// What an item's action needs to reach the presenter after the menu has closed.
struct ActionTarget {
  GtkMenuPresenter* presenter;
  std::string window_label;
  // A weak pointer, so an action does not keep its item alive. If the item is gone when the posted
  // choice runs, nothing happens.
  std::weak_ptr<MenuEntry> item;
};

// The window's action group for menus, made on first use and freed with the window.
GActionMap* window_actions(GtkWindow* window) {
  // On first use the group is created, inserted under kActionGroup, and its only reference is
  // handed to the window through set_data_full.
  auto* group = static_cast<GSimpleActionGroup*>(g_object_get_data(G_OBJECT(window), kActionsKey));
  if (!group) {
    group = g_simple_action_group_new();
    gtk_widget_insert_action_group(GTK_WIDGET(window), GtkMenuPresenter::kActionGroup,
                                   G_ACTION_GROUP(group));
    g_object_set_data_full(G_OBJECT(window), kActionsKey, group, g_object_unref);
  }
  return G_ACTION_MAP(group);
}

void remove_actions(GActionMap* actions, const std::vector<std::string>& names) {
  for (const std::string& name : names) g_action_map_remove_action(actions, name.c_str());
}

// Single characters map punctuation to keysym names and lowercase letters ('K' gives "k"). Longer
// names are matched case-insensitively against kNamed. Any other name is read as a function key,
// with its first character replaced by F, so "f5" gives "F5".
std::string gtk_key(std::string_view key) {
  if (key.size() == 1) {
    static constexpr std::array<std::pair<char, const char*>, 11> kPunctuation = {{
        {'-', "minus"},
        {'=', "equal"},
        {',', "comma"},
        {'.', "period"},
        {'/', "slash"},
        {';', "semicolon"},
        {'\'', "apostrophe"},
        {'[', "bracketleft"},
        {']', "bracketright"},
        {'\\', "backslash"},
        {'`', "grave"},
    }};
    for (const auto& [c, name] : kPunctuation) {
      if (key[0] == c) return name;
    }
    const char c = key[0];
    // Adding 32 lowercases an ASCII capital.
    return std::string(1, c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  static constexpr std::array<std::pair<std::string_view, const char*>, 28> kNamed = {{
      {"space", "space"},
      {"enter", "Return"},
      {"return", "Return"},
      {"tab", "Tab"},
      {"escape", "Escape"},
      {"esc", "Escape"},
      {"backspace", "BackSpace"},
      {"delete", "Delete"},
      {"insert", "Insert"},
      {"home", "Home"},
      {"end", "End"},
      {"pageup", "Page_Up"},
      {"pagedown", "Page_Down"},
      {"up", "Up"},
      {"down", "Down"},
      {"left", "Left"},
      {"right", "Right"},
      {"plus", "plus"},
      {"minus", "minus"},
      {"equal", "equal"},
      {"comma", "comma"},
      {"period", "period"},
      {"slash", "slash"},
      {"backslash", "backslash"},
      {"semicolon", "semicolon"},
      {"quote", "apostrophe"},
      {"backquote", "grave"},
      {"printscreen", "Print"},
  }};
  std::string lower(key);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  for (const auto& [name, gtk] : kNamed) {
    if (name == lower) return gtk;
  }
  // F1 to F24.
  return "F" + std::string(key.substr(1));
}

GObjectPtr<GdkTexture> texture_of(const Image& image) {
  // g_autoptr drops this reference on return. The row stride is computed as width * 4 in gsize, so
  // a 1000-pixel-wide icon gives 4000 bytes per row without int overflow.
  g_autoptr(GBytes) bytes = g_bytes_new(image.rgba.data(), image.rgba.size());
  return adopt(gdk_memory_texture_new(static_cast<int>(image.width), static_cast<int>(image.height),
                                      GDK_MEMORY_R8G8B8A8, bytes, gsize{image.width} * 4));
}

// The target is copied into the posted closure because the heap copy is deleted when the action's
// connection goes, and that can happen before the closure runs.
void on_action(GSimpleAction*, GVariant*, gpointer data) {
  // The choice runs once the menu has closed and the action's signal has returned: handling it
  // may rebuild the menus, which removes this action.
  post_to_main_loop([target = *static_cast<const ActionTarget*>(data)] {
    if (const std::shared_ptr<MenuEntry> item = target.item.lock()) {
      target.presenter->item_chosen(target.window_label, item);
    }
  });
}

// A new reference to the window's menu action group.
GObjectPtr<GActionMap> kept_actions(GtkWindow* window) {
  // The extra reference becomes ShownMenu.actions.
  return adopt(G_ACTION_MAP(g_object_ref(window_actions(window))));
}

}  // namespace

// Modifiers come in a fixed order, so control+shift with key "s" gives "<Control><Shift>s".
std::string gtk_accelerator(const Accelerator& accelerator) {
  std::string text;
  if (accelerator.control) text += "<Control>";
  if (accelerator.shift) text += "<Shift>";
  if (accelerator.alt) text += "<Alt>";
  if (accelerator.super) text += "<Super>";
  return text + gtk_key(accelerator.key);
}

GtkMenuPresenter::GtkMenuPresenter(GtkShell& shell) : shell_(shell) {}

GObjectPtr<GMenu> GtkMenuPresenter::build_model(const std::string& window_label,
                                                const MenuEntry& menu, ShownMenu& shown) {
  // Separators split items into sections. Empty sections are skipped, so leading or repeated
  // separators add nothing.
  GObjectPtr<GMenu> root = adopt(g_menu_new());
  GObjectPtr<GMenu> section = adopt(g_menu_new());
  const auto close_section = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0) {
      g_menu_append_section(root.get(), nullptr, G_MENU_MODEL(section.get()));
    }
  };
  for (const std::shared_ptr<MenuEntry>& item : menu.items) {
    if (item->kind == MenuKind::predefined && item->predefined == PredefinedItem::separator) {
      close_section();
      section = adopt(g_menu_new());
      continue;
    }
    GObjectPtr<GMenuItem> entry;
    if (item->kind == MenuKind::submenu) {
      // The recursion shares shown and next_action_, so nested actions are recorded too and every
      // name is unique across the presenter.
      const GObjectPtr<GMenu> submenu = build_model(window_label, *item, shown);
      entry = adopt(g_menu_item_new_submenu(item->text.c_str(), G_MENU_MODEL(submenu.get())));
    } else {
      // The counter never reuses a name, so a new action cannot collide with one still being
      // removed.
      const std::string name = "item-" + std::to_string(next_action_++);
      const GObjectPtr<GSimpleAction> action =
          adopt(item->kind == MenuKind::check
                    ? g_simple_action_new_stateful(name.c_str(), nullptr,
                                                   g_variant_new_boolean(item->checked))
                    : g_simple_action_new(name.c_str(), nullptr));
      g_simple_action_set_enabled(action.get(), item->enabled);
      // The ActionTarget is deleted by the destroy notify when this connection goes away.
      g_signal_connect_data(
          action.get(), "activate", G_CALLBACK(&on_action),
          new ActionTarget{this, window_label, item},
          [](gpointer data, GClosure*) { delete static_cast<ActionTarget*>(data); },
          static_cast<GConnectFlags>(0));
      g_action_map_add_action(shown.actions.get(), G_ACTION(action.get()));
      shown.action_names.push_back(name);
      // The detailed name ties the menu item to its action in the group that is inserted on the
      // window.
      const std::string detailed = std::string(kActionGroup) + "." + name;
      entry = adopt(g_menu_item_new(item->text.c_str(), detailed.c_str()));
      if (item->accelerator) {
        const std::string accel = gtk_accelerator(*item->accelerator);
        // The "accel" attribute only displays the shortcut. Only show_bar turns the collected
        // shortcuts into a working controller.
        g_menu_item_set_attribute(entry.get(), "accel", "s", accel.c_str());
        shown.shortcuts.emplace_back(accel, detailed);
      }
    }
    if (item->icon) {
      const GObjectPtr<GdkTexture> texture = texture_of(*item->icon);
      g_menu_item_set_icon(entry.get(), G_ICON(texture.get()));
    }
    g_menu_append_item(section.get(), entry.get());
  }
  close_section();
  return root;
}

void GtkMenuPresenter::popup(const std::string& window_label,
                             const std::shared_ptr<MenuEntry>& menu,
                             std::optional<MenuPosition> at) {
  // Both a window and a web view are needed, because the popover is parented to the web view.
  GtkWindow* window = shell_.window(window_label);
  WebKitWebView* view = shell_.web_view(window_label);
  if (!window || !view) throw std::runtime_error("no window labelled \"" + window_label + "\"");

  // Owned from here by the "closed" connection below, whose destroy notify removes the actions and
  // deletes it.
  auto* shown = new ShownMenu{kept_actions(window), {}, {}};
  const GObjectPtr<GMenu> model = build_model(window_label, *menu, *shown);
  GtkWidget* popover = gtk_popover_menu_new_from_model(G_MENU_MODEL(model.get()));
  gtk_widget_set_parent(popover, GTK_WIDGET(view));
  gtk_popover_set_has_arrow(GTK_POPOVER(popover), FALSE);
  gtk_widget_set_halign(popover, GTK_ALIGN_START);

  // The point in the window's content (below the title bar), or else the pointer.
  GtkWidget* content = gtk_window_get_child(window);
  graphene_point_t point = GRAPHENE_POINT_INIT(0, 0);
  GtkWidget* reference = content;
  if (at) {
    // Physical coordinates are divided by the view's scale factor to get logical ones: (200, 100)
    // at scale 2 becomes (100, 50).
    const double scale = at->physical ? gtk_widget_get_scale_factor(GTK_WIDGET(view)) : 1.0;
    point =
        GRAPHENE_POINT_INIT(static_cast<float>(at->x / scale), static_cast<float>(at->y / scale));
  } else {
    // Without a position, the pointer's position on the window's surface is used, minus the
    // surface transform, which gives window coordinates. The reference widget then becomes the
    // window.
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    double x = 0;
    double y = 0;
    if (surface && pointer && gdk_surface_get_device_position(surface, pointer, &x, &y, nullptr)) {
      double dx = 0;
      double dy = 0;
      gtk_native_get_surface_transform(GTK_NATIVE(window), &dx, &dy);
      point = GRAPHENE_POINT_INIT(static_cast<float>(x - dx), static_cast<float>(y - dy));
      reference = GTK_WIDGET(window);
    }
  }
  graphene_point_t in_view = point;
  // The point is converted into the view's coordinates; if that fails, the unconverted point is
  // used.
  if (!gtk_widget_compute_point(reference, GTK_WIDGET(view), &point, &in_view)) in_view = point;
  const GdkRectangle target{static_cast<int>(in_view.x), static_cast<int>(in_view.y), 1, 1};
  gtk_popover_set_pointing_to(GTK_POPOVER(popover), &target);

  // Once closed (an item chosen or the menu dismissed), the popover and its actions go; later,
  // since GTK still uses the popover while it emits "closed".
  g_signal_connect_data(
      popover, "closed", G_CALLBACK(+[](GtkPopover* closed, gpointer) {
        // An extra reference keeps the popover alive until the posted unparent has run; the
        // shared_ptr drops it afterwards.
        const std::shared_ptr<GtkPopover> kept(GTK_POPOVER(g_object_ref(closed)), GObjectUnref{});
        post_to_main_loop([kept] { gtk_widget_unparent(GTK_WIDGET(kept.get())); });
      }),
      shown,
      [](gpointer data, GClosure*) {
        auto* menu_shown = static_cast<ShownMenu*>(data);
        remove_actions(menu_shown->actions.get(), menu_shown->action_names);
        delete menu_shown;
      },
      static_cast<GConnectFlags>(0));
  gtk_popover_popup(GTK_POPOVER(popover));
}

void GtkMenuPresenter::set_menu_bar(const std::string& window_label,
                                    const std::shared_ptr<MenuEntry>& menu) {
  if (menu) {
    // A null menu removes the window's bar; either way the bar is rebuilt at once.
    bars_[window_label] = menu;
  } else {
    bars_.erase(window_label);
  }
  show_bar(window_label);
}

void GtkMenuPresenter::refresh() {
  std::vector<std::string> labels;
  // Labels are copied first, because show_bar can erase entries from bars_.
  for (const auto& [label, menu] : bars_) labels.push_back(label);
  for (const std::string& label : labels) show_bar(label);
}

void GtkMenuPresenter::show_bar(const std::string& window_label) {
  GtkWindow* window = shell_.window(window_label);
  // The window has closed, so its bar is forgotten.
  if (!window) {
    bars_.erase(window_label);
    return;
  }
  // Drop what the previous bar made.
  if (auto* previous =
          static_cast<ShownMenu*>(g_object_get_data(G_OBJECT(window), kBarActionsKey))) {
    // Removes the previous bar's actions. The set_data to null below runs its destroy notify,
    // which frees that ShownMenu.
    remove_actions(previous->actions.get(), previous->action_names);
  }
  g_object_set_data(G_OBJECT(window), kBarActionsKey, nullptr);
  if (auto* shortcuts =
          static_cast<GtkEventController*>(g_object_get_data(G_OBJECT(window), kShortcutsKey))) {
    gtk_widget_remove_controller(GTK_WIDGET(window), shortcuts);
    g_object_set_data(G_OBJECT(window), kShortcutsKey, nullptr);
  }

  const auto bar = bars_.find(window_label);
  if (bar == bars_.end()) {
    // No bar is recorded, so the shell is told to remove the window's bar.
    shell_.set_menu_bar(window_label, nullptr);
    return;
  }
  auto* shown = new ShownMenu{kept_actions(window), {}, {}};
  const GObjectPtr<GMenu> model = build_model(window_label, *bar->second, *shown);
  GtkWidget* existing = shell_.menu_bar(window_label);
  // An existing bar widget is kept and given the new model.
  if (existing) {
    gtk_popover_menu_bar_set_menu_model(GTK_POPOVER_MENU_BAR(existing), G_MENU_MODEL(model.get()));
  } else {
    shell_.set_menu_bar(window_label,
                        gtk_popover_menu_bar_new_from_model(G_MENU_MODEL(model.get())));
  }

  // A bar's accelerators work while the window has focus, before the page sees the keys.
  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  // The capture phase lets the window's controller see keys before the web view does.
  gtk_event_controller_set_propagation_phase(shortcuts, GTK_PHASE_CAPTURE);
  for (const auto& [accel, action] : shown->shortcuts) {
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(accel.c_str());
    // Accelerators GTK cannot parse are skipped.
    if (!trigger) continue;
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts),
        gtk_shortcut_new(trigger, gtk_named_action_new(action.c_str())));
  }
  gtk_widget_add_controller(GTK_WIDGET(window), shortcuts);
  g_object_set_data(G_OBJECT(window), kShortcutsKey, shortcuts);
  // The window now owns shown, which is freed by the next show_bar or when the window goes.
  g_object_set_data_full(G_OBJECT(window), kBarActionsKey, shown,
                         [](gpointer data) { delete static_cast<ShownMenu*>(data); });
}

void GtkMenuPresenter::item_chosen(const std::string& window_label,
                                   const std::shared_ptr<MenuEntry>& item) {
  // Predefined items are handled here; any other item goes to activate_ when one is set.
  if (item->kind == MenuKind::predefined) {
    run_predefined(window_label, *item);
    return;
  }
  if (activate_) activate_(*item);
}

void GtkMenuPresenter::run_predefined(const std::string& window_label, const MenuEntry& item) {
  GtkWindow* window = shell_.window(window_label);
  WebKitWebView* view = shell_.web_view(window_label);
  // Does nothing if the window or its web view has gone since the menu was shown.
  if (!window || !view) return;
  const auto edit = [&](const char* command) {
    webkit_web_view_execute_editing_command(view, command);
  };
  switch (item.predefined) {
    case PredefinedItem::copy:
      return edit(WEBKIT_EDITING_COMMAND_COPY);
    case PredefinedItem::cut:
      return edit(WEBKIT_EDITING_COMMAND_CUT);
    case PredefinedItem::paste:
      return edit(WEBKIT_EDITING_COMMAND_PASTE);
    case PredefinedItem::select_all:
      return edit(WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case PredefinedItem::undo:
      return edit(WEBKIT_EDITING_COMMAND_UNDO);
    case PredefinedItem::redo:
      return edit(WEBKIT_EDITING_COMMAND_REDO);
    case PredefinedItem::minimize:
      return gtk_window_minimize(window);
    case PredefinedItem::maximize:
      // Maximize and fullscreen toggle according to the window's current state.
      return gtk_window_is_maximized(window) ? gtk_window_unmaximize(window)
                                             : gtk_window_maximize(window);
    case PredefinedItem::fullscreen:
      return gtk_window_is_fullscreen(window) ? gtk_window_unfullscreen(window)
                                              : gtk_window_fullscreen(window);
    case PredefinedItem::hide:
      return gtk_widget_set_visible(GTK_WIDGET(window), FALSE);
    case PredefinedItem::hide_others:
    case PredefinedItem::show_all:
      // hide_others and show_all share this loop, setting every other window's visibility to
      // whether the item is show_all.
      for (const std::string& label : shell_.window_labels()) {
        if (label == window_label) continue;
        gtk_widget_set_visible(GTK_WIDGET(shell_.window(label)),
                               item.predefined == PredefinedItem::show_all);
      }
      return;
    case PredefinedItem::close_window:
      return gtk_window_close(window);
    case PredefinedItem::quit:
      // Closes every open window, the current one included.
      for (const std::string& label : shell_.window_labels())
        gtk_window_close(shell_.window(label));
      return;
    case PredefinedItem::about:
      return gtk_show_about_dialog(window, "program-name", item.about_name.c_str(), "version",
                                   item.about_version.c_str(), nullptr);
    // Separators never get an action, and services does nothing here.
    case PredefinedItem::separator:
    case PredefinedItem::services:
      return;
  }
}

}  // namespace quorvia::host
