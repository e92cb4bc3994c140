#include "gtk/gtk_shell.h"

#include <optional>
#include <stdexcept>

#include "core/origin.h"
#include "gtk/gobject_ptr.h"
#include "gtk/main_loop.h"
#include "plugins/page_scripts.h"

namespace quorvia::host {

struct GtkShell::Window {
  GtkShell* shell = nullptr;
  std::string label;
  // The page load the web view last committed: its address, and the token its host bridge
  // registered (empty until it does). Both are replaced when the next page commits.
  std::string page_uri;
  std::string page_token;
  GtkWindow* window = nullptr;
  GtkBox* content = nullptr;  // the menu bar, if any, above the web view
  GtkWidget* menu_bar = nullptr;
  WebKitWebView* view = nullptr;  // none for a window created bare, until a page adds one
  std::string webview_label;
};

namespace {

// The shell whose assets answer the app scheme. WebKit registers a scheme once per process.
const EmbeddedAssets* g_scheme_assets = nullptr;
std::string g_scheme_name;

// What a host bridge's token looks like: 32 lower-case hexadecimal digits.
bool well_formed_token(std::string_view token) {
  return token.size() == 32 &&
         token.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string reply_json(const CommandResult& result) {
  if (result.ok())
    return boost::json::serialize(boost::json::object{{"ok", true}, {"value", result.value}});
  return boost::json::serialize(boost::json::object{{"ok", false}, {"error", result.error}});
}

void send_reply(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& json) {
  g_autoptr(JSCValue) value = jsc_value_new_string(context, json.c_str());
  webkit_script_message_reply_return_value(reply, value);
}

// A reply that a worker thread answers later: what it needs of the message, kept alive. Made,
// answered and dropped on the UI thread only.
struct LaterReply {
  std::shared_ptr<WebKitScriptMessageReply> reply;
  std::shared_ptr<JSCContext> context;

  LaterReply(WebKitScriptMessageReply* message_reply, JSCContext* message_context)
      : reply(webkit_script_message_reply_ref(message_reply), &webkit_script_message_reply_unref),
        context(JSC_CONTEXT(g_object_ref(message_context)), GObjectUnref{}) {}
  void send(const std::string& json) const { send_reply(reply.get(), context.get(), json); }
};

// Memory. A window holds one long-lived app page, not a browser's run of pages; each choice
// below was kept because it lowered the idle memory that bench/host-window.bench.mjs measures.
// (Memory-pressure limits for the web process, a smaller cache model, the back/forward cache
// off and WebGL off were tried and changed nothing measurable for this page.)

// The windows hold a menu bar and a web view painted on the CPU, so GTK's cairo renderer
// suffices; its GL renderer would load Mesa and keep its buffers in this process. GTK reads the
// choice when a window is realized and offers no call for it; a GSK_RENDERER set by the user
// still wins.
void use_cairo_renderer() { g_setenv("GSK_RENDERER", "cairo", FALSE); }

// With the cairo renderer GTK still opens a GL display for its own use; GTK 4.8 has no call to
// keep it from doing so, only this switch, read when GTK starts. (WebKit opens its own EGL
// display in every process regardless.) A GDK_DEBUG set by the user still wins.
void keep_gl_out_of_gtk() { g_setenv("GDK_DEBUG", "gl-disable", FALSE); }

// The network process keeps its heap after the page's start-up burst unless something asks it
// to give memory back, and by default nothing watches it. A limit makes it check every few
// seconds and release caches above a third of the limit. Network processes started after this
// call get it, so it must come before the first network session.
void limit_network_process_memory() {
  constexpr unsigned kNetworkMemoryLimitMiB = 48;
  constexpr double kPollSeconds = 5;
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, kNetworkMemoryLimitMiB);
  webkit_memory_pressure_settings_set_poll_interval(settings, kPollSeconds);
  webkit_network_session_set_memory_pressure_settings(settings);
  webkit_memory_pressure_settings_free(settings);
}

// Per web view. The app draws plain document content; painting it on the CPU avoids a GL
// context (Mesa's, without a GPU) in the web process and is what the UI's cairo renderer
// composites best.
void apply_memory_settings(WebKitSettings* settings) {
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

// WebKit then accepts exactly this certificate from this host, and no other certificate that
// fails the system's checks.
void trust_certificate_for_host(const std::string& file, const std::string& host) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GTlsCertificate) certificate = g_tls_certificate_new_from_file(file.c_str(), &error);
  if (!certificate) {
    const std::string reason = error ? error->message : "unknown error";
    throw std::runtime_error("the development certificate \"" + file + "\" cannot be read (" +
                             reason + "); scripts/setup makes it");
  }
  webkit_network_session_allow_tls_certificate_for_host(webkit_network_session_get_default(),
                                                        certificate, host.c_str());
}

void finish_with_text(WebKitURISchemeRequest* request, int status, const char* reason,
                      const std::string& text) {
  g_autoptr(GBytes) bytes = g_bytes_new(text.data(), text.size());
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(text.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
  webkit_uri_scheme_response_set_content_type(response, "text/plain");
  webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace

GtkShell::GtkShell(GtkApplication* app, GtkShellSettings settings)
    : app_(app), settings_(std::move(settings)) {
  use_cairo_renderer();
  keep_gl_out_of_gtk();
  limit_network_process_memory();
  if (!settings_.trusted_certificate_file.empty()) {
    trust_certificate_for_host(settings_.trusted_certificate_file,
                               settings_.trusted_certificate_host);
  }
  if (settings_.app_scheme.empty() || !settings_.assets) return;
  g_scheme_assets = settings_.assets;
  if (g_scheme_name.empty()) {
    g_scheme_name = settings_.app_scheme;
    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(context, g_scheme_name.c_str(), &on_app_scheme_request,
                                           nullptr, nullptr);
    // Pages of the embedded build are a secure context, as they would be over HTTPS.
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(context), g_scheme_name.c_str());
  }
}

GtkShell::~GtkShell() {
  if (g_scheme_assets == settings_.assets) g_scheme_assets = nullptr;
  // Windows still open belong to GTK now; stop them calling back into this object.
  for (const auto& window : windows_) {
    g_signal_handlers_disconnect_by_data(window->window, window.get());
    if (!window->view) continue;
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(window->view),
                                         window.get());
    g_signal_handlers_disconnect_by_data(window->view, window.get());
  }
}

bool GtkShell::label_taken(std::string_view label) const {
  for (const auto& window : windows_) {
    if (window->label == label || (window->view && window->webview_label == label)) return true;
  }
  return false;
}

void GtkShell::create_window(const WindowOptions& options) {
  if (find(options.label)) {
    throw std::runtime_error("a window labelled \"" + options.label + "\" already exists");
  }
  if (label_taken(options.label)) {
    throw std::runtime_error("the label \"" + options.label + "\" is taken by a web view");
  }
  auto record = std::make_unique<Window>();
  record->shell = this;
  record->label = options.label;

  GtkWidget* window = app_ ? gtk_application_window_new(app_) : gtk_window_new();
  record->window = GTK_WINDOW(window);
  gtk_window_set_title(GTK_WINDOW(window), options.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), options.width, options.height);
  GtkWidget* content_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  record->content = GTK_BOX(content_box);
  gtk_window_set_child(GTK_WINDOW(window), content_box);
  g_signal_connect(window, "destroy", G_CALLBACK(&on_destroy), record.get());

