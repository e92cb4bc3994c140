#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_scheme.h"
#include "core/command_router.h"
#include "core/window_shell.h"
#include "core/worker_pool.h"

namespace quorvia::host {

struct GtkShellSettings {
  std::string app_scheme;                  // e.g. "quorvia"; served from assets
  const EmbeddedAssets* assets = nullptr;  // must outlive the shell
  std::vector<std::string> page_scripts;   // run at document start after the internals object
  // Commands that block (network, disk) and so run on a worker thread, by name prefix.
  std::vector<std::string> background_prefixes;
  // A PEM certificate trusted for one host name only (the local profile's self-signed one);
  // empty trusts nothing beyond the system's authorities.
  std::string trusted_certificate_file;
  std::string trusted_certificate_host;
};

// Linux windows: GTK 4 windows holding one WebKitGTK web view each (none yet for a window a
// page created bare), keyed by label. It only translates: page calls go to the CommandRouter with
// the window's label and the address of the page load they came from, and app-scheme requests to
// respond_to_app_scheme. UI thread only.
//
// Who called: the message handler lives in an isolated script world that only the host bridge
// runs in, in the top frame of pages whose origin the permission table grants. The bridge
// registers a random token for its document; the shell binds it to the page load committed at
// that moment and forgets it when the next load commits, so a call carrying it is judged by
// that page's address, and a call from a page that has gone is refused.
class GtkShell : public WindowShell {
 public:
  // app may be null (tests): windows then keep no application alive.
  GtkShell(GtkApplication* app, GtkShellSettings settings);
  ~GtkShell() override;
  GtkShell(const GtkShell&) = delete;
  GtkShell& operator=(const GtkShell&) = delete;

  // Must be set before the first window opens. Both must outlive every window's calls; without
  // a pool, background commands run on the UI thread.
  void set_router(const CommandRouter* router, WorkerPool* background = nullptr) {
    router_ = router;
    background_ = background;
  }
  // Called after a window closed, with its label.
  void on_window_closed(std::function<void(const std::string&)> callback) {
    window_closed_ = std::move(callback);
  }

  void create_window(const WindowOptions& options) override;
  void add_webview(const std::string& window_label, const WebViewOptions& options) override;
  std::vector<std::string> window_labels() const override;
  std::vector<WebViewEntry> webviews() const override;
  void run_script(const std::string& label, const std::string& script) override;

  GtkWindow* window(std::string_view label) const;
  // The web view of the window labelled label; null for a window that holds none.
  WebKitWebView* web_view(std::string_view label) const;
  // Shows bar above the window's web view in place of any earlier one; nullptr removes it.
  void set_menu_bar(std::string_view label, GtkWidget* bar);
  GtkWidget* menu_bar(std::string_view label) const;

  struct Window;  // one open window; internal

 private:
  Window* find(std::string_view label) const;
  // Window and web-view labels share one name space, so a label names one thing.
  bool label_taken(std::string_view label) const;
  void attach_webview(Window& window, const std::string& label, const std::string& url);
  static void on_destroy(GtkWidget* widget, gpointer data);
  static gboolean on_script_message(WebKitUserContentManager* manager, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data);
  static gboolean on_print(WebKitWebView* view, WebKitPrintOperation* print, gpointer data);
  static void on_app_scheme_request(WebKitURISchemeRequest* request, gpointer data);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data);
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data);
  // True when the window shows a granted page and target's origin is not granted.
  bool leaves_granted_origins(const Window& window, std::string_view target) const;
  // Hands url to the system browser as the window's page would through "open_url".
  void open_outside(const Window& window, const std::string& url) const;
  void handle_message(Window& window, JSCValue* value, WebKitScriptMessageReply* reply);
  // Binds a host bridge's token to the window's committed page load; returns why not, or "".
  std::string register_page_token(Window& window, std::string_view token,
                                  std::string_view url) const;
  bool runs_in_background(std::string_view command) const;

  GtkApplication* app_;
  GtkShellSettings settings_;
  const CommandRouter* router_ = nullptr;
  WorkerPool* background_ = nullptr;
  std::function<void(const std::string&)> window_closed_;
  std::vector<std::unique_ptr<Window>> windows_;
};

}  // namespace quorvia::host
