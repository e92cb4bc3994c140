/*
 * Runs the graphql-transport-ws exchange for one connection. Each text frame is parsed as a JSON
 * object, dispatched on its "type" and answered through the peer, while the handler hears of
 * inits, new operations and stopped ones. State moves from awaiting_init to acknowledged on an
 * accepted connection_init, and to closed on any close; once closed, on_message and every send_*
 * do nothing. active_ids_ holds the running operation ids: subscribe adds one, while complete,
 * error and closing remove them.
 */
#include "net/graphql_ws_protocol.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace quorvia::net {

namespace json = boost::json;
using namespace graphql_ws_close;

namespace {

// Keys are written as id, type, payload, and a null id or payload is left out: frame("pong") gives
// {"type":"pong"}.
std::string frame(std::string_view type, const std::string* id = nullptr,
                  const json::value* payload = nullptr) {
  json::object message;
  if (id) message["id"] = *id;
  message["type"] = type;
  if (payload) message["payload"] = *payload;
  return json::serialize(message);
}

const json::string* string_field(const json::object& object, std::string_view key) {
  const auto it = object.find(key);
  // A missing key and a non-string value both give nullptr, so callers treat them alike as
  // malformed.
  return it != object.end() && it->value().is_string() ? &it->value().as_string() : nullptr;
}

}  // namespace

void GraphqlWsProtocol::close(CloseCode code, std::string_view reason) {
  // Repeat calls are no-ops, so the peer is never closed twice.
  if (state_ == State::closed) return;
  // An empty reason falls back to the code's own text.
  peer_.close(code.code, reason.empty() ? code.reason : reason);
  on_closed();
}

void GraphqlWsProtocol::on_closed() {
  state_ = State::closed;
  // The ids are moved out before the handler runs, so a send_* made from on_complete finds its id
  // inactive. clear() leaves the moved-from set known empty, and a second call notifies nothing.
  const auto ids = std::move(active_ids_);
  active_ids_.clear();
  for (const auto& id : ids) handler_->on_complete(id);
}

void GraphqlWsProtocol::on_init_timeout() {
  // A timeout after acknowledgement or after closing does nothing.
  if (state_ == State::awaiting_init) close(kInitTimeout);
}

void GraphqlWsProtocol::on_message(std::string_view text) {
  if (state_ == State::closed) return;
  json::error_code error;
  const json::value parsed = json::parse(text, error);
  // Non-JSON or non-object text, such as "[]" or "42", closes with 4400.
  if (error || !parsed.is_object()) return close(kBadRequest, "Invalid message received");
  const json::object& message = parsed.as_object();
  const json::string* type = string_field(message, "type");
  if (!type) return close(kBadRequest, "Invalid message received");

  if (*type == "connection_init") {
    if (init_received_) return close(kTooManyInitRequests);
    // Set before the handler is called, so any later connection_init on this connection closes
    // with 4429.
    init_received_ = true;
    const auto payload_it = message.find("payload");
    json::object payload;
    // An absent or null payload reaches the handler as an empty object.
    if (payload_it != message.end() && !payload_it->value().is_null()) {
      if (!payload_it->value().is_object()) {
        return close(kBadRequest, "Invalid message received");
      }
      payload = payload_it->value().as_object();
    }
    const auto acknowledgement = handler_->on_connection_init(payload);
    // The handler may have closed the connection itself, and then no acknowledgement is sent.
    if (state_ == State::closed) return;
    if (!acknowledgement) return close(kForbidden);
    state_ = State::acknowledged;
    // An empty acknowledgement object yields a connection_ack with no payload key.
    if (acknowledgement->empty()) {
      peer_.send_text(frame("connection_ack"));
    } else {
      const json::value ack_payload = *acknowledgement;
      peer_.send_text(frame("connection_ack", nullptr, &ack_payload));
    }
    return;
  }
  if (*type == "ping") {
    const auto payload_it = message.find("payload");
    // The ping's payload, whatever its JSON type, is echoed back in the pong.
    if (payload_it != message.end()) {
      peer_.send_text(frame("pong", nullptr, &payload_it->value()));
    } else {
      peer_.send_text(frame("pong"));
    }
    return;
  }
  if (*type == "pong") return;
  if (*type == "subscribe") return handle_subscribe(message);
  if (*type == "complete") {
    const json::string* id = string_field(message, "id");
    if (!id || id->empty()) return close(kBadRequest, "Invalid message received");
    const std::string key(*id);
    // An unknown id is ignored, so a second complete reports nothing to the handler. Before
    // acknowledgement the set is empty, so complete does nothing.
    if (active_ids_.erase(key) > 0) handler_->on_complete(key);
    return;
  }
  // Any other type closes with 4400.
  close(kBadRequest, "Invalid message received");
}

