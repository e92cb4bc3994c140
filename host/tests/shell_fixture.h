// The host's parts wired as main.cpp wires them, around real GTK windows and WebKit web views;
// needs a display (the test run uses Xvfb). The desktop's default handlers and notification
// service are replaced by recorders.
#pragma once

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_scheme.h"
#include "core/command_router.h"
#include "core/host_config.h"
#include "core/origin.h"
#include "core/page_permissions.h"
#include "core/updater.h"
#include "core/worker_pool.h"
#include "gtk/gtk_menus.h"
#include "gtk/gtk_shell.h"
#include "gtk/gtk_window_inspector.h"
#include "gtk/pixbuf_image_decoder.h"
#include "gtk/xdg_directories.h"
#include "plugins/page_commands.h"
#include "plugins/page_scripts.h"

namespace quorvia::host::testing {

inline constexpr const char* kServiceOrigin = "https://app.quorvia.test";
// Runs on the shell's worker pool, like the updater's commands; a test that needs it grants it.
inline constexpr std::string_view kSlowBackgroundCommand = "plugin:test|slow";

inline std::vector<unsigned char> compress(std::string_view text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size,
                                    out.data()));
  out.resize(size);
  return out;
}

// Spins the GTK main loop until done() holds or the time runs out.
// Blocks between events (a tick wakes it) rather than spinning, which would starve WebKit's
// processes on a busy machine.
template <typename Predicate>
inline bool run_loop_until(Predicate done, int timeout_ms = 30000) {
  const gint64 deadline = g_get_monotonic_time() + gint64{timeout_ms} * 1000;
  const guint tick = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  return done();
}

// Runs body as an async function in the page and returns the JSON of its result, or
// "rejected: <message>" when it throws.
inline std::string run_js(WebKitWebView* view, const std::string& body) {
  const std::string wrapped = "try { return JSON.stringify(await (async () => { " + body +
                              " })()); } catch (error) { return 'rejected: ' + error.message; }";
  struct Outcome {
    bool done = false;
    std::string text;
  } outcome;
  webkit_web_view_call_async_javascript_function(
      view, wrapped.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &error);
        if (value) {
          char* text = jsc_value_to_string(value);
          out->text = text;
          g_free(text);
          g_object_unref(value);
        } else {
          out->text = std::string("script failed: ") + (error ? error->message : "?");
          g_clear_error(&error);
        }
        out->done = true;
      },
      &outcome);
  EXPECT_TRUE(run_loop_until([&] { return outcome.done; })) << "script never finished: " << body;
  return outcome.text;
}

// Runs start, which begins loading address in view, and waits until that load has finished
// (an earlier load, such as the window's first blank page, may finish in between).
template <typename Start>
void load_and_wait(WebKitWebView* view, const std::string& address, Start start) {
  struct Wait {
    std::string address;
    bool finished = false;
  } wait{address};
  const gulong handler =
      g_signal_connect(view, "load-changed",
                       G_CALLBACK(+[](WebKitWebView* source, WebKitLoadEvent event, gpointer data) {
                         auto* state = static_cast<Wait*>(data);
                         const char* uri = webkit_web_view_get_uri(source);
                         if (event == WEBKIT_LOAD_FINISHED && uri && state->address == uri)
                           state->finished = true;
                       }),
                       &wait);
  start();
  EXPECT_TRUE(run_loop_until([&] { return wait.finished; }))
      << address << " never finished loading";
  g_signal_handler_disconnect(view, handler);
}

