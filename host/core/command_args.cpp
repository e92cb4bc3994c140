/*
 * Validates the arguments pages send as JSON objects, turning each absent or wrongly typed one
 * into a CommandError that names its key. Also builds the script that delivers a message into a
 * page's channel.
 */
#include "core/command_args.h"

#include "core/shell_commands.h"

namespace quorvia::host {
namespace {

constexpr std::string_view kChannelPrefix = "__CHANNEL__:";

// Returns the error and leaves the throw to callers, giving messages such as: argument "path" must
// be a string.
CommandError wrong_type(std::string_view key, std::string_view expected) {
  return CommandError("argument \"" + std::string(key) + "\" must be " + std::string(expected));
}

}  // namespace

std::string string_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || !value->is_string()) throw wrong_type(key, "a string");
  return std::string(value->get_string());
}

std::optional<std::string> optional_string_arg(const boost::json::object& args,
                                               std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw wrong_type(key, "a string or null");
  return std::string(value->get_string());
}

bool bool_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || !value->is_bool()) throw wrong_type(key, "true or false");
  return value->get_bool();
}

std::uint64_t unsigned_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || !value->is_number()) throw wrong_type(key, "a number");
  // to_number throws when the value cannot convert exactly, such as -1 or 2.5. That becomes the
  // more specific message below.
  try {
    return value->to_number<std::uint64_t>();
  } catch (const std::exception&) {
    throw wrong_type(key, "a whole number of at least 0");
  }
}

const boost::json::array& array_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || !value->is_array()) throw wrong_type(key, "an array");
  return value->get_array();
}

std::optional<std::uint64_t> channel_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) {
    const std::string_view text = value->get_string();
    if (text.starts_with(kChannelPrefix)) {
      const std::string_view digits = text.substr(kChannelPrefix.size());
      std::uint64_t id = 0;
      // At most 15 digits keeps the result below 10^15, so id cannot overflow, and
      // "__CHANNEL__:42" gives 42. The loop goes on after a bad character, but valid stays false,
      // so that id is dropped.
      bool valid = !digits.empty() && digits.size() < 16;
      for (const char c : digits) {
        if (c < '0' || c > '9') valid = false;
        id = id * 10 + static_cast<std::uint64_t>(c - '0');
      }
      if (valid) return id;
    }
  }
  // Reached for a non-string, a missing prefix, no digits, too many digits or a non-digit.
  throw wrong_type(key, "a channel");
}

std::string channel_message_script(std::uint64_t channel, std::uint64_t index,
                                   const boost::json::value& message) {
  // Both "id" and "index" carry the message number: page code of either generation of the
  // channel reads one of them.
  const boost::json::object body{{"id", index}, {"index", index}, {"message", message}};
  // For channel 3, index 0 and message "hi", the script ends in runCallback(3,
  // {"id":0,"index":0,"message":"hi"});
  return "window." + std::string(kInternalsObject) + ".runCallback(" + std::to_string(channel) +
         ", " + boost::json::serialize(body) + ");";
}

}  // namespace quorvia::host
