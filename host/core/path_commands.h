#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_router.h"

namespace quorvia::host {

// POSIX path helpers behind the "plugin:path|..." commands. They work on the text only and
// never touch the file system. Each throws CommandError for an argument it cannot answer.
namespace paths {

// Collapses repeated "/", "." and ".." (".." at the root stays at the root) and drops a
// trailing "/". An empty result is ".".
std::string normalize(std::string_view path);
// Joins the segments with "/" and normalizes; empty segments are skipped.
std::string join(const std::vector<std::string>& segments);
// Like join, but starts over at the last absolute segment and makes a relative result absolute
// against working_directory.
std::string resolve(const std::vector<std::string>& segments, std::string_view working_directory);
// The parent ("." for a bare name); trailing "/" are ignored. "/" and "" have none.
std::string dirname(std::string_view path);
// The last part; trailing "/" are ignored. ext, when given and the name ends with it, is cut off
// (with or without its leading dot).
std::string basename(std::string_view path, std::string_view ext = {});
// The extension without its dot: "html" for "/a/index.html". A name without one is an error.
std::string extname(std::string_view path);
bool is_absolute(std::string_view path);

}  // namespace paths

// The page's enumeration of well-known directories, numbered as pages send them.
enum class BaseDirectory : std::uint8_t {
  audio = 1,
  cache = 2,
  config = 3,
  data = 4,
  local_data = 5,
  document = 6,
  download = 7,
  picture = 8,
  public_share = 9,
  video = 10,
  resource = 11,
  temp = 12,
  app_config = 13,
  app_data = 14,
  app_local_data = 15,
  app_cache = 16,
  app_log = 17,
  desktop = 18,
  executable = 19,
  font = 20,
  home = 21,
  runtime = 22,
  template_files = 23,
};

// The user's directories as the platform knows them (on Linux, the XDG directories). An empty
// entry is one this system does not have, and asking for it fails.
struct UserDirectories {
  std::string home;
  std::string config;      // $XDG_CONFIG_HOME
  std::string data;        // $XDG_DATA_HOME; also the local data directory
  std::string cache;       // $XDG_CACHE_HOME
  std::string runtime;     // $XDG_RUNTIME_DIR
  std::string executable;  // $XDG_BIN_HOME
  std::string desktop;
  std::string document;
  std::string download;
  std::string picture;
  std::string video;
  std::string audio;
  std::string public_share;
  std::string templates;
  std::string temp;
  std::string resource;           // where the host's own files are: its executable's directory
  std::string working_directory;  // what relative paths resolve against
};

// The directory a page asks for by number; the app's own directories are the user's ones plus
// identifier. Throws CommandError for an unknown number or a directory this system lacks.
std::string base_directory(std::uint64_t directory, const UserDirectories& dirs,
                           std::string_view identifier);

// "plugin:path|..." with the pages' argument names:
//   basename {path, ext?}, dirname {path}, extname {path}, is_absolute {path}, normalize {path},
//   join {paths}, resolve {paths}, resolve_directory {directory, path?}
class PathCommands {
 public:
  PathCommands(UserDirectories dirs, std::string identifier);

  // Adds the handlers to the router. This object must outlive the router.
  void register_with(CommandRouter& router);

 private:
  UserDirectories dirs_;
  std::string identifier_;
};

}  // namespace quorvia::host
