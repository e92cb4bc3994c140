/*
 * Downloads a URL body into memory with libcurl and refuses any address that would travel
 * unencrypted. `http_fetch` first checks the scheme with `fetchable`, then drives one easy handle.
 * `on_data` collects the body into a `Download` that both share, stopping the transfer once
 * `max_bytes` would be passed. A `FetchTrust` can replace the system authorities with one
 * certificate file when its `covers` accepts the URL's host.
 */
#include "plugins/http_fetch.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

#include "core/origin.h"

namespace quorvia::host {
namespace {

// Shared with `on_data` through `CURLOPT_WRITEDATA`; `too_big` is how the callback tells
// `http_fetch` why the transfer stopped.
struct Download {
  std::string body;
  std::size_t max_bytes = 0;
  bool too_big = false;
};

// libcurl write callback. Returning fewer bytes than it was given makes curl abort the transfer.
// For example, with `max_bytes` 10, 8 bytes held and a 4-byte chunk, 12 > 10, so the chunk is
// dropped and the transfer ends.
std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const std::size_t bytes = size * count;
  if (download->body.size() + bytes > download->max_bytes) {
    download->too_big = true;
    return 0;  // aborts the transfer
  }
  download->body.append(data, bytes);
  return bytes;
}

// An address that does not parse as an `Origin` is refused. Plain http passes only when the origin
// reports loopback.
bool fetchable(const std::string& url) {
  const std::optional<Origin> origin = Origin::from_url(url);
  return origin &&
         (origin->scheme == "https" || (origin->scheme == "http" && origin->is_loopback()));
}

}  // namespace

// With `host` "dev.quorvia.localhost", "api.quorvia.localhost" is covered. "a.b.quorvia.localhost"
// is not, because the label in front still holds a dot, and neither is "quorvia.localhost", which
// is no longer than the parent. A host without a dot covers only itself.
bool FetchTrust::covers(std::string_view other_host) const {
  if (other_host == host) return true;
  const std::size_t dot = host.find('.');
  if (dot == std::string::npos) return false;
  const std::string_view parent = std::string_view(host).substr(dot);  // ".quorvia.localhost"
  // Exactly one label in front of the parent, as a certificate wildcard matches.
  return other_host.size() > parent.size() && other_host.ends_with(parent) &&
         other_host.substr(0, other_host.size() - parent.size()).find('.') == std::string::npos;
}

std::string http_fetch(const std::string& url, std::size_t max_bytes, const FetchTrust* trust) {
  if (!fetchable(url)) throw std::runtime_error("refusing to fetch \"" + url + "\" in the clear");
  // A function-local static runs once per process, even with concurrent callers. A failed result
  // stays cached, so every later call throws as well.
  static const CURLcode global_init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global_init != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");

  // The deleter frees the handle on every exit, including each throw below.
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  if (!curl) throw std::runtime_error("libcurl failed to initialise");
  Download download;
  download.max_bytes = max_bytes;
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &on_data);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
  // HTTP error statuses (400 and up) end the transfer with an error instead of returning the error
  // page as a body.
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  // A redirect must not downgrade to plain HTTP or leave for another protocol.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 20L);
  // Aborts a transfer that stays below 1 byte per second for 60 seconds.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
  // Keeps libcurl from using signals for its timeouts, which matters when fetches run on worker
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Redirects are not followed off the trusted names: curl checks every hop against this
  // certificate only, so a hop to another host fails verification.
  if (trust && trust->covers(Origin::from_url(url)->host)) {
    curl_easy_setopt(handle, CURLOPT_CAINFO, trust->certificate_file.c_str());
    // Clearing the directory leaves the single certificate file as the only authority.
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
  }

  const CURLcode code = curl_easy_perform(handle);
  // Checked before the curl code because the abort shows up as a generic write error, and this
  // names the real cause.
  if (download.too_big) throw std::runtime_error("\"" + url + "\" is larger than allowed");
  if (code != CURLE_OK) {
    throw std::runtime_error("fetching \"" + url + "\" failed: " + curl_easy_strerror(code));
  }
  return std::move(download.body);
}

}  // namespace quorvia::host
