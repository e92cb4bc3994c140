#pragma once

#include <boost/json/object.hpp>
#include <filesystem>
#include <functional>

#include "net/http_server.h"

namespace quorvia {

struct RouteContext {
  std::filesystem::path static_dir;
  // Answers the health check; throws when a dependency (the database) is not usable.
  std::function<boost::json::object()> health;
};

// The service's HTTP front: API paths first, then the client build with its route fallback.
net::RequestHandler make_request_handler(RouteContext context);

}  // namespace quorvia
