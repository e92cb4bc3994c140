/*
 * Opens an address through GIO's default-handler lookup, turning a refused launch into a
 * std::runtime_error.
 */
#include "plugins/system_open.h"

#include <gio/gio.h>

#include <stdexcept>

namespace quorvia::host {

void open_with_default_handler(const std::string& uri) {
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    // GIO may fail without filling error, so a fixed text stands in.
    const std::string message = error ? error->message : "no handler";
    throw std::runtime_error("cannot open \"" + uri + "\": " + message);
  }
}

}  // namespace quorvia::host
