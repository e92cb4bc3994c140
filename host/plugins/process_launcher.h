#pragma once

#include <filesystem>

#include "core/command_router.h"
#include "plugins/system_open.h"

namespace quorvia::host {

// The process launcher. Pages get "plugin:shell|open" {path}, which opens a mail, phone or web
// address with the default handler; spawning programs is offered to no page. restart() is for
// the host itself, after an update has been installed.
class ProcessLauncher {
 public:
  explicit ProcessLauncher(SystemOpen open) : open_(std::move(open)) {}
  void register_with(CommandRouter& router);

  // Replaces this process with a fresh run of the executable. Returns only on failure.
  [[noreturn]] static void restart(const std::filesystem::path& executable);

 private:
  SystemOpen open_;
};

}  // namespace quorvia::host
