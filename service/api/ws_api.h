#pragma once

#include <map>
#include <memory>
#include <string>

#include "api/graphql_api.h"
#include "api/http_api.h"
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
};

// Serves one graphql-transport-ws socket: queries and mutations answer once and complete;
// subscriptions follow their topic on the bus and resolve every event for this subscriber.
class GraphqlWsService : public net::GraphqlWsHandler {
 public:
  GraphqlWsService(const GraphqlApi& api, bus::EventBus& bus, net::GraphqlWsProtocol& protocol,
                   GraphqlWsOptions options = {})
      : api_(api), bus_(bus), protocol_(protocol), options_(std::move(options)) {
    context_.over_socket = true;
    context_.client_address = options_.client_address;
  }
  ~GraphqlWsService() override;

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
    boost::json::object root_arguments;
    std::string shared_payload_prefix;
  };

  void deliver(const std::string& id, const boost::json::value& event, bus::EventMemo& memo);
  // The event's payload text for this subscription; empty when the subscriber may not see it.
  std::string resolve_event(const Subscription& active, const boost::json::value& event);

  const GraphqlApi& api_;
  bus::EventBus& bus_;
  net::GraphqlWsProtocol& protocol_;
  GraphqlWsOptions options_;
  // The connection's caller, set by connection_init; ids in variables are checked against it.
  RequestContext context_;
  std::map<std::string, Subscription> subscriptions_;
};

}  // namespace quorvia::api