void GraphqlWsProtocol::handle_subscribe(const json::object& message) {
  const json::string* id = string_field(message, "id");
  const auto payload_it = message.find("payload");
  // The shape is checked before the state. A malformed subscribe closes with 4400; a well-formed
  // one sent before acknowledgement closes with 4401.
  if (!id || id->empty() || payload_it == message.end() || !payload_it->value().is_object()) {
    return close(kBadRequest, "Invalid message received");
  }
  const json::object& payload = payload_it->value().as_object();
  const json::string* query = string_field(payload, "query");
  if (!query) return close(kBadRequest, "Invalid message received");
  if (state_ != State::acknowledged) return close(kUnauthorized);

  SubscribeRequest request;
  request.id = std::string(*id);
  request.query = std::string(*query);
  if (const auto* name = string_field(payload, "operationName")) {
    request.operation_name = std::string(*name);
  }
  // A null "variables" is allowed and leaves the object empty. Any other non-object value closes
  // with 4400.
  if (const auto variables = payload.find("variables"); variables != payload.end()) {
    if (variables->value().is_object()) {
      request.variables = variables->value().as_object();
    } else if (!variables->value().is_null()) {
      return close(kBadRequest, "Invalid message received");
    }
  }
  // Reusing an id that is still active closes the whole connection with 4409. An id freed by
  // complete may be used again.
  if (active_ids_.contains(request.id)) {
    return close(kSubscriberExists, "Subscriber for " + request.id + " already exists");
  }
  // Inserted before on_subscribe, so results the handler sends synchronously pass the active
  // check.
  active_ids_.insert(request.id);
  handler_->on_subscribe(request);
}

void GraphqlWsProtocol::send_next(const std::string& id, const json::object& result) {
  // The id stays active after a next; only error and complete end an operation.
  if (!active_ids_.contains(id) || state_ == State::closed) return;
  const json::value payload = result;
  peer_.send_text(frame("next", &id, &payload));
}

void GraphqlWsProtocol::send_next_serialized(const std::string& id, std::string_view result_json) {
  if (!active_ids_.contains(id) || state_ == State::closed) return;
  // The frame frame() would make, with the payload written in as it is.
  const std::string id_json = json::serialize(json::string_view(id));
  std::string text;
  // The 32 extra bytes match the fixed text exactly: 6 for {"id":, 25 for
  // ,"type":"next","payload": and 1 for the closing brace.
  text.reserve(result_json.size() + id_json.size() + 32);
  text.append(R"({"id":)").append(id_json).append(R"(,"type":"next","payload":)");
  text.append(result_json).push_back('}');
  peer_.send_text(std::move(text));
}

void GraphqlWsProtocol::send_error(const std::string& id, const json::array& errors) {
  // When erase returns 0 the operation has already ended and the error is dropped; otherwise the
  // operation ends here.
  if (!active_ids_.erase(id) || state_ == State::closed) return;
  const json::value payload = errors;
  peer_.send_text(frame("error", &id, &payload));
}

void GraphqlWsProtocol::send_complete(const std::string& id) {
  if (!active_ids_.erase(id) || state_ == State::closed) return;
  peer_.send_text(frame("complete", &id));
}

}  // namespace quorvia::net
