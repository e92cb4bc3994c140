#pragma once

#include <functional>
#include <string>

namespace quorvia::host {

// Hands an address to the desktop's default handler (the system browser for web addresses).
// Throws std::runtime_error when no handler takes it.
using SystemOpen = std::function<void(const std::string& uri)>;

// The real one, through GIO's default-handler lookup.
void open_with_default_handler(const std::string& uri);

}  // namespace quorvia::host
