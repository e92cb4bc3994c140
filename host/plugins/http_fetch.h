#pragma once

#include <cstddef>
#include <string>

namespace quorvia::host {

// Fetches url with libcurl and returns the body. Only https (or http to a loopback address) is
// fetched, redirects included; bodies over max_bytes, error statuses and timeouts throw
// std::runtime_error. Blocks: call it off the UI thread.
std::string http_fetch(const std::string& url, std::size_t max_bytes = std::size_t{512} << 20);

}  // namespace quorvia::host
