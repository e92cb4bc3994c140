#pragma once

#include <boost/json.hpp>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/origin.h"
#include "core/permissions.h"
#include "core/url_scope.h"

namespace quorvia::host {

// Thrown by a handler to fail a command with a message for the page.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One call from a page, as the window shell received it.
struct CommandCall {
  std::string command;       // e.g. "plugin:window|get_all_windows"
  std::string window_label;  // label of the window holding the calling page
  std::string page_url;      // the calling page's current address
  boost::json::value args;   // an object, or null for none
};

// What a handler learns about its caller besides the arguments. Valid only during the call.
struct CommandContext {
  std::string_view window_label;
  const Origin& page_origin;
  const std::optional<UrlScope>& scope;  // scope of the grant that allowed the call
};

using CommandHandler =
    std::function<boost::json::value(const boost::json::object& args, const CommandContext&)>;

struct CommandResult {
  enum class Status {
    ok,       // the handler ran and returned value
    refused,  // the permission check refused the call; nothing ran
    failed,   // no such command here, bad arguments, or the handler failed
  };

  Status status = Status::failed;
  boost::json::value value;  // only when ok
  std::string error;         // only when refused or failed

  bool ok() const { return status == Status::ok; }
  static CommandResult success(boost::json::value value);
  static CommandResult refusal(std::string reason);
  static CommandResult failure(std::string error);
};

// Routes page calls to handlers, checking each call against the permission table first.
// Register every handler before the first call; after that the router is only read, so calls
// may come from several threads if the handlers allow it.
class CommandRouter {
 public:
  explicit CommandRouter(const PermissionTable& permissions);

  // Throws std::invalid_argument if the command already has a handler.
  void add(std::string command, CommandHandler handler);

  CommandResult invoke(const CommandCall& call) const;

  const PermissionTable& permissions() const { return permissions_; }

  // Whether some handler answers command, whatever the permission table says of it.
  bool handles(std::string_view command) const { return handlers_.contains(command); }

 private:
  const PermissionTable& permissions_;
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace quorvia::host
