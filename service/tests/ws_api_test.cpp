/*
 * Tests GraphqlWsService, which joins a GraphqlWsProtocol to a GraphqlApi and an EventBus. The
 * fixture wires a small schema with test resolvers, sends connection_init, clears the
 * acknowledgement, then drives the protocol with raw client messages and inspects what a
 * RecordingPeer was sent. Queries and mutations are answered at once with a result followed by
 * complete. Subscriptions register on the bus, and each event is delivered to each subscriber only
 * after its own resolver has filtered it. The tests cover completion, socket close, memo sharing
 * within one event, refusals, and the context given to each operation.
 */
#include "api/ws_api.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace quorvia::api {
namespace {

// subOther gets no resolver or check below; subscribing to it is refused with NOT_AVAILABLE.
constexpr std::string_view kSdl = R"(
type Query { hello: String  caller: String }
type Mutation { signIn: Int }
type Subscription { subThing(team: ID!): Thing  subOther: Thing }
type Thing { id: ID!  team: ID!  name: String }
)";

// Each outgoing text frame is parsed as JSON so tests compare values, not spelling; close is
// ignored.
struct RecordingPeer : net::GraphqlWsPeer {
  std::vector<boost::json::value> sent;
  void send_text(std::string text) override { sent.push_back(boost::json::parse(text)); }
  void close(std::uint16_t, std::string_view) override {}
};

class GraphqlWsServiceTest : public ::testing::Test {
 protected:
  // protocol_ is built from peer_, which is declared before it and so already exists.
  GraphqlWsServiceTest() : api_(kSdl), protocol_(peer_) {
    api_.schema().set_resolver(
        "Query", "hello",
        graphql::SimpleFieldResolver(
            [](const auto&, const auto&, void*) -> boost::json::value { return "world"; }));
    // Stands in for a sign-in: sets cookies and a caller, and tells how many cookies the
    // context held by then.
    api_.schema().set_resolver(
        "Mutation", "signIn",
        graphql::SimpleFieldResolver([](const auto&, const auto&, void* raw) -> boost::json::value {
          // The opaque pointer is the RequestContext of the operation being run.
          auto& context = *static_cast<RequestContext*>(raw);
          context.set_cookies.emplace_back("qv_access=x");
          context.user_id = "someone else";
          // Returning the cookie count shows whether cookies from earlier operations on the same
          // socket are still in the context: 1 means they are not.
          return static_cast<std::int64_t>(context.set_cookies.size());
        }));
    api_.schema().set_resolver(
        "Query", "caller",
        graphql::SimpleFieldResolver([](const auto&, const auto&, void* raw) -> boost::json::value {
          // Returns the context's user_id, which tells whether an earlier signIn changed the
          // caller for later operations.
          return boost::json::string_view(static_cast<RequestContext*>(raw)->user_id);
        }));
    // Each subscriber sees only its own team's things. What all of them need is loaded
    // through the event's memo, and counted.
    api_.schema().set_resolver(
        "Subscription", "subThing",
        graphql::SimpleFieldResolver(
            [this](const boost::json::value& event, const boost::json::object& args, void* raw) {
              auto& context = *static_cast<RequestContext*>(raw);
              // event_memo is set only while a bus event is being delivered. get<int> under the
              // key "shared" runs the loader only the first time in that event, so shared_loads_
              // counts events, not subscribers.
              if (context.event_memo) {
                context.event_memo->get<int>("shared", [this] { return ++shared_loads_; });
              }
              const auto& thing = event.at("subThing");
              // Things of another team resolve to null; the delivery tests show that such a
              // subscriber is sent nothing.
              return thing.at("team") == args.at("team") ? thing : boost::json::value(nullptr);
            }));
    // The check runs with the subscription's arguments when it starts; a thrown GraphQLError comes
    // back as an error message carrying only its message.
    api_.schema().set_subscribe_check("subThing", [](const boost::json::object& args, void*) {
      if (args.at("team") == "forbidden") throw graphql::GraphQLError("Not authorised");
    });
    // Called once every resolver and check above is in place.
    api_.finish_wiring();
    service_ = std::make_unique<GraphqlWsService>(api_, bus_, protocol_);
    // The service exists only now, after wiring, and the protocol hands each client message to it.
    protocol_.set_handler(*service_);
    // The socket must be initialised before subscribe messages are accepted; clearing the ack
    // means tests count only their own replies.
    protocol_.on_message(R"({"type":"connection_init"})");
    peer_.sent.clear();
  }

