/*
 * Writes structured log lines. `write` drops messages below the atomic minimum level, builds a
 * JSON object of time, level and message, copies the caller's fields over it, and prints it under
 * a mutex so lines from different threads do not mix. A field named "time", "level" or "msg"
 * replaces the built-in one, since fields are copied last.
 */
#include "log.h"

#include <atomic>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace quorvia::log {
namespace {

// Starts at info; `set_min_level` may change it while other threads are writing.
std::atomic<Level> min_level{Level::info};
std::mutex output_mutex;

std::string_view level_name(Level level) {
  switch (level) {
    case Level::debug:
      return "debug";
    case Level::info:
      return "info";
    case Level::warn:
      return "warn";
    case Level::error:
      return "error";
  }
  // A value outside the four named levels prints as "info".
  return "info";
}

std::string utc_timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::string result(text, length);
  result += '.';
  // Three digits, zero-padded: 7 milliseconds gives ".007Z".
  result += static_cast<char>('0' + millis / 100);
  result += static_cast<char>('0' + millis / 10 % 10);
  result += static_cast<char>('0' + millis % 10);
  result += 'Z';
  return result;
}

}  // namespace

void set_min_level(Level level) { min_level = level; }

void write(Level level, std::string_view message, const boost::json::object& fields) {
  if (level < min_level.load()) return;
  boost::json::object line;
  line["time"] = utc_timestamp();
  line["level"] = level_name(level);
  line["msg"] = message;
  for (const auto& [key, value] : fields) line[key] = value;
  // Serialized before the lock is taken, so the lock covers only the output.
  const std::string text = boost::json::serialize(line) + "\n";
  const std::lock_guard lock(output_mutex);
  // Nothing sensible is left to do when stderr itself fails, so the results are dropped.
  (void)std::fputs(text.c_str(), stderr);
  (void)std::fflush(stderr);
}

}  // namespace quorvia::log
