#pragma once

#include "core/command_router.h"
#include "plugins/system_open.h"

namespace quorvia::host {

// "plugin:opener|open_url" {url}: opens the address with the system's default handler, only
// when the scope of the grant that allowed the call admits it. A grant without a scope admits
// nothing.
class UrlOpener {
 public:
  explicit UrlOpener(SystemOpen open) : open_(std::move(open)) {}
  void register_with(CommandRouter& router);

 private:
  SystemOpen open_;
};

}  // namespace quorvia::host
