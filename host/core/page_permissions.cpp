/*
 * Builds the permission table that decides which host commands pages may call. A fixed list of
 * command families is expanded once into full "plugin:family|command" names. make_page_permissions
 * parses the configured origins and derives the trusted grant contexts from them. It then gives
 * every name one grant per context, limited to kCommandWindowPatterns. open_url also gets the
 * opener's URL scope, and image reading by path is withheld from contexts of remote kind.
 */
#include "core/page_permissions.h"

#include <string_view>
#include <utility>

namespace quorvia::host {
namespace {

// One group of commands sharing a plugin name; allowed_page_commands prefixes each command with
// "plugin:" and this name.
struct CommandFamily {
  std::string_view name;
  std::vector<std::string_view> commands;
};

// The shell's version query is named "shell_version" in this host.
const std::vector<CommandFamily>& command_families() {
  // Built on the first call and kept until exit; the order here fixes the order of
  // allowed_page_commands.
  static const std::vector<CommandFamily> families = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
        "shell_version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"notification",
       {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
        "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
        "register_action_types", "register_listener", "remove_active", "request_permission",
        "show"}},
      {"opener", {"open_url"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"shell", {"open"}},
      // Granted, but this host has no tray, so calls find no handler and fail.
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
        "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview",
       {"create_webview", "create_webview_window", "get_all_webviews", "internal_toggle_devtools",
        "webview_position", "webview_size"}},
      {"window",
       {"available_monitors",
        "create",
        "current_monitor",
        "cursor_position",
        "get_all_windows",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "scale_factor",
        "theme",
        "title"}},
  };
  return families;
}

// Compared with each expanded name so that only open_url receives the opener URL scope.
constexpr std::string_view kOpenUrlCommand = "plugin:opener|open_url";

// Reads any image file on disk into the page: only the host's own pages get it, never a page
// from the network.
constexpr std::string_view kImageFromPathCommand = "plugin:image|from_path";

// Throws ConfigError quoting the text, so the message shows which configured value was unusable.
Origin parse_configured_origin(const std::string& text) {
  std::optional<Origin> origin = Origin::from_url(text);
  if (!origin) throw ConfigError("\"" + text + "\" is not a valid origin");
  return std::move(*origin);
}

}  // namespace

const std::vector<std::string>& allowed_page_commands() {
  // Expanded once: family "window" with "title" becomes "plugin:window|title". A name listed twice
  // in a family would appear twice here.
  static const std::vector<std::string> commands = [] {
    std::vector<std::string> names;
    for (const CommandFamily& family : command_families()) {
      for (std::string_view command : family.commands) {
        names.push_back("plugin:" + std::string(family.name) + "|" + std::string(command));
      }
    }
    return names;
  }();
  return commands;
}

// Each call returns a new scope holding patterns for web and mail addresses.
UrlScope opener_url_scope() { return UrlScope{{"https://*", "http://*", "mailto:*"}}; }

std::optional<Origin> service_domain_of(const Origin& service_origin) {
  // Only HTTPS service origins get a parent domain; an http or loopback service falls back to its
  // exact origin.
  if (service_origin.scheme != "https") return std::nullopt;
  const std::size_t first_dot = service_origin.host.find('.');
  if (first_dot == std::string::npos) return std::nullopt;
  // Drops the first label: "app.example.com" gives "example.com", while "localhost" has no dot and
  // was refused above.
  const std::string parent = service_origin.host.substr(first_dot + 1);
  // A parent without a dot would be a top-level domain, which no deployment owns.
  if (parent.find('.') == std::string::npos) return std::nullopt;
  // Scheme and port are kept, so a service on a non-default port yields a parent origin with that
  // same port.
  return Origin{service_origin.scheme, parent, service_origin.port};
}

PermissionTable make_page_permissions(const HostConfig& config) {
  // Origins are parsed in the order service, development, app, so the first unusable one is the
  // one reported.
  const Origin service_origin = parse_configured_origin(config.service_origin);
  const std::optional<Origin> service_domain = service_domain_of(service_origin);
  // Teams live on their own sub-domains of the service domain, so the grant covers all of them.
  std::vector<GrantContext> contexts = {
      GrantContext::local(), service_domain ? GrantContext::remote_subdomains(*service_domain)
                                            : GrantContext::remote(service_origin)};
  // An empty development origin means there is none; a non-empty one must parse, or no table is
  // built.
  if (!config.dev_origin.empty()) {
    contexts.push_back(GrantContext::remote(parse_configured_origin(config.dev_origin)));
  }

  PermissionTable table(parse_configured_origin(config.app_origin));
  // Every command gets one grant per context: two without a development origin and three with one,
  // less any from_path grants skipped below.
  for (const std::string& command : allowed_page_commands()) {
    for (const GrantContext& context : contexts) {
      // Skips reading files by path for contexts of remote kind; the local context keeps it.
      if (command == kImageFromPathCommand && context.kind == GrantContext::Kind::remote) continue;
      Grant grant;
      grant.context = context;
      // Each grant gets its own copy of kCommandWindowPatterns.
      grant.window_patterns.assign(std::begin(kCommandWindowPatterns),
                                   std::end(kCommandWindowPatterns));
      // Only open_url carries a scope; every other grant leaves scope at its default.
      if (command == kOpenUrlCommand) grant.scope = opener_url_scope();
      table.allow(command, std::move(grant));
    }
  }
  return table;
}

}  // namespace quorvia::host
