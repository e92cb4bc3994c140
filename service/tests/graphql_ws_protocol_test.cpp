#include "net/graphql_ws_protocol.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace quorvia::net {
namespace {

struct RecordingPeer : GraphqlWsPeer {
  std::vector<std::string> sent;
  std::optional<std::uint16_t> close_code;
  std::string close_reason;
  void send_text(std::string text) override { sent.push_back(std::move(text)); }
  void close(std::uint16_t code, std::string_view reason) override {
    close_code = code;
    close_reason = std::string(reason);
  }
};

// Accepts when the init payload has no "reject" key; answers every query at once.
struct EchoHandler : GraphqlWsHandler {
  GraphqlWsProtocol* protocol = nullptr;
  std::vector<std::string> completed;
  std::optional<boost::json::object> on_connection_init(
      const boost::json::object& payload) override {
    if (payload.contains("reject")) return std::nullopt;
    return boost::json::object{};
  }
  void on_subscribe(const SubscribeRequest& request) override {
    if (request.query.starts_with("subscription")) return;  // stays open for events
    protocol->send_next(request.id, {{"data", {{"echo", request.operation_name}}}});
    protocol->send_complete(request.id);
  }
  void on_complete(const std::string& id) override { completed.push_back(id); }
};

struct Conversation {
  std::string name;
  std::vector<std::string> incoming;
  std::vector<std::string> expected_out;
  std::optional<std::uint16_t> expected_close;
  std::string expected_reason;
};

TEST(GraphqlWsProtocol, FollowsTheProtocolRules) {
  const std::string init = R"({"type":"connection_init"})";
  const std::string ack = R"({"type":"connection_ack"})";
  const std::vector<Conversation> conversations = {
      {"ack, then a query answers next and complete",
       {init, R"({"id":"1","type":"subscribe","payload":{"query":"{a}","operationName":"Op"}})"},
       {ack, R"({"id":"1","type":"next","payload":{"data":{"echo":"Op"}}})",
        R"({"id":"1","type":"complete"})"},
       std::nullopt,
       ""},
      {"ping is answered before and after init, with its payload",
       {R"({"type":"ping"})", init, R"({"type":"ping","payload":{"t":1}})", R"({"type":"pong"})"},
       {R"({"type":"pong"})", ack, R"({"type":"pong","payload":{"t":1}})"},
       std::nullopt,
       ""},
      {"subscribe before ack is unauthorised",
       {R"({"id":"1","type":"subscribe","payload":{"query":"{a}"}})"},
       {},
       4401,
       "Unauthorized"},
      {"a second init is too many", {init, init}, {ack}, 4429, "Too many initialisation requests"},
      {"a refused init is forbidden",
       {R"({"type":"connection_init","payload":{"reject":1}})"},
       {},
       4403,
       "Forbidden"},
      {"a duplicate active id conflicts",
       {init, R"({"id":"s","type":"subscribe","payload":{"query":"subscription{a}"}})",
        R"({"id":"s","type":"subscribe","payload":{"query":"subscription{a}"}})"},
       {ack},
       4409,
       "Subscriber for s already exists"},
      {"an id may be reused once its operation completed",
       {init, R"({"id":"q","type":"subscribe","payload":{"query":"{a}"}})",
        R"({"id":"q","type":"subscribe","payload":{"query":"{a}"}})"},
       {ack, R"({"id":"q","type":"next","payload":{"data":{"echo":""}}})",
        R"({"id":"q","type":"complete"})",
        R"({"id":"q","type":"next","payload":{"data":{"echo":""}}})",
        R"({"id":"q","type":"complete"})"},
       std::nullopt,
       ""},
      {"text that is not JSON is a bad request",
       {"not json"},
       {},
       4400,
       "Invalid message received"},
      {"an unknown type is a bad request",
       {R"({"type":"start"})"},
       {},
       4400,
       "Invalid message received"},
      {"subscribe without a query is a bad request",
       {init, R"({"id":"1","type":"subscribe","payload":{}})"},
       {ack},
       4400,
       "Invalid message received"},
      {"variables must be an object",
       {init, R"({"id":"1","type":"subscribe","payload":{"query":"{a}","variables":[1]}})"},
       {ack},
       4400,
       "Invalid message received"},
  };
  for (const auto& conversation : conversations) {
    SCOPED_TRACE(conversation.name);
    RecordingPeer peer;
    EchoHandler handler;
    GraphqlWsProtocol protocol(peer, handler);
    handler.protocol = &protocol;
    for (const auto& message : conversation.incoming) protocol.on_message(message);
    ASSERT_EQ(peer.sent.size(), conversation.expected_out.size());
    for (std::size_t i = 0; i < peer.sent.size(); ++i) {
      EXPECT_EQ(boost::json::parse(peer.sent[i]), boost::json::parse(conversation.expected_out[i]));
    }
    EXPECT_EQ(peer.close_code, conversation.expected_close);
    EXPECT_EQ(peer.close_reason, conversation.expected_reason);
  }
}

TEST(GraphqlWsProtocol, StopsOperationsOnCompleteAndOnClose) {
  RecordingPeer peer;
  EchoHandler handler;
  GraphqlWsProtocol protocol(peer, handler);
  handler.protocol = &protocol;
  protocol.on_message(R"({"type":"connection_init"})");
  protocol.on_message(R"({"id":"a","type":"subscribe","payload":{"query":"subscription{x}"}})");
  protocol.on_message(R"({"id":"b","type":"subscribe","payload":{"query":"subscription{x}"}})");
  protocol.send_next("a", {{"data", 1}});
  protocol.on_message(R"({"id":"a","type":"complete"})");
  protocol.send_next("a", {{"data", 2}});  // too late: the client completed it
  EXPECT_EQ(peer.sent.size(), 2U);
  EXPECT_EQ(handler.completed, std::vector<std::string>{"a"});

  protocol.on_closed();
  EXPECT_EQ(handler.completed, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(protocol.active_count(), 0U);
}

TEST(GraphqlWsProtocol, ClosesWhenInitDoesNotArriveInTime) {
  RecordingPeer peer;
  EchoHandler handler;
  GraphqlWsProtocol protocol(peer, handler);
  protocol.on_init_timeout();
  EXPECT_EQ(peer.close_code, 4408);

  RecordingPeer acknowledged_peer;
  GraphqlWsProtocol acknowledged(acknowledged_peer, handler);
  acknowledged.on_message(R"({"type":"connection_init"})");
  acknowledged.on_init_timeout();
  EXPECT_FALSE(acknowledged_peer.close_code.has_value());
}

}  // namespace
}  // namespace quorvia::net
