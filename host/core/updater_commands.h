#pragma once

#include <mutex>
#include <optional>

#include "core/command_router.h"
#include "core/updater.h"

namespace quorvia::host {

// The page commands of the update service:
//   "plugin:updater|check"    -> {"available", "currentVersion", and when available
//                                 "version", "date", "body"}
//   "plugin:updater|download" -> fetches and verifies the newer package and keeps it;
//                                {"version", "contentLength"}
//   "plugin:updater|install"  -> installs the package kept by "download"; null
//   "plugin:updater|download_and_install" -> both; {"version"}
// The handlers block on the network: the window shell should invoke them off its UI thread.
class UpdaterCommands {
 public:
  explicit UpdaterCommands(const Updater& updater);

  // Adds the four handlers to the router. This object must outlive the router.
  void register_with(CommandRouter& router);

 private:
  boost::json::value check() const;
  boost::json::value download();
  boost::json::value install();
  boost::json::value download_and_install();

  // Throws CommandError when there is no newer release.
  UpdateOffer require_offer() const;

  const Updater& updater_;
  std::mutex mutex_;  // guards downloaded_
  std::optional<VerifiedPackage> downloaded_;
};

}  // namespace quorvia::host
