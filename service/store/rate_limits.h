#pragma once

// Attempts counted per key in a sliding window (sign-in per address, mails per client...).

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace quorvia::store {

struct RateLimit {
  int limit = 0;
  std::int64_t window_seconds = 0;
  // What is counted ("sign-in per address"...): limiters whose counts live in one shared
  // table keep apart by it.
  std::string kind = {};
};

class RateLimiter {
 public:
  virtual ~RateLimiter() = default;
  // Records one attempt; false when the key is over its limit (the refused attempt is not
  // recorded).
  virtual bool allow(std::string_view key, std::int64_t now) = 0;
  // Whether an attempt now would be allowed, without recording one.
  virtual bool would_allow(std::string_view key, std::int64_t now) = 0;

 protected:
  RateLimiter() = default;
  RateLimiter(const RateLimiter&) = default;
  RateLimiter& operator=(const RateLimiter&) = default;
};

// Counts in this process's memory: right for one instance; instances behind a load balancer
// need a limiter whose counts they share.
class InMemoryRateLimiter final : public RateLimiter {
 public:
  explicit InMemoryRateLimiter(RateLimit limit) : limit_(std::move(limit)) {}
  bool allow(std::string_view key, std::int64_t now) override;
  bool would_allow(std::string_view key, std::int64_t now) override;

 private:
  RateLimit limit_;
  std::mutex mutex_;
  std::map<std::string, std::deque<std::int64_t>, std::less<>> attempts_;
};

}  // namespace quorvia::store
