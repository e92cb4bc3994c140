#pragma once

#include <boost/json/object.hpp>
#include <string_view>

// Structured logging: one JSON object per line on stderr, so that people can read it and
// tools (and tests) can parse it. Secrets never go into fields.
namespace quorvia::log {

enum class Level { debug, info, warn, error };

void set_min_level(Level level);
void write(Level level, std::string_view message, const boost::json::object& fields = {});

inline void debug(std::string_view message, const boost::json::object& fields = {}) {
  write(Level::debug, message, fields);
}
inline void info(std::string_view message, const boost::json::object& fields = {}) {
  write(Level::info, message, fields);
}
inline void warn(std::string_view message, const boost::json::object& fields = {}) {
  write(Level::warn, message, fields);
}
inline void error(std::string_view message, const boost::json::object& fields = {}) {
  write(Level::error, message, fields);
}

}  // namespace quorvia::log
