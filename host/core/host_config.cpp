/*
 * Builds the host's fixed configuration from the QUORVIA_* values compiled into the executable,
 * and throws ConfigError on the first value that cannot be used. compiled_build_settings gathers
 * the macros. make_host_config checks the identifier, version and origins and assembles the
 * window, security and updater settings. compiled_host_config builds the result once in a
 * function-local static, so a bad setting throws on its first call. The helpers in the anonymous
 * namespace normalize an origin, build the main window and check the update key.
 */
#include "core/host_config.h"

#include "core/minisign.h"
#include "core/origin.h"

// The build defines these from CMake cache variables; see CMakeLists.txt for their defaults.
#if !defined(QUORVIA_SERVICE_ORIGIN) || !defined(QUORVIA_DEV_ORIGIN) ||      \
    !defined(QUORVIA_BUNDLE_IDENTIFIER) || !defined(QUORVIA_HOST_VERSION) || \
    !defined(QUORVIA_UPDATER_PUBKEY) || !defined(QUORVIA_OPEN_DEV_ORIGIN) || \
    !defined(QUORVIA_DEV_CERTIFICATE)
#error "host_config.cpp must be built with the QUORVIA_* deployment definitions"
#endif

namespace quorvia::host {
namespace {

constexpr std::string_view kProductName = "Quorvia";
constexpr std::string_view kAppScheme = "quorvia";
constexpr std::string_view kUpdateMetadataPath = "/update-metadata.json";

// Accepts "scheme://host[:port]" with at most a trailing "/" and returns it without one. Pages
// from this origin get host commands, so it must not be reachable in the clear.
std::string trusted_origin(std::string_view name, std::string_view text) {
  std::string_view trimmed = text;
  if (trimmed.ends_with('/')) trimmed.remove_suffix(1);
  const std::optional<Origin> origin = Origin::from_url(trimmed);
  const std::size_t authority = trimmed.find("://");
  // A path, query or fragment after the authority makes the text more than an origin, and so does
  // a text with no "://" at all, even if Origin parsed it.
  const bool has_more_than_origin =
      authority == std::string_view::npos ||
      trimmed.find_first_of("/?#", authority + 3) != std::string_view::npos;
  if (!origin || has_more_than_origin) {
    throw ConfigError(std::string(name) + " \"" + std::string(text) +
                      "\" is not an origin of the form scheme://host[:port]");
  }
  if (!origin->is_secure()) {
    throw ConfigError(std::string(name) + " \"" + std::string(text) +
                      "\" must use https unless it is a loopback address");
  }
  // Returns the Origin's own rendering rather than the input text, so later concatenations such as
  // adding "/" all start from one form.
  return origin->to_string();
}

WindowConfig main_window(const std::string& url) {
  WindowConfig window;
  window.label = "main";
  window.url = url;
  window.title = "Quorvia";
  window.width = 1600;
  window.height = 900;
  window.create_at_start = true;
  window.centered = false;
  window.resizable = true;
  window.maximizable = true;
  window.minimizable = true;
  window.closable = true;
  window.fullscreen = false;
  window.maximized = false;
  window.focused = true;
  window.focusable = true;
  window.visible = true;
  window.decorations = true;
  window.transparent = false;
  window.shadow = true;
  window.always_on_top = false;
  window.always_on_bottom = false;
  window.visible_on_all_workspaces = false;
  window.content_protected = false;
  window.skip_taskbar = false;
  window.drag_drop_enabled = true;
  window.zoom_hotkeys_enabled = false;
  window.incognito = false;
  window.javascript_enabled = true;
  window.link_previews = true;
  window.accept_first_mouse = false;
  return window;
}

UpdaterConfig updater(const std::string& service_origin, const std::string& pubkey) {
  // An empty key skips the parse. A key that cannot be parsed stops the configuration from being
  // built, rather than failing later at update time.
  if (!pubkey.empty()) {
    try {
      MinisignPublicKey::parse_encoded(pubkey);
    } catch (const SignatureError& error) {
      throw ConfigError(std::string("the update-signing public key is unusable: ") + error.what());
    }
  }
  UpdaterConfig config;
  config.active = true;
  config.dialog = true;
  config.endpoints = {service_origin + std::string(kUpdateMetadataPath)};
  config.pubkey = pubkey;
  config.windows_install_mode = "passive";
  return config;
}

}  // namespace

BuildSettings compiled_build_settings() {
  return BuildSettings{
      .service_origin = QUORVIA_SERVICE_ORIGIN,
      .dev_origin = QUORVIA_DEV_ORIGIN,
      .bundle_identifier = QUORVIA_BUNDLE_IDENTIFIER,
      .version = QUORVIA_HOST_VERSION,
      .updater_pubkey = QUORVIA_UPDATER_PUBKEY,
      .open_dev_origin = QUORVIA_OPEN_DEV_ORIGIN != 0,
      .dev_certificate = QUORVIA_DEV_CERTIFICATE,
  };
}

HostConfig make_host_config(const BuildSettings& settings) {
  HostConfig config;
  config.product_name = std::string(kProductName);
  // Only one dot somewhere is required: "com.example.app" passes and "quorvia" fails.
  if (settings.bundle_identifier.find('.') == std::string::npos) {
    throw ConfigError("bundle identifier \"" + settings.bundle_identifier +
                      "\" is not a reverse-DNS name");
  }
  config.identifier = settings.bundle_identifier;
  try {
    config.version = SemVer::parse(settings.version);
  } catch (const std::invalid_argument& error) {
    throw ConfigError(std::string("host version: ") + error.what());
  }

  config.service_origin = trusted_origin("service origin", settings.service_origin);
  if (!settings.dev_origin.empty()) {
    config.dev_origin = trusted_origin("development origin", settings.dev_origin);
  }
  config.app_scheme = std::string(kAppScheme);
  config.app_origin = config.app_scheme + "://localhost";

  // Checked after the origins, because dev_origin is empty exactly when the build gave none.
  // Opening or trusting a development origin that does not exist is refused.
  if (config.dev_origin.empty() &&
      (settings.open_dev_origin || !settings.dev_certificate.empty())) {
    throw ConfigError(
        "opening or trusting the development origin needs a development origin "
        "(QUORVIA_DEV_ORIGIN)");
  }
  config.security.content_security_policy = std::nullopt;
  config.security.dev_url = config.dev_origin.empty() ? "" : config.dev_origin + "/";
  config.security.dev_certificate = settings.dev_certificate;

  // In the local profile the main window opens dev_url; otherwise it opens the root page of the
  // service origin.
  config.windows = {main_window(settings.open_dev_origin ? config.security.dev_url
                                                         : config.service_origin + "/")};
  config.security.frontend_dist = "../dist";
  config.security.with_global_api = false;

  config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                         "icons/icon.icns", "icons/icon.ico"};
  config.plugins.updater = updater(config.service_origin, settings.updater_pubkey);
  return config;
}

const HostConfig& compiled_host_config() {
  // Built on first use, and C++ initializes the static once even when callers run concurrently. If
  // make_host_config throws, the next call tries again.
  static const HostConfig config = make_host_config(compiled_build_settings());
  return config;
}

}  // namespace quorvia::host
