#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/menu_commands.h"
#include "gtk/gobject_ptr.h"
#include "gtk/gtk_shell.h"

namespace quorvia::host {

// GTK accelerator text ("<Control><Shift>s") for a page's accelerator.
std::string gtk_accelerator(const Accelerator& accelerator);

// Shows core menus with GTK: a context menu is a GtkPopoverMenu over the window's web view, a
// window's menu is a GtkPopoverMenuBar above it. Each shown item is an action of the window's
// "quorvia-menu" group; choosing one runs a predefined item's action here and hands every other
// item to the activation callback. UI thread only.
class GtkMenuPresenter : public MenuPresenter {
 public:
  static constexpr const char* kActionGroup = "quorvia-menu";

  explicit GtkMenuPresenter(GtkShell& shell);
  GtkMenuPresenter(const GtkMenuPresenter&) = delete;
  GtkMenuPresenter& operator=(const GtkMenuPresenter&) = delete;

  // Must be set before a menu is shown.
  void on_activate(std::function<void(MenuEntry&)> callback) { activate_ = std::move(callback); }

  void popup(const std::string& window_label, const std::shared_ptr<MenuEntry>& menu,
             std::optional<MenuPosition> at) override;
  void set_menu_bar(const std::string& window_label,
                    const std::shared_ptr<MenuEntry>& menu) override;
  void refresh() override;

  // Called by the actions of shown items.
  void item_chosen(const std::string& window_label, const std::shared_ptr<MenuEntry>& item);

 private:
  struct ShownMenu;
  GObjectPtr<GMenu> build_model(const std::string& window_label, const MenuEntry& menu,
                                ShownMenu& shown);
  void show_bar(const std::string& window_label);
  void run_predefined(const std::string& window_label, const MenuEntry& item);

  GtkShell& shell_;
  std::function<void(MenuEntry&)> activate_;
  std::map<std::string, std::shared_ptr<MenuEntry>> bars_;
  std::uint64_t next_action_ = 1;
};

}  // namespace quorvia::host
