/*
 * Registers a page command that hands a string "path" to the injected opener once
 * shell_open_target_allowed accepts it, replying with JSON null, and offers restart, which swaps
 * the running process for a new run of an executable.
 */
#include "plugins/process_launcher.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/url_scope.h"

namespace quorvia::host {

void ProcessLauncher::register_with(CommandRouter& router) {
  router.add("plugin:shell|open", [this](const boost::json::object& args, const CommandContext&) {
    const boost::json::value* path = args.if_contains("path");
    if (!path || !path->is_string()) throw CommandError("argument \"path\" must be a string");
    const std::string target(path->get_string());
    if (!shell_open_target_allowed(target)) {
      throw CommandError("the launcher does not open \"" + target + "\"");
    }
    open_(target);
    return boost::json::value(nullptr);
  });
}

void ProcessLauncher::restart(const std::filesystem::path& executable) {
  const std::string program = executable.string();
  // execv needs a null-terminated argument array; the program's own path is its only entry.
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  execv(program.c_str(), argv);
  // Reached only when execv fails; _Exit then ends the process without destructors or atexit
  // handlers.
  std::perror("restart failed");
  std::_Exit(1);
}

}  // namespace quorvia::host
