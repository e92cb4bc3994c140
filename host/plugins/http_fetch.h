#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvia::host {

// A certificate trusted in place of the system's authorities for one host name and its
// sibling names (the local profile's self-signed development certificate, which names both).
struct FetchTrust {
  std::string certificate_file;  // PEM
  std::string host;              // e.g. "dev.quorvia.localhost"; covers "*.quorvia.localhost"

  bool covers(std::string_view other_host) const;
};

// Fetches url with libcurl and returns the body. Only https (or http to a loopback address) is
// fetched, redirects included; bodies over max_bytes, error statuses and timeouts throw
// std::runtime_error. Blocks: call it off the UI thread.
inline constexpr std::size_t kMaxFetchBytes = std::size_t{512} << 20;  // a release package fits
std::string http_fetch(const std::string& url, std::size_t max_bytes = kMaxFetchBytes,
                       const FetchTrust* trust = nullptr);

}  // namespace quorvia::host
