#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/semver.h"

namespace quorvia::host {

// A compiled-in setting that cannot be used, found when the configuration is built.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deployment values a build profile chooses (CMake cache variables of the same names).
struct BuildSettings {
  std::string service_origin;     // QUORVIA_SERVICE_ORIGIN, e.g. "https://app.example.com"
  std::string dev_origin;         // QUORVIA_DEV_ORIGIN; empty means no development origin
  std::string bundle_identifier;  // QUORVIA_BUNDLE_IDENTIFIER
  std::string version;            // QUORVIA_HOST_VERSION
  std::string updater_pubkey;     // QUORVIA_UPDATER_PUBKEY; empty disables updates
  // QUORVIA_OPEN_DEV_ORIGIN: the main window opens the development origin (local profile).
  bool open_dev_origin = false;
  // QUORVIA_DEV_CERTIFICATE: a PEM certificate file trusted for the development origin's host
  // only (the local profile's self-signed one); empty trusts nothing beyond the system's.
  std::string dev_certificate;
};

// The values this executable was built with.
BuildSettings compiled_build_settings();

struct WindowConfig {
  std::string label;
  std::string url;
  std::string title;
  int width = 0;  // inner size in logical pixels
  int height = 0;
  bool create_at_start = false;
  bool centered = false;
  bool resizable = false;
  bool maximizable = false;
  bool minimizable = false;
  bool closable = false;
  bool fullscreen = false;
  bool maximized = false;
  bool focused = false;
  bool focusable = false;
  bool visible = false;
  bool decorations = false;
  bool transparent = false;
  bool shadow = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  bool drag_drop_enabled = false;
  bool zoom_hotkeys_enabled = false;
  bool incognito = false;
  bool javascript_enabled = false;
  bool link_previews = false;
  bool accept_first_mouse = false;
};

struct UpdaterConfig {
  bool active = false;  // carried for completeness; the updater reads neither flag
  bool dialog = false;
  std::vector<std::string> endpoints;  // where the update metadata document is fetched
  std::string pubkey;                  // Base64 minisign public-key file; empty: updates off
  std::string windows_install_mode;
};

struct PluginConfig {
  UpdaterConfig updater;
};

struct SecurityConfig {
  std::optional<std::string> content_security_policy;  // none configured
  std::string dev_url;                                 // the development server's start page
  std::string dev_certificate;   // PEM file trusted for the development host only; or empty
  std::string frontend_dist;     // client build directory, relative to the host project
  bool with_global_api = false;  // pages get the internals object only
};

// Everything the host needs at start, fixed at build time.
struct HostConfig {
  std::string product_name;
  std::string identifier;
  SemVer version;
  std::string service_origin;         // normalized, without a trailing slash
  std::string dev_origin;             // normalized; empty when the build has none
  std::string app_scheme;             // the scheme under which the embedded client build is served
  std::string app_origin;             // app_scheme + "://localhost"
  std::vector<WindowConfig> windows;  // created at start; only "main"
  SecurityConfig security;
  std::vector<std::string> bundle_icons;
  PluginConfig plugins;
};

// Builds the configuration from deployment values, validating them. Throws ConfigError.
HostConfig make_host_config(const BuildSettings& settings);

// The configuration of this executable.
const HostConfig& compiled_host_config();

}  // namespace quorvia::host