  void subscribe(std::string_view id, std::string_view query) {
    protocol_.on_message(boost::json::serialize(
        boost::json::object{{"id", id}, {"type", "subscribe"}, {"payload", {{"query", query}}}}));
  }
  void publish_thing(std::string_view team, std::string_view name) {
    // Each event is an object keyed by the field name, which is the shape the subThing resolver
    // reads with at("subThing").
    bus_.publish("subThing",
                 boost::json::object{{"subThing", {{"id", name}, {"team", team}, {"name", name}}}});
  }

  int shared_loads_ = 0;
  GraphqlApi api_;
  bus::EventBus bus_;
  RecordingPeer peer_;
  net::GraphqlWsProtocol protocol_;
  // Held by pointer because it can only be built in the constructor body, after finish_wiring.
  std::unique_ptr<GraphqlWsService> service_;
};

TEST_F(GraphqlWsServiceTest, AnswersAQueryOnceAndCompletes) {
  subscribe("q", "{ hello }");
  ASSERT_EQ(peer_.sent.size(), 2U);
  EXPECT_EQ(peer_.sent[0].at("payload"), boost::json::parse(R"({"data":{"hello":"world"}})"));
  EXPECT_EQ(peer_.sent[1].at("type"), "complete");
}

TEST_F(GraphqlWsServiceTest, DeliversOnlyWhatEachSubscriberMaySeeUntilCompleted) {
  subscribe("a", R"(subscription { subThing(team: "t1") { id name } })");
  subscribe("b", R"(subscription { subThing(team: "t2") { name } })");
  // A subscription sends nothing until an event arrives.
  EXPECT_TRUE(peer_.sent.empty());

  publish_thing("t1", "first");
  publish_thing("t2", "second");
  // One message each: the t1 event goes only to "a" and the t2 event only to "b".
  ASSERT_EQ(peer_.sent.size(), 2U);
  EXPECT_EQ(peer_.sent[0], boost::json::parse(
                               R"({"id":"a","type":"next","payload":{"data":{"subThing":
                                  {"id":"first","name":"first"}}}})"));
  EXPECT_EQ(peer_.sent[1].at("id"), "b");

  // Completing "a" drops its bus subscription, so "third" reaches no one and one subscriber is
  // left.
  protocol_.on_message(R"({"id":"a","type":"complete"})");
  publish_thing("t1", "third");
  EXPECT_EQ(peer_.sent.size(), 2U);
  EXPECT_EQ(bus_.subscriber_count("subThing"), 1U);

  // Closing the socket removes its remaining subscriptions from the bus.
  protocol_.on_closed();
  EXPECT_EQ(bus_.subscriber_count("subThing"), 0U);
}

// A second socket on the same api_ and bus_, so that one event reaches subscriptions of both
// sockets.
TEST_F(GraphqlWsServiceTest, SocketsShareWhatOneEventLoadsAndNothingAfterIt) {
  RecordingPeer other_peer;
  net::GraphqlWsProtocol other_protocol(other_peer);
  GraphqlWsService other(api_, bus_, other_protocol);
  other_protocol.set_handler(other);
  other_protocol.on_message(R"({"type":"connection_init"})");
  other_peer.sent.clear();
  subscribe("a", R"(subscription { subThing(team: "t1") { id } })");
  subscribe("b", R"(subscription { subThing(team: "t2") { name } })");
  other_protocol.on_message(boost::json::serialize(boost::json::object{
      {"id", "c"},
      {"type", "subscribe"},
      {"payload", {{"query", R"(subscription { subThing(team: "t1") { name } })"}}}}));

  publish_thing("t1", "first");
  // Three subscriptions on two sockets handled the event, yet the shared load ran once.
  EXPECT_EQ(shared_loads_, 1);
  // "b" watches t2, so peer_ gets only "a".
  ASSERT_EQ(peer_.sent.size(), 1U);
  EXPECT_EQ(peer_.sent[0].at("id"), "a");
  ASSERT_EQ(other_peer.sent.size(), 1U);
  EXPECT_EQ(other_peer.sent[0], boost::json::parse(R"({"id":"c","type":"next","payload":
                                                       {"data":{"subThing":{"name":"first"}}}})"));
  // The next event loads afresh: a memo never outlives its event.
  publish_thing("t2", "second");
  // One load for this event, even though only "b" matches it.
  EXPECT_EQ(shared_loads_, 2);
  EXPECT_EQ(peer_.sent.size(), 2U);
  // Closing unsubscribes "c" from bus_, which outlives the local service declared in this test.
  other_protocol.on_closed();
}

