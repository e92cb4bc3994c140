#pragma once

#include <boost/json/object.hpp>
#include <filesystem>
#include <functional>

#include "api/graphql_api.h"
#include "api/http_api.h"
#include "api/oauth_local.h"
#include "api/password_offload.h"
#include "api/readiness.h"
#include "bus/event_bus.h"
#include "net/graphql_ws_session.h"
#include "net/http_server.h"
#include "net/origin_policy.h"

namespace quorvia {

struct RouteContext {
  std::filesystem::path static_dir;
  const api::GraphqlApi* graphql = nullptr;
  bus::EventBus* bus = nullptr;
  net::OriginPolicy origins{{}};
  net::WebSocketLimits socket_limits;
  // Answers the health check (liveness); throws when a dependency (the database) is not usable.
  std::function<boost::json::object()> health;
  // Answers /api/ready and decides whether sockets are taken; unset: always ready.
  api::Readiness* readiness = nullptr;
  // Fills the caller of a GraphQL request or socket from its access token.
  api::Authenticator authenticate;
  // Lists the local mail outbox for a recipient (all when empty); unset: the endpoint is off.
  std::function<boost::json::array(std::string_view recipient)> dev_mail;
  // The local identity page standing in for Google and Apple sign-in; unset: those sign-in
  // starts answer that they are not set up.
  api::LocalIdentity* local_identity = nullptr;
  // Password work of GraphQL requests runs on these workers first; unset: inline.
  api::PasswordWorkers* password_workers = nullptr;
  api::PasswordPlanner password_planner = nullptr;
  // Served at /update-metadata.json when the file exists; empty: never.
  std::filesystem::path update_metadata_file;
};

// The service's HTTP front: API paths first, then the client build with its route fallback.
// The context must outlive the server.
net::RequestHandler make_request_handler(const RouteContext& context);

// GraphQL requests over HTTP that will hash or check a password: the work runs on the
// password workers, then the request runs as usual (see api/password_offload.h).
net::DeferredHandler make_deferred_handler(const RouteContext& context);

// Request bodies: up to `max_body_bytes` from a request with a verified session (image data
// URLs travel inside GraphQL bodies), up to `max_anonymous_body_bytes` from any other, decided
// from the header before the body is read.
net::BodyLimitPolicy make_body_limit_policy(const RouteContext& context, std::size_t max_body_bytes,
                                            std::size_t max_anonymous_body_bytes);

// WebSocket upgrades: graphql-transport-ws on /graphql, from allowed page origins only, and
// only while the instance is ready (503 otherwise, so the client tries again elsewhere).
net::UpgradeHandler make_upgrade_handler(const RouteContext& context);

}  // namespace quorvia
