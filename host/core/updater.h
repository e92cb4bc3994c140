#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/host_config.h"
#include "core/minisign.h"
#include "core/semver.h"
#include "core/update_metadata.h"

namespace quorvia::host {

class VerifiedPackage;

// Checks the package against the offer's signature and the trusted key. This is the only way
// to obtain a VerifiedPackage, so nothing unverified can reach install_package. Throws
// UpdateError when the signature cannot be read or does not verify.
VerifiedPackage verify_package(const UpdateOffer& offer, std::string package_bytes,
                               const MinisignPublicKey& key);

// A downloaded release package whose signature has been verified. Move-only: packages are big.
class VerifiedPackage {
 public:
  VerifiedPackage(VerifiedPackage&&) = default;
  VerifiedPackage& operator=(VerifiedPackage&&) = default;
  VerifiedPackage(const VerifiedPackage&) = delete;
  VerifiedPackage& operator=(const VerifiedPackage&) = delete;

  const SemVer& version() const { return version_; }
  const std::string& bytes() const { return bytes_; }

 private:
  VerifiedPackage(SemVer version, std::string bytes)
      : version_(std::move(version)), bytes_(std::move(bytes)) {}
  friend VerifiedPackage verify_package(const UpdateOffer&, std::string, const MinisignPublicKey&);

  SemVer version_;
  std::string bytes_;
};

// Replaces the file at target with the package: written next to it, made executable, then
// renamed over it, so the target is never half-written. Throws UpdateError.
void install_package(const VerifiedPackage& package, const std::filesystem::path& target);

// Fetches a URL and returns the response body; throws (any std::exception) on failure,
// including a non-success HTTP status.
using FetchUrl = std::function<std::string(const std::string& url)>;

// The update service: checks the metadata endpoints, downloads and verifies the package for
// this platform, installs it. Nothing happens unless a method is called. Every method blocks
// on the network and throws UpdateError on failure, leaving the installed host unchanged.
class Updater {
 public:
  // A config without a public key leaves updates disabled: every method then throws.
  // Throws UpdateError for an endpoint that is not https (or a loopback address).
  Updater(const UpdaterConfig& config, SemVer current_version, std::string platform, FetchUrl fetch,
          std::filesystem::path install_target);

  const SemVer& current_version() const { return current_version_; }

  // The newer release described by the first endpoint that answers, or nothing.
  std::optional<UpdateOffer> check() const;

  // Fetches and verifies the offer's package.
  VerifiedPackage download(const UpdateOffer& offer) const;

  void install(const VerifiedPackage& package) const;

 private:
  const MinisignPublicKey& require_key() const;

  std::optional<MinisignPublicKey> key_;
  std::vector<std::string> endpoints_;
  SemVer current_version_;
  std::string platform_;
  FetchUrl fetch_;
  std::filesystem::path install_target_;
};

}  // namespace quorvia::host
