// quorvia: the desktop host. Registers its plugins, builds the application context, opens the
// main window on the service origin and runs until the last window closes.
#include <gtk/gtk.h>
#include <pthread.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/command_router.h"
#include "core/host_config.h"
#include "core/origin.h"
#include "core/page_permissions.h"
#include "core/update_metadata.h"
#include "core/updater.h"
#include "core/worker_pool.h"
#include "embed/embedded_client.h"
#include "gtk/app_icon.h"
#include "gtk/gobject_ptr.h"
#include "gtk/gtk_menus.h"
#include "gtk/gtk_shell.h"
#include "gtk/gtk_window_inspector.h"
#include "gtk/pixbuf_image_decoder.h"
#include "gtk/xdg_directories.h"
#include "plugins/http_fetch.h"
#include "plugins/notifications.h"
#include "plugins/page_commands.h"
#include "plugins/page_scripts.h"
#include "plugins/system_open.h"

namespace {

using namespace quorvia::host;

// Exit status that fatal uses for every start-up or run failure.
constexpr int kFatalStatus = 101;
// 8 shifted left by 20 bits is 8 times 1,048,576 bytes, that is 8 MiB.
constexpr std::size_t kContextStack = std::size_t{8} << 20;
constexpr int kIconSide = 32;
// Background commands are the updater's: one at a time is all a page needs, a few may wait.
constexpr std::size_t kBackgroundThreads = 2;
// Second argument to the WorkerPool below, after the thread count.
constexpr std::size_t kMaxQueuedBackgroundCommands = 16;

// What start-up builds once and every part reads afterwards.
struct AppContext {
  // Set to the configuration compiled into the program. The other fields are derived from it.
  const HostConfig* config = nullptr;
  // Optional, so the context can start empty and be filled field by field inside the worker
  // thread.
  std::optional<PermissionTable> permissions;
  std::optional<EmbeddedAssets> assets;
  // 32 by 32 pixels times 4 channels is 4096 bytes, all 0xff, which is opaque white.
  std::vector<unsigned char> default_icon;  // 32 by 32 RGBA
  std::string package_name;
  SemVer package_version;
};

// Carries the result out of the worker thread: context is set only on success, error only when a
// std::exception was caught.
struct ContextJob {
  std::unique_ptr<AppContext> context;
  std::string error;
};

// Thread entry with the pthread signature. An exception escaping a thread function would end the
// process, so std::exception is caught and kept as text.
void* build_context(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  try {
    auto context = std::make_unique<AppContext>();
    context->config = &compiled_host_config();
    context->permissions.emplace(make_page_permissions(*context->config));
    context->assets.emplace(embedded_client_files());
    context->default_icon.assign(std::size_t{kIconSide} * kIconSide * 4, 0xff);
    context->package_name = context->config->product_name;
    context->package_version = context->config->version;
    // Moved into the job only after every step has succeeded, so a partly built context is never
    // handed out.
    job->context = std::move(context);
  } catch (const std::exception& error) {
    job->error = error.what();
  }
  return nullptr;
}

[[noreturn]] void fatal(const std::string& message) {
  // std::endl flushes, which matters because _Exit skips the stream flushing of a normal exit.
  std::cerr << "quorvia: " << message << std::endl;
  // Nothing else is running yet or any more; skip static destructors of half-built state.
  std::_Exit(kFatalStatus);
}

// The context is large; it is built on a thread with a known stack rather than relying on
// the main thread's.
std::unique_ptr<AppContext> build_context_on_large_stack() {
  ContextJob job;
  pthread_attr_t attributes;
  pthread_t thread;
  if (pthread_attr_init(&attributes) != 0 ||
      pthread_attr_setstacksize(&attributes, kContextStack) != 0 ||
      pthread_create(&thread, &attributes, &build_context, &job) != 0) {
    fatal("unable to create thread with 8MiB stack");
  }
  pthread_attr_destroy(&attributes);
  // The join blocks until the build finishes, so job, a local, stays valid for the thread's whole
  // life.
  pthread_join(thread, nullptr);
  if (!job.context) fatal("the generated application context failed during creation: " + job.error);
  return std::move(job.context);
}

// Returns an empty path when /proc/self/exe cannot be read, and the updater receives it as it is.
std::filesystem::path own_executable() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

// User data for the activate handler. It points at objects local to main that live until
// g_application_run returns.
struct Host {
  GtkShell* shell;
  const HostConfig* config;
};

// Each activation installs the icon and creates only the configured windows marked to open at
// start, in configuration order.
void on_activate(GApplication*, gpointer data) {
  const auto* host = static_cast<Host*>(data);
  install_app_icon();
  for (const WindowConfig& window : host->config->windows) {
    if (!window.create_at_start) continue;
    host->shell->create_window({window.label, window.url, window.title, window.width, window.height,
                                window.focused, window.visible});
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Declared outside the try, so the application object outlives the shell and everything else
  // built inside the block. It is released explicitly after them.
  GObjectPtr<GtkApplication> app;
  int status = 0;
  try {
    std::unique_ptr<AppContext> context = build_context_on_large_stack();
    const HostConfig& config = *context->config;
    // NON_UNIQUE skips single-instance negotiation, so several processes can run side by side.
    app = adopt(gtk_application_new(config.identifier.c_str(), G_APPLICATION_NON_UNIQUE));

    // Plugins, in the order they initialise and add their page scripts.
    const Updater updater(
        config.plugins.updater, config.version, current_platform(),
        [&config](const std::string& url) {
          // Without a development certificate, fetches trust only the system's authorities.
          // Otherwise the certificate is also trusted for the dev origin's host alone.
          if (config.security.dev_certificate.empty()) return http_fetch(url);
          // The local profile's service answers with the development certificate.
          const FetchTrust trust{config.security.dev_certificate,
                                 Origin::from_url(config.dev_origin).value().host};
          return http_fetch(url, kMaxFetchBytes, &trust);
        },
        own_executable());

    GtkShellSettings settings;
    settings.app_scheme = config.app_scheme;
    // Points into the context, which lives for the whole try block and so outlives the shell.
    settings.assets = &*context->assets;
    settings.page_scripts = {std::string(launcher_link_script()), std::string(opener_link_script()),
                             std::string(notification_script())};
    // Every updater command goes to the worker pool. The trailing bar keeps the prefix from
    // matching other names that merely begin the same way.
    settings.background_prefixes = {"plugin:updater|"};
    if (!config.security.dev_certificate.empty()) {
      settings.trusted_certificate_file = config.security.dev_certificate;
      // value() throws std::bad_optional_access when dev_origin does not parse, and start-up then
      // ends through the catch below.
      settings.trusted_certificate_host = Origin::from_url(config.dev_origin).value().host;
    }
    // Built over the context's permission table, which stays alive for as long as the router does.
    CommandRouter router(*context->permissions);
    GtkShell shell(app.get(), settings);
    GtkWindowInspector window_inspector(shell);
    const PixbufImageDecoder image_decoder;
    GtkMenuPresenter menu_presenter(shell);
    // Holds references to the objects declared above it. Being declared after them, it is
    // destroyed before any of them.
    PageCommands page_commands(config,
                               {.windows = shell,
                                .inspector = window_inspector,
                                .menu_presenter = menu_presenter,
                                .image_decoder = image_decoder,
                                .updater = updater,
                                .directories = xdg_user_directories(),
                                .launcher_open = &open_with_default_handler,
                                .opener_open = &open_with_default_handler,
                                .show_notification = &show_desktop_notification},
                               router);
    // Sends menu choices, and below them window closings, back to page_commands through
    // by-reference captures.
    menu_presenter.on_activate([&](MenuEntry& item) { page_commands.menu_item_chosen(item); });
    shell.on_window_closed([&](const std::string& label) { page_commands.window_closed(label); });
    // Declared last, so it is joined first: no command outlives what it uses.
    WorkerPool background(kBackgroundThreads, kMaxQueuedBackgroundCommands);
    // Set once the pool exists and before g_application_run, so it comes before the first window
    // opens, as set_router requires.
    shell.set_router(&router, &background);

    Host host{&shell, &config};
    // Connected last, once every object that host points to exists.
    g_signal_connect(app.get(), "activate", G_CALLBACK(&on_activate), &host);
    // Runs the GTK main loop until the last window closes, then returns the application's exit
    // status.
    status = g_application_run(G_APPLICATION(app.get()), argc, argv);
  } catch (const std::exception& error) {
    fatal(std::string("running the application failed: ") + error.what());
  }
  // Releases the application only after the try block has destroyed the shell, the pool and
  // everything else built there.
  app.reset();
  // A non-zero status from the loop is also routed through fatal, so the process exits with 101
  // rather than with that status.
  if (status != 0) fatal("running the application failed with status " + std::to_string(status));
  return 0;
}
