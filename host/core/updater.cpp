/*
 * Implements the update flow. check fetches metadata from the endpoints in order and returns the
 * first successful answer. download fetches the package and passes it through verify_package,
 * which alone can create a VerifiedPackage. install writes that package beside the target and
 * renames it over the target. All three need the signing key parsed by the constructor;
 * lower-level failures are rewrapped as UpdateError, and the injected fetch callback is the only
 * network access.
 */
#include "core/updater.h"

#include <fstream>
#include <system_error>

#include "core/origin.h"

namespace quorvia::host {
namespace {

// Metadata decides which package gets installed, so it and the package travel over TLS;
// loopback stays allowed for local test servers.
void require_secure_url(const std::string& url, std::string_view what) {
  // A URL that Origin::from_url cannot parse is rejected the same way as one that is not https.
  const std::optional<Origin> origin = Origin::from_url(url);
  if (!origin ||
      !(origin->scheme == "https" || (origin->scheme == "http" && origin->is_loopback()))) {
    throw UpdateError(std::string(what) + " \"" + url + "\" must be an https address");
  }
}

}  // namespace

VerifiedPackage verify_package(const UpdateOffer& offer, std::string package_bytes,
                               const MinisignPublicKey& key) {
  try {
    // Both an unreadable signature and a mismatch arrive as SignatureError and are reported under
    // the offer's version.
    const MinisignSignature signature = MinisignSignature::parse_encoded(offer.release.signature);
    verify_minisign(key, signature, package_bytes);
  } catch (const SignatureError& error) {
    throw UpdateError("package for version " + offer.version.to_string() +
                      " failed verification: " + error.what());
  }
  // The bytes are moved into the package only after verification passes; on failure nothing is
  // returned.
  return VerifiedPackage(offer.version, std::move(package_bytes));
}

void install_package(const VerifiedPackage& package, const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  // A hidden sibling, so the final rename stays within one file system.
  std::string staging_name = ".";
  // For example, target /opt/q/quorvia stages as /opt/q/.quorvia.update.
  staging_name += target.filename().string();
  staging_name += ".update";
  const fs::path staging = target.parent_path() / staging_name;
  {
    // trunc overwrites any staging file left by an earlier failed attempt.
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    out.write(package.bytes().data(), static_cast<std::streamsize>(package.bytes().size()));
    // Closing before the check flushes the buffer, so late write failures show up in the stream
    // state.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(staging, ignored);
      throw UpdateError("could not write the update to " + staging.string());
    }
  }

  std::error_code error;
  // The mode is 0755, which makes the staged package executable for everyone and writable only by
  // the owner.
  fs::permissions(staging,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  error);
  // The rename runs only if setting permissions worked. Either failure removes the staging file
  // and leaves the target as it was.
  if (!error) fs::rename(staging, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(staging, ignored);
    throw UpdateError("could not install the update at " + target.string() + ": " +
                      error.message());
  }
}

Updater::Updater(const UpdaterConfig& config, SemVer current_version, std::string platform,
                 FetchUrl fetch, std::filesystem::path install_target)
    : endpoints_(config.endpoints),
      current_version_(std::move(current_version)),
      platform_(std::move(platform)),
      fetch_(std::move(fetch)),
      install_target_(std::move(install_target)) {
  // An empty pubkey leaves key_ unset, which disables updates instead of failing construction.
  if (!config.pubkey.empty()) {
    try {
      key_ = MinisignPublicKey::parse_encoded(config.pubkey);
    } catch (const SignatureError& error) {
      throw UpdateError(std::string("the update-signing public key is unusable: ") + error.what());
    }
  }
  // Endpoints are checked here even when updates are disabled, so a bad config fails at startup.
  for (const std::string& endpoint : endpoints_) require_secure_url(endpoint, "update endpoint");
}

const MinisignPublicKey& Updater::require_key() const {
  if (!key_) throw UpdateError("updates are disabled: this build has no update-signing key");
  return *key_;
}

std::optional<UpdateOffer> Updater::check() const {
  // The result is discarded; the call is made only so that it throws when there is no key.
  require_key();
  if (endpoints_.empty()) throw UpdateError("no update endpoint is configured");

  std::string failures;
  // The loop returns on the first endpoint whose fetch and parse succeed, even if that answer is
  // "no update". Later endpoints are tried only after an exception, including find_update's error
  // for a missing platform package.
  for (const std::string& endpoint : endpoints_) {
    try {
      const UpdateMetadata metadata = UpdateMetadata::parse(fetch_(endpoint));
      return find_update(metadata, current_version_, platform_);
    } catch (const std::exception& error) {
      failures += "\n  " + endpoint + ": " + error.what();
    }
  }
  // Each failed endpoint appears on its own indented line after the colon.
  throw UpdateError("checking for updates failed:" + failures);
}

VerifiedPackage Updater::download(const UpdateOffer& offer) const {
  const MinisignPublicKey& key = require_key();
  // The package address comes from metadata, so it is checked here rather than in the constructor.
  require_secure_url(offer.release.url, "package address");
  std::string bytes;
  try {
    // Any exception type from fetch becomes an UpdateError that names the URL.
    bytes = fetch_(offer.release.url);
  } catch (const std::exception& error) {
    throw UpdateError("downloading " + offer.release.url + " failed: " + error.what());
  }
  return verify_package(offer, std::move(bytes), key);
}

void Updater::install(const VerifiedPackage& package) const {
  // The key check is repeated even though the package is already verified, so a disabled updater
  // never writes to disk.
  require_key();
  install_package(package, install_target_);
}

}  // namespace quorvia::host
