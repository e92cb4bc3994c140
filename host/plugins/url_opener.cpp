/*
 * Registers "plugin:opener|open_url", which checks that the "url" argument is a string and that
 * the calling grant's scope admits it before passing it to the injected opener, replying with JSON
 * null.
 */
#include "plugins/url_opener.h"

namespace quorvia::host {

void UrlOpener::register_with(CommandRouter& router) {
  router.add("plugin:opener|open_url",
             [this](const boost::json::object& args, const CommandContext& context) {
               const boost::json::value* url = args.if_contains("url");
               if (!url || !url->is_string())
                 throw CommandError("argument \"url\" must be a string");
               const std::string address(url->get_string());
               // Both checks come before open_, so a refused address never reaches the desktop
               // handler.
               if (!context.scope || !context.scope->allows(address)) {
                 throw CommandError("\"" + address + "\" is outside the opener's scope");
               }
               open_(address);
               return boost::json::value(nullptr);
             });
}

}  // namespace quorvia::host