  Window& added = *record;
  windows_.push_back(std::move(record));
  if (!options.url.empty()) attach_webview(added, options.label, options.url);
  if (options.visible) {
    if (options.focus) {
      gtk_window_present(GTK_WINDOW(window));
    } else {
      gtk_widget_set_visible(window, TRUE);
    }
  }
}

void GtkShell::add_webview(const std::string& window_label, const WebViewOptions& options) {
  Window* window = find(window_label);
  if (!window) throw std::runtime_error("no window labelled \"" + window_label + "\"");
  if (window->view) {
    throw std::runtime_error("the window \"" + window_label + "\" already holds a web view");
  }
  if (label_taken(options.label)) {
    throw std::runtime_error("the label \"" + options.label + "\" is taken");
  }
  attach_webview(*window, options.label, options.url);
  if (options.focus) gtk_widget_grab_focus(GTK_WIDGET(window->view));
}

void GtkShell::attach_webview(Window& window, const std::string& label, const std::string& url) {
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  // The handler exists in the host's world only: no script of any page or frame can post to
  // it, only the host bridge, which runs in the top frame of granted pages.
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content, kMessageHandlerName, kHostWorldName);
  g_signal_connect(
      content, (std::string("script-message-with-reply-received::") + kMessageHandlerName).c_str(),
      G_CALLBACK(&on_script_message), &window);
  const std::vector<GrantContext> granted = router_->permissions().page_contexts();
  std::vector<std::pair<std::string, const char*>> scripts = {
      {host_bridge_script(granted), kHostWorldName}, {internals_script(granted), nullptr}};
  for (const std::string& source : settings_.page_scripts) scripts.emplace_back(source, nullptr);
  for (const auto& [source, world] : scripts) {
    // Top frame only: no frame gets the internals object or the bridge, whatever its origin.
    g_autoptr(WebKitUserScript) script =
        world
            ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                               nullptr, nullptr)
            : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
  }

  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  window.view = WEBKIT_WEB_VIEW(view);
  window.webview_label = label;
  apply_memory_settings(webkit_web_view_get_settings(window.view));
  g_signal_connect(view, "print", G_CALLBACK(&on_print), &window);
  g_signal_connect(view, "load-changed", G_CALLBACK(&on_load_changed), &window);
  g_signal_connect(view, "decide-policy", G_CALLBACK(&on_decide_policy), &window);
  gtk_widget_set_vexpand(view, TRUE);
  gtk_box_append(window.content, view);
  webkit_web_view_load_uri(window.view, url.c_str());
}

