/*
 * Checks each page call against the permission table, then finds the handler registered for its
 * command, reads its arguments and runs it. Every outcome becomes a CommandResult whose status is
 * ok, refused or failed. Handlers are added once per command name through add, and invoke only
 * reads the handler map. Any std::exception a handler throws becomes a failure carrying its
 * message, so no C++ exception reaches the caller of invoke.
 */
#include "core/command_router.h"

namespace quorvia::host {

CommandResult CommandResult::success(boost::json::value value) {
  return {Status::ok, std::move(value), {}};
}

CommandResult CommandResult::refusal(std::string reason) {
  return {Status::refused, nullptr, std::move(reason)};
}

CommandResult CommandResult::failure(std::string error) {
  return {Status::failed, nullptr, std::move(error)};
}

CommandRouter::CommandRouter(const PermissionTable& permissions) : permissions_(permissions) {}

void CommandRouter::add(std::string command, CommandHandler handler) {
  if (handlers_.contains(command)) {
    throw std::invalid_argument("command \"" + command + "\" already has a handler");
  }
  handlers_.emplace(std::move(command), std::move(handler));
}

CommandResult CommandRouter::invoke(const CommandCall& call) const {
  const Decision decision = permissions_.check(call.command, call.window_label, call.page_url);
  // Permission comes first, so a refused call learns nothing about whether a handler exists for
  // the command.
  if (!decision.allowed) return CommandResult::refusal(decision.reason);

  // The table may allow commands this host does not offer, such as a tray it does not have.
  const auto handler = handlers_.find(call.command);
  if (handler == handlers_.end()) {
    return CommandResult::failure("command \"" + call.command + "\" is not available");
  }

  // A null args value is read as an empty object, so every handler reads from an object and a
  // missing key fails the usual way.
  const boost::json::object no_args;
  const boost::json::object* args = &no_args;
  if (call.args.is_object()) {
    args = &call.args.get_object();
  } else if (!call.args.is_null()) {
    return CommandResult::failure("the arguments of \"" + call.command +
                                  "\" must be a JSON object");
  }

  // The check above parsed the page address, so this cannot be empty.
  const Origin page_origin = Origin::from_url(call.page_url).value();
  const CommandContext context{call.window_label, page_origin, decision.scope};
  try {
    return CommandResult::success(handler->second(*args, context));
  } catch (const std::exception& error) {
    return CommandResult::failure(error.what());
  }
}

}  // namespace quorvia::host
