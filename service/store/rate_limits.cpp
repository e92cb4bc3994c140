/*
 * Keeps, for each key, a deque of recorded attempt times, all under one mutex. allow drops the
 * times that have left the window, then records the new attempt or refuses it. would_allow counts
 * the same window without changing anything.
 */
#include "store/rate_limits.h"

#include <algorithm>

namespace quorvia::store {

bool InMemoryRateLimiter::allow(std::string_view key, std::int64_t now) {
  const std::lock_guard lock(mutex_);
  auto found = attempts_.find(key);
  if (found == attempts_.end()) found = attempts_.emplace(std::string(key), 0).first;
  auto& times = found->second;
  while (!times.empty() && times.front() <= now - limit_.window_seconds) times.pop_front();
  // Example: with limit 3 and window 60 at now 100, a time of 40 has just been dropped because 40
  // <= 100 - 60. If three times between 41 and 100 remain, the attempt is refused and not stored.
  if (static_cast<int>(times.size()) >= limit_.limit) return false;
  times.push_back(now);
  // Keep the map from growing without bound: forget keys whose window has passed.
  if (attempts_.size() > 100000) {
    std::erase_if(attempts_, [&](const auto& entry) {
      // The key just served has back() == now, so it always survives the sweep.
      return entry.second.empty() || entry.second.back() <= now - limit_.window_seconds;
    });
  }
  return true;
}

bool InMemoryRateLimiter::would_allow(std::string_view key, std::int64_t now) {
  const std::lock_guard lock(mutex_);
  const auto found = attempts_.find(key);
  if (found == attempts_.end()) return true;
  const auto recent =
      std::count_if(found->second.begin(), found->second.end(),
                    [&](std::int64_t time) { return time > now - limit_.window_seconds; });
  return recent < limit_.limit;
}

}  // namespace quorvia::store
