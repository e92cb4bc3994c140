/*
 * Exposes the updater to pages as four router commands. check only reports what the updater
 * offers. download and download_and_install first call require_offer, which asks the updater again
 * and throws CommandError when nothing newer exists, and then download and verify the package.
 * download keeps the verified package in downloaded_ under mutex_, and install takes it out, so
 * each download can feed at most one install. download_and_install never touches the kept package.
 */
#include "core/updater_commands.h"

namespace quorvia::host {

UpdaterCommands::UpdaterCommands(const Updater& updater) : updater_(updater) {}

void UpdaterCommands::register_with(CommandRouter& router) {
  router.add("plugin:updater|check",
             [this](const boost::json::object&, const CommandContext&) { return check(); });
  router.add("plugin:updater|download",
             [this](const boost::json::object&, const CommandContext&) { return download(); });
  router.add("plugin:updater|install",
             [this](const boost::json::object&, const CommandContext&) { return install(); });
  router.add(
      "plugin:updater|download_and_install",
      [this](const boost::json::object&, const CommandContext&) { return download_and_install(); });
}

// Calls check anew rather than reusing an earlier answer, so every download works from the
// updater's current offer.
UpdateOffer UpdaterCommands::require_offer() const {
  std::optional<UpdateOffer> offer = updater_.check();
  if (!offer) {
    throw CommandError("no update is available: " + updater_.current_version().to_string() +
                       " is the latest version");
  }
  return std::move(*offer);
}

boost::json::value UpdaterCommands::check() const {
  const std::optional<UpdateOffer> offer = updater_.check();
  boost::json::object answer{{"available", offer.has_value()},
                             {"currentVersion", updater_.current_version().to_string()}};
  if (offer) {
    answer["version"] = offer->version.to_string();
    answer["date"] = offer->pub_date;
    answer["body"] = offer->notes;
  }
  return answer;
}

boost::json::value UpdaterCommands::download() {
  VerifiedPackage package = updater_.download(require_offer());
  boost::json::object answer{{"version", package.version().to_string()},
                             {"contentLength", package.bytes().size()}};
  // The lock covers only the store, not the network download before it; a newer download replaces
  // a package that was never installed.
  const std::lock_guard lock(mutex_);
  downloaded_ = std::move(package);
  return answer;
}

boost::json::value UpdaterCommands::install() {
  std::optional<VerifiedPackage> package;
  {
    const std::lock_guard lock(mutex_);
    package.swap(downloaded_);
  }
  if (!package) throw CommandError("no verified update has been downloaded");
  // Runs outside the lock. If install throws, the package has already been taken, so it must be
  // downloaded again.
  updater_.install(*package);
  return nullptr;
}

boost::json::value UpdaterCommands::download_and_install() {
  const VerifiedPackage package = updater_.download(require_offer());
  updater_.install(package);
  return boost::json::object{{"version", package.version().to_string()}};
}

}  // namespace quorvia::host