TEST_F(GraphqlWsServiceTest, ASubscriptionCompletedDuringAnEventGetsNothingOfIt) {
  // Subscribed first, so it runs first: it completes "b" as the client's message would.
  bus_.subscribe("subThing", [this](const boost::json::value&, bus::EventMemo&) {
    protocol_.on_message(R"({"id":"b","type":"complete"})");
  });
  subscribe("a", R"(subscription { subThing(team: "t1") { id } })");
  subscribe("b", R"(subscription { subThing(team: "t1") { id } })");
  publish_thing("t1", "first");
  ASSERT_EQ(peer_.sent.size(), 1U);
  EXPECT_EQ(peer_.sent[0].at("id"), "a");
  // The test's own handler and "a" are left on the bus.
  EXPECT_EQ(bus_.subscriber_count("subThing"), 2U);
}

TEST_F(GraphqlWsServiceTest, RefusesInvalidAndPendingSubscriptionsWithAnError) {
  // subThing has no team argument and Thing has no field nope, so the document fails validation.
  subscribe("bad", "subscription { subThing { nope } }");
  subscribe("pending", "subscription { subOther { id } }");
  ASSERT_EQ(peer_.sent.size(), 2U);
  EXPECT_EQ(peer_.sent[0].at("type"), "error");
  // The error payload is an array of errors, each with a message and an extensions code.
  EXPECT_EQ(peer_.sent[1].at("payload").at(0).at("message"), "subOther is not available yet");
  EXPECT_EQ(peer_.sent[1].at("payload").at(0).at("extensions").at("code"), "NOT_AVAILABLE");
  // A refused subscription never reaches the bus.
  EXPECT_EQ(bus_.subscriber_count("subOther"), 0U);
}

TEST_F(GraphqlWsServiceTest, WhatAnOperationSetsEndsWithIt) {
  for (const char* id : {"1", "2", "3"}) {
    subscribe(id, "mutation { signIn }");
    // Each sees only its own cookie: nothing piles up on a long-lived socket.
    EXPECT_EQ(peer_.sent.at(0).at("payload"), boost::json::parse(R"({"data":{"signIn":1}})"));
    peer_.sent.clear();
  }
  // Nor does an operation change whom the socket serves.
  subscribe("4", "{ caller }");
  // The signIn calls changed only their own contexts, so user_id is still empty.
  EXPECT_EQ(peer_.sent.at(0).at("payload"), boost::json::parse(R"({"data":{"caller":""}})"));
}

TEST_F(GraphqlWsServiceTest, ChecksTheVariablesWhenASubscriptionStarts) {
  const std::string query = "subscription S($team: ID!) { subThing(team: $team) { id } }";
  const auto subscribe_with = [&](std::string_view id, const boost::json::object& variables) {
    protocol_.on_message(boost::json::serialize(
        boost::json::object{{"id", id},
                            {"type", "subscribe"},
                            {"payload", {{"query", query}, {"variables", variables}}}}));
  };
  // Missing, wrongly typed and refused variables are each rejected when the subscription starts;
  // only "fine" gets through.
  subscribe_with("missing", {});
  subscribe_with("mistyped", {{"team", boost::json::array{1}}});
  subscribe_with("refused", {{"team", "forbidden"}});
  subscribe_with("fine", {{"team", "t1"}});
  ASSERT_EQ(peer_.sent.size(), 3U);
  for (const auto& sent : peer_.sent) EXPECT_EQ(sent.at("type"), "error");
  EXPECT_EQ(peer_.sent[0].at("id"), "missing");
  EXPECT_EQ(peer_.sent[1].at("id"), "mistyped");
  // The check's refusal carries only its message, with no extensions.
  EXPECT_EQ(peer_.sent[2], boost::json::parse(R"({"id":"refused","type":"error",
                                                  "payload":[{"message":"Not authorised"}]})"));
  // Only "fine" registered on the bus.
  EXPECT_EQ(bus_.subscriber_count("subThing"), 1U);
  publish_thing("t1", "first");
  ASSERT_EQ(peer_.sent.size(), 4U);
  // The event reaches the one subscription that was accepted.
  EXPECT_EQ(peer_.sent[3].at("id"), "fine");
}

}  // namespace
}  // namespace quorvia::api
