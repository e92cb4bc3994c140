#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/command_router.h"

namespace quorvia::host {

// Readers for the arguments pages send. Each throws CommandError naming the argument when it is
// missing or of the wrong type, so a page learns which argument it got wrong.

std::string string_arg(const boost::json::object& args, std::string_view key);
// Absent or null gives nullopt; any other non-string is an error.
std::optional<std::string> optional_string_arg(const boost::json::object& args,
                                               std::string_view key);
bool bool_arg(const boost::json::object& args, std::string_view key);
std::uint64_t unsigned_arg(const boost::json::object& args, std::string_view key);
const boost::json::array& array_arg(const boost::json::object& args, std::string_view key);

// A channel the page made for messages from the host: the page sends it as "__CHANNEL__:<id>",
// where id is a callback of the internals object. Absent or null gives nullopt.
std::optional<std::uint64_t> channel_arg(const boost::json::object& args, std::string_view key);

// A script that hands message to the page's channel. index counts the channel's messages from 0;
// the page's channel uses it to keep messages in order.
std::string channel_message_script(std::uint64_t channel, std::uint64_t index,
                                   const boost::json::value& message);

}  // namespace quorvia::host
