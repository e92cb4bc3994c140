#pragma once

#include <map>
#include <memory>
#include <string>

#include "api/graphql_api.h"
#include "api/http_api.h"
#include "api/password_offload.h"
#include "api/request_context.h"
#include "bus/event_bus.h"
#include "graphql/ast.h"
#include "net/graphql_ws_protocol.h"

namespace quorvia::api {

struct GraphqlWsOptions {
  // Fills the caller from the access token of connection_init.
  Authenticator authenticate;
  // The socket's client, as the HTTP upgrade request named it; the per-client limits key on it.
  std::string client_address;
  // Password work of queries and mutations runs on these workers, as over HTTP; then
  // `run_on_socket` brings the operation back to run on the socket's strand. Unset: inline.
  PasswordWorkers* password_workers = nullptr;
  PasswordPlanner password_planner;
  std::function<void(std::function<void()> work)> run_on_socket;
};

// Serves one graphql-transport-ws socket: queries and mutations answer once and complete;
// subscriptions follow their topic on the bus and resolve every event for this subscriber.
class GraphqlWsService : public net::GraphqlWsHandler {
 public:
  GraphqlWsService(const GraphqlApi& api, bus::EventBus& bus, net::GraphqlWsProtocol& protocol,
                   GraphqlWsOptions options = {})
      : api_(api), bus_(bus), protocol_(protocol), options_(std::move(options)) {
    context_.over_socket = true;
    context_.socket_id = next_socket_id();
    context_.client_address = options_.client_address;
    access_changed_token_ = bus_.subscribe(
        std::string(bus::kAccessChangedTopic),
        [this](const boost::json::value& event, bus::EventMemo&) { on_access_changed(event); });
    sessions_ended_token_ = bus_.subscribe(
        std::string(bus::kSessionsEndedTopic),
        [this](const boost::json::value& event, bus::EventMemo&) { on_sessions_ended(event); });
  }
  ~GraphqlWsService() override;
  // A new socket id, unique among every instance's sockets.
  static std::string next_socket_id();

  std::optional<boost::json::object> on_connection_init(
      const boost::json::object& payload) override;
  void on_subscribe(const net::SubscribeRequest& request) override;
  void on_complete(const std::string& id) override;

 private:
  struct Subscription {
    std::shared_ptr<const graphql::ast::Document> document;
    std::string operation_name;
    boost::json::object variables;
    bus::EventBus::Token token = 0;
    // Set when the root field decides views of its events (graphql::EventView): its coerced
    // arguments, and what names this subscription's selection among an event's shared payloads.
    const graphql::EventViewFunction* event_view = nullptr;
    // Its root field's coerced arguments, and the access rule they passed when it started.
    boost::json::object root_arguments;
    const graphql::SubscribeCheck* access_check = nullptr;
    std::string shared_payload_prefix;
  };

  // A query or mutation: its password work first (on the workers when there are some), then
  // the operation itself.
  void run_operation(const net::SubscribeRequest& request,
                     const std::shared_ptr<const graphql::ast::Document>& document,
                     const graphql::OperationOverview& overview);
  void execute_and_answer(const std::string& id, const graphql::ast::Document& document,
                          const std::string& operation_name, const boost::json::object& variables);
  void deliver(const std::string& id, const boost::json::value& event, bus::EventMemo& memo);
  // Ends, with the refusal a new subscription would get, every subscription of this socket
  // whose access rule no longer holds for the socket's user.
  void on_access_changed(const boost::json::value& event);
  // Closes the socket when the socket's user's sessions ended and its access token is no
  // longer good: the client reconnects with the token it holds now, or signs in again.
  void on_sessions_ended(const boost::json::value& event);
  // The event's payload text for this subscription; empty when the subscriber may not see it.
  std::string resolve_event(const Subscription& active, const boost::json::value& event);

  const GraphqlApi& api_;
  bus::EventBus& bus_;
  net::GraphqlWsProtocol& protocol_;
  GraphqlWsOptions options_;
  // The connection's caller, set by connection_init; ids in variables are checked against it.
  // Each query and mutation runs on a copy, so nothing one sets outlives it.
  RequestContext context_;
  std::map<std::string, Subscription> subscriptions_;
  bus::EventBus::Token access_changed_token_ = 0;
  bus::EventBus::Token sessions_ended_token_ = 0;
  // The access token connection_init gave, checked again when the user's sessions end.
  std::string access_token_;
  // Password work finishing after the socket has gone finds this expired and is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quorvia::api