std::vector<std::string> GtkShell::window_labels() const {
  std::vector<std::string> labels;
  labels.reserve(windows_.size());
  for (const auto& window : windows_) labels.push_back(window->label);
  return labels;
}

std::vector<WebViewEntry> GtkShell::webviews() const {
  std::vector<WebViewEntry> entries;
  for (const auto& window : windows_) {
    if (window->view) entries.push_back({window->webview_label, window->label});
  }
  return entries;
}

void GtkShell::run_script(const std::string& label, const std::string& script) {
  Window* window = find(label);
  if (!window || !window->view) return;
  webkit_web_view_evaluate_javascript(window->view, script.c_str(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

GtkWindow* GtkShell::window(std::string_view label) const {
  Window* window = find(label);
  return window ? window->window : nullptr;
}

WebKitWebView* GtkShell::web_view(std::string_view label) const {
  Window* window = find(label);
  return window ? window->view : nullptr;
}

void GtkShell::set_menu_bar(std::string_view label, GtkWidget* bar) {
  Window* window = find(label);
  if (!window) return;
  if (window->menu_bar) gtk_box_remove(window->content, window->menu_bar);
  window->menu_bar = bar;
  if (bar) gtk_box_prepend(window->content, bar);
}

GtkWidget* GtkShell::menu_bar(std::string_view label) const {
  Window* window = find(label);
  return window ? window->menu_bar : nullptr;
}

GtkShell::Window* GtkShell::find(std::string_view label) const {
  for (const auto& window : windows_) {
    if (window->label == label) return window.get();
  }
  return nullptr;
}

void GtkShell::on_destroy(GtkWidget*, gpointer data) {
  auto* window = static_cast<Window*>(data);
  GtkShell* shell = window->shell;
  const std::string label = window->label;
  std::erase_if(shell->windows_, [&](const auto& entry) { return entry.get() == window; });
  if (shell->window_closed_) shell->window_closed_(label);
}

bool GtkShell::runs_in_background(std::string_view command) const {
  for (const std::string& prefix : settings_.background_prefixes) {
    if (command.starts_with(prefix)) return true;
  }
  return false;
}

gboolean GtkShell::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                     WebKitScriptMessageReply* reply, gpointer data) {
  auto* window = static_cast<Window*>(data);
  window->shell->handle_message(*window, value, reply);
  return TRUE;
}

void GtkShell::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  // A new page load: the old page's token dies with it, whatever origin the new one has.
  auto* window = static_cast<Window*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  window->page_uri = uri ? uri : "";
  window->page_token.clear();
}

void GtkShell::handle_message(Window& window, JSCValue* value, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(value);
  auto refuse = [&](const std::string& error) {
    send_reply(reply, context, reply_json(CommandResult::refusal(error)));
  };
  if (!router_ || !jsc_value_is_string(value)) return refuse("malformed host call");

  g_autofree char* text = jsc_value_to_string(value);
  boost::system::error_code parse_error;
  const boost::json::value message = boost::json::parse(text, parse_error);
  if (parse_error || !message.is_object()) return refuse("malformed host call");
  const boost::json::object& fields = message.get_object();

  if (const boost::json::value* hello = fields.if_contains("hello")) {
    const boost::json::value* url = fields.if_contains("url");
    if (!hello->is_string() || !well_formed_token(hello->get_string()) || !url ||
        !url->is_string()) {
      return refuse("malformed host call");
    }
    if (const std::string error =
            register_page_token(window, hello->get_string(), url->get_string());
        !error.empty()) {
      return refuse(error);
    }
    send_reply(reply, context, reply_json(CommandResult::success(nullptr)));
    return;
  }

  const boost::json::value* token = fields.if_contains("token");
  const boost::json::value* command = fields.if_contains("command");
  if (!token || !token->is_string() || window.page_token.empty() ||
      token->get_string() != window.page_token) {
    return refuse("host calls are only accepted from the page the window shows");
  }
  if (!command || !command->is_string()) return refuse("malformed host call");

  // The page's address is the committed page load's, never the message's.
  const boost::json::value* args = fields.if_contains("args");
  CommandCall call{std::string(command->get_string()), window.label, window.page_uri,
                   args ? *args : boost::json::value(nullptr)};

  if (!background_ || !runs_in_background(call.command)) {
    send_reply(reply, context, reply_json(router_->invoke(call)));
    return;
  }
  // The worker moves the reply on to the UI thread rather than dropping a copy itself, so the
  // WebKit objects are only ever released there.
  auto pending = std::make_shared<LaterReply>(reply, context);
  const bool queued = background_->submit([router = router_, call = std::move(call),
                                           later = std::move(pending)]() mutable {
    std::string json = reply_json(router->invoke(call));
    post_to_main_loop([later = std::move(later), json = std::move(json)] { later->send(json); });
  });
  if (!queued) refuse("the host is busy with other background commands; try again later");
}

gboolean GtkShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer data) {
  // Judged at the response: only there does WebKit say whether a load is the main page's.
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const char* target =
      webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  auto* window = static_cast<Window*>(data);
  if (!target || !window->shell->leaves_granted_origins(*window, target)) return FALSE;
  webkit_policy_decision_ignore(decision);
  window->shell->open_outside(*window, target);
  return TRUE;
}

