/*
 * Collects the user's standard directories into UserDirectories from GLib, from the environment
 * and from /proc. Every unset value becomes an empty string.
 */
#include "gtk/xdg_directories.h"

#include <glib.h>

#include <filesystem>

namespace quorvia::host {
namespace {

// Turns a null from GLib into an empty string, so each field is filled even when GLib knows no
// value.
std::string text(const char* value) { return value ? value : ""; }

std::string special(GUserDirectory directory) { return text(g_get_user_special_dir(directory)); }

}  // namespace

UserDirectories xdg_user_directories() {
  UserDirectories dirs;
  dirs.home = text(g_get_home_dir());
  dirs.config = text(g_get_user_config_dir());
  dirs.data = text(g_get_user_data_dir());
  dirs.cache = text(g_get_user_cache_dir());
  // GLib falls back to the cache directory when $XDG_RUNTIME_DIR is unset; that is not a
  // runtime directory, so only the variable counts.
  dirs.runtime = text(g_getenv("XDG_RUNTIME_DIR"));
  const std::string bin_home = text(g_getenv("XDG_BIN_HOME"));
  // XDG_BIN_HOME wins when it is set. Otherwise the result is bin beside the data directory, so
  // ~/.local/share gives ~/.local/share/../bin. With no data directory the value is empty.
  dirs.executable = !bin_home.empty()   ? bin_home
                    : dirs.data.empty() ? ""
                                        : paths::join({dirs.data, "..", "bin"});
  dirs.desktop = special(G_USER_DIRECTORY_DESKTOP);
  dirs.document = special(G_USER_DIRECTORY_DOCUMENTS);
  dirs.download = special(G_USER_DIRECTORY_DOWNLOAD);
  dirs.picture = special(G_USER_DIRECTORY_PICTURES);
  dirs.video = special(G_USER_DIRECTORY_VIDEOS);
  dirs.audio = special(G_USER_DIRECTORY_MUSIC);
  dirs.public_share = special(G_USER_DIRECTORY_PUBLIC_SHARE);
  dirs.templates = special(G_USER_DIRECTORY_TEMPLATES);
  dirs.temp = text(g_get_tmp_dir());
  std::error_code error;
  // The resource directory is the running executable's folder, read through the /proc link. If the
  // link or the current path cannot be read, that field keeps its default.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) dirs.resource = executable.parent_path().string();
  const std::filesystem::path working = std::filesystem::current_path(error);
  if (!error) dirs.working_directory = working.string();
  return dirs;
}

}  // namespace quorvia::host