class ShellTest : public ::testing::Test {
 protected:
  // dev_origin and dev_certificate as a build profile gives them: the origin is granted, and the
  // certificate trusted for its host.
  explicit ShellTest(const std::string& dev_origin = "", const std::string& dev_certificate = "")
      : config(make_host_config({.service_origin = kServiceOrigin,
                                 .dev_origin = dev_origin,
                                 .bundle_identifier = "com.quorvia.desktop",
                                 .version = "3.1.49",
                                 .updater_pubkey = "",
                                 .open_dev_origin = false,
                                 .dev_certificate = dev_certificate})),
        permissions(make_page_permissions(config)),
        router(permissions) {
    files_storage = {
        {"/index.html", compress("<!doctype html><title>client index</title><p>the client</p>")},
        {"/meeting.html", compress("<!doctype html><title>meeting page</title>")},
        {"/app.js", compress("window.appLoaded = true;")},
    };
    for (const auto& [path, bytes] : files_storage) files.push_back({path, bytes});
    assets.emplace(files);

    GtkShellSettings settings;
    settings.app_scheme = config.app_scheme;
    settings.assets = &*assets;
    settings.page_scripts = {std::string(launcher_link_script()), std::string(opener_link_script()),
                             std::string(notification_script())};
    if (!dev_certificate.empty()) {
      settings.trusted_certificate_file = dev_certificate;
      settings.trusted_certificate_host = Origin::from_url(dev_origin).value().host;
    }
    settings.background_prefixes = {"plugin:updater|", std::string(kSlowBackgroundCommand)};
    shell.emplace(nullptr, settings);
    window_inspector.emplace(*shell);
    menu_presenter.emplace(*shell);
    page_commands.emplace(
        config,
        PagePlatform{
            .windows = *shell,
            .inspector = *window_inspector,
            .menu_presenter = *menu_presenter,
            .image_decoder = image_decoder,
            .updater = updater,
            .directories = xdg_user_directories(),
            .launcher_open = [this](const std::string& uri) { launched.push_back(uri); },
            .opener_open = [this](const std::string& uri) { opened.push_back(uri); },
            .show_notification =
                [this](const DesktopNotification& notification) { shown.push_back(notification); }},
        router);
    menu_presenter->on_activate([this](MenuEntry& item) { page_commands->menu_item_chosen(item); });
    shell->on_window_closed(
        [this](const std::string& label) { page_commands->window_closed(label); });
    // Lets a test see whether a command that the table refuses ever ran.
    router.add("plugin:window|set_focus",
               [this](const boost::json::object&, const CommandContext&) {
                 ++set_focus_runs;
                 return boost::json::value(nullptr);
               });
    background.emplace(2, 8);
    shell->set_router(&router, &*background);
  }

  ~ShellTest() override {
    while (!shell->window_labels().empty()) {
      gtk_window_destroy(shell->window(shell->window_labels().front()));
    }
  }

  void SetUp() override { ASSERT_TRUE(gtk_init_check()) << "no display; run under xvfb-run"; }

  // Opens a window whose page is html at the given address, as if served from there.
  WebKitWebView* open_page(const std::string& label, const std::string& address,
                           const std::string& html = "<!doctype html><title>page</title>") {
    shell->create_window({label, "about:blank", "Quorvia", 1600, 900, true, true});
    WebKitWebView* view = shell->web_view(label);
    load_and_wait(view, address,
                  [&] { webkit_web_view_load_html(view, html.c_str(), address.c_str()); });
    return view;
  }

  WebKitWebView* open_app_page(const std::string& label, const std::string& url) {
    WebKitWebView* view = nullptr;
    shell->create_window({label, "about:blank", "Quorvia", 800, 600, true, true});
    view = shell->web_view(label);
    load_and_wait(view, url, [&] { webkit_web_view_load_uri(view, url.c_str()); });
    return view;
  }

  HostConfig config;
  PermissionTable permissions;
  CommandRouter router;
  std::vector<std::pair<std::string, std::vector<unsigned char>>> files_storage;
  std::vector<EmbeddedFile> files;
  std::optional<EmbeddedAssets> assets;
  std::optional<GtkShell> shell;
  std::optional<GtkWindowInspector> window_inspector;
  PixbufImageDecoder image_decoder;
  std::optional<GtkMenuPresenter> menu_presenter;
  Updater updater{config.plugins.updater, config.version, "linux-x86_64",
                  [](const std::string& url) -> std::string {
                    throw std::runtime_error("no network in this test: " + url);
                  },
                  "/nonexistent/quorvia"};
  std::vector<std::string> launched;
  std::vector<std::string> opened;
  std::vector<DesktopNotification> shown;
  std::optional<PageCommands> page_commands;
  int set_focus_runs = 0;
  // Last, so it is joined first: no background command outlives what it calls.
  std::optional<WorkerPool> background;
};

}  // namespace quorvia::host::testing