bool GtkShell::leaves_granted_origins(const Window& window, std::string_view target) const {
  const PermissionTable& table = router_->permissions();
  const std::optional<Origin> from = Origin::from_url(window.page_uri);
  if (!from || !table.grants_origin(*from)) return false;
  const std::optional<Origin> to = Origin::from_url(target);
  return !to || !table.grants_origin(*to);
}

void GtkShell::open_outside(const Window& window, const std::string& url) const {
  // The same path as the page's own "open_url": the opener's scope decides what may open.
  const CommandResult result = router_->invoke(
      {"plugin:opener|open_url", window.label, window.page_uri, boost::json::object{{"url", url}}});
  if (!result.ok()) {
    g_message("navigation of \"%s\" to \"%s\" stopped: %s", window.label.c_str(), url.c_str(),
              result.error.c_str());
  }
}

std::string GtkShell::register_page_token(Window& window, std::string_view token,
                                          std::string_view url) const {
  // One token per page load: a second one is a replay, or a page that is not the one committed.
  if (!window.page_token.empty()) return "this page already registered with the host";
  const std::optional<Origin> sender = Origin::from_url(url);
  const std::optional<Origin> committed = Origin::from_url(window.page_uri);
  if (!sender || !committed || *sender != *committed) {
    return "host calls are only accepted from the page the window shows";
  }
  if (!router_->permissions().grants_origin(*committed)) {
    return "pages from \"" + committed->to_string() + "\" may not call the host";
  }
  window.page_token = token;
  return {};
}

gboolean GtkShell::on_print(WebKitWebView*, WebKitPrintOperation*, gpointer data) {
  // Printing is a host command like any other; the permission table decides, and without a
  // handler nothing prints.
  auto* window = static_cast<Window*>(data);
  const CommandResult result = window->shell->router_->invoke(
      {"plugin:webview|print", window->label, window->page_uri, nullptr});
  if (!result.ok())
    g_message("print from \"%s\" refused: %s", window->label.c_str(), result.error.c_str());
  return TRUE;
}

void GtkShell::on_app_scheme_request(WebKitURISchemeRequest* request, gpointer) {
  const std::string prefix = g_scheme_name + "://localhost/";
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!g_scheme_assets || !uri || !std::string_view(uri).starts_with(prefix)) {
    finish_with_text(request, 404, "Not Found", "not found");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  AppSchemeResponse answer = respond_to_app_scheme(*g_scheme_assets, path ? path : "/");
  switch (answer.status) {
    case AppSchemeStatus::ok:
      break;
    case AppSchemeStatus::bad_request:
      finish_with_text(request, 400, "Bad Request", answer.error);
      return;
    case AppSchemeStatus::not_found:
      finish_with_text(request, 404, "Not Found", answer.error);
      return;
    case AppSchemeStatus::internal_error:
      finish_with_text(request, 500, "Internal Server Error", answer.error);
      return;
  }
  // The bytes move into GLib, which frees them with the response.
  auto* body = new std::string(std::move(answer.body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
      body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, answer.mime_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace quorvia::host
