#pragma once

// The graphql-transport-ws protocol (the one the graphql-ws package speaks) as a state
// machine without sockets: frames go in through on_message, frames and closes come out
// through the peer. The socket layer and the GraphQL work live elsewhere, so every rule of
// the protocol can be tested on its own.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvia::net {

inline constexpr std::string_view kGraphqlWsSubprotocol = "graphql-transport-ws";

// Close codes of the protocol; reasons are the texts graphql-ws uses.
struct CloseCode {
  std::uint16_t code;
  std::string_view reason;
};
namespace graphql_ws_close {
inline constexpr CloseCode kInternalError{4500, "Internal server error"};
inline constexpr CloseCode kBadRequest{4400, "Bad request"};  // reason replaced by the detail
inline constexpr CloseCode kUnauthorized{4401, "Unauthorized"};
inline constexpr CloseCode kForbidden{4403, "Forbidden"};
inline constexpr CloseCode kSubprotocolNotAcceptable{4406, "Subprotocol not acceptable"};
inline constexpr CloseCode kInitTimeout{4408, "Connection initialisation timeout"};
inline constexpr CloseCode kSubscriberExists{4409, "Subscriber already exists"};
inline constexpr CloseCode kTooManyInitRequests{4429, "Too many initialisation requests"};
// Codes of WebSocket itself, after which graphql-ws clients reconnect: this instance is
// stopping, or cannot serve for now (its database is unreachable, or the client reads too
// slowly). Behind a balancer the reconnection lands on another instance.
inline constexpr CloseCode kServiceRestart{1012, "Service restart"};
inline constexpr CloseCode kTryAgainLater{1013, "Try again later"};
}  // namespace graphql_ws_close

struct SubscribeRequest {
  std::string id;
  std::string query;
  std::string operation_name;  // empty when not given
  boost::json::object variables;
};

// What the protocol needs from the socket.
class GraphqlWsPeer {
 public:
  virtual ~GraphqlWsPeer() = default;
  virtual void send_text(std::string text) = 0;
  virtual void close(std::uint16_t code, std::string_view reason) = 0;
};

// What the service does with a connection's requests.
class GraphqlWsHandler {
 public:
  virtual ~GraphqlWsHandler() = default;
  // Accept by returning the acknowledgement's payload (may be empty), refuse with nullopt.
  virtual std::optional<boost::json::object> on_connection_init(
      const boost::json::object& payload) = 0;
  // Start an operation; results come back through GraphqlWsProtocol::send_*.
  virtual void on_subscribe(const SubscribeRequest& request) = 0;
  // The client stopped an operation, or the connection went away (for every active id).
  virtual void on_complete(const std::string& id) = 0;
};

class GraphqlWsProtocol {
 public:
  explicit GraphqlWsProtocol(GraphqlWsPeer& peer) : peer_(peer) {}
  GraphqlWsProtocol(GraphqlWsPeer& peer, GraphqlWsHandler& handler)
      : peer_(peer), handler_(&handler) {}
  // The handler usually needs the protocol to answer, so it may arrive after construction;
  // it must be set before the first message.
  void set_handler(GraphqlWsHandler& handler) { handler_ = &handler; }

  void on_message(std::string_view text);
  // The socket layer calls this when the init time-out passes.
  void on_init_timeout();
  // The socket is gone: stop every active operation.
  void on_closed();

  // Results of an operation. Each is ignored once the operation is no longer active, so a
  // late event can never reach a client that has completed.
  void send_next(const std::string& id, const boost::json::object& result);
  // The same with the result already serialized (ExecutionResult::serialize), so that a
  // result goes to the socket without being copied into a message object first.
  void send_next_serialized(const std::string& id, std::string_view result_json);
  void send_error(const std::string& id, const boost::json::array& errors);
  void send_complete(const std::string& id);

  // Ends the connection from the service's side: every active operation stops and the socket
  // closes with `code`.
  void close(CloseCode code, std::string_view reason = {});

  bool acknowledged() const { return state_ == State::acknowledged; }
  bool is_active(const std::string& id) const { return active_ids_.contains(id); }
  std::size_t active_count() const { return active_ids_.size(); }

 private:
  enum class State { awaiting_init, acknowledged, closed };

  void handle_subscribe(const boost::json::object& message);

  GraphqlWsPeer& peer_;
  GraphqlWsHandler* handler_ = nullptr;
  State state_ = State::awaiting_init;
  bool init_received_ = false;
  std::set<std::string> active_ids_;
};

}  // namespace quorvia::net
