// GraphQL over HTTP and graphql-transport-ws against the real service binary.
#include <gtest/gtest.h>

#include <boost/beast/websocket.hpp>
#include <boost/json/serialize.hpp>

#include "service_process.h"
#include "socket_client.h"

namespace quorvia::testing {
namespace {

namespace websocket = boost::beast::websocket;
namespace json = boost::json;

// Posts one raw body to / over a fresh connection and returns the parsed reply. A non-200 status
// is recorded as a test failure, but the body is still parsed, so the caller's own checks also
// report.
json::value post_graphql(ServiceProcess& service, std::string_view body) {
  boost::asio::io_context io;
  boost::beast::tcp_stream stream(io);
  stream.connect({boost::asio::ip::make_address("127.0.0.1"), service.port()});
  http::request<http::string_body> request{http::verb::post, "/", 11};
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  request.body() = std::string(body);
  request.prepare_payload();
  http::write(stream, request);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  EXPECT_EQ(response.result_int(), 200) << response.body();
  return json::parse(response.body());
}

// Each error must read for a person. A field not built yet says so, a misspelt field gets a
// suggestion, and an unclosed query reports a syntax error.
TEST(GraphqlTransport, AnswersOverHttpWithDataOrHumanErrors) {
  ServiceProcess service;
  struct Case {
    std::string body;
    std::string first_message;
  };
  const std::vector<Case> cases = {
      {R"({"query":"query GetReports { getReports { id } }","operationName":"GetReports"})",
       "getReports is not available yet"},
      {R"({"query":"{ getUsr { id } }"})", "Did you mean \"getUser\""},
      {R"({"query":"{ getUser { id "})", "Syntax Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto result = post_graphql(service, c.body);
    const std::string message(result.at("errors").at(0).at("message").as_string());
    EXPECT_NE(message.find(c.first_message), std::string::npos) << message;
  }
  // The first body is sent again to check something the loop does not: the error's path names the
  // field that failed.
  const auto pending = post_graphql(service, cases[0].body);
  EXPECT_EQ(pending.at("errors").at(0).at("path"), json::parse(R"(["getReports"])"));
}

// A service started without flags answers __schema. With --no-introspection, both __schema and
// __type are refused with no data key at all, while __typename still answers.
TEST(GraphqlTransport, IntrospectionTurnedOffAnswersAClearErrorAndKeepsTypename) {
  ServiceProcess open_service;
  const auto described =
      post_graphql(open_service, R"({"query":"{ __schema { queryType { name } } }"})");
  EXPECT_EQ(described, json::parse(R"({"data":{"__schema":{"queryType":{"name":"Query"}}}})"));

  ServiceProcess service({"--no-introspection"});
  for (const char* body : {R"({"query":"{ __schema { types { name } } }"})",
                           R"({"query":"{ __type(name: \"User\") { fields { name } } }"})"}) {
    SCOPED_TRACE(body);
    const auto refused = post_graphql(service, body);
    EXPECT_FALSE(refused.as_object().contains("data"));
    EXPECT_NE(std::string(refused.at("errors").at(0).at("message").as_string())
                  .find("Introspection is turned off on this service"),
              std::string::npos)
        << json::serialize(refused);
  }
  EXPECT_EQ(post_graphql(service, R"({"query":"{ __typename }"})"),
            json::parse(R"({"data":{"__typename":"Query"}})"));
}

// These are CORS preflights. The configured origin gets 204, with its exact value echoed back and
// credentials allowed. A longer host that merely starts with that origin is refused with 403, so
// matching is exact rather than by prefix.
TEST(GraphqlTransport, AllowsCrossOriginCallsFromConfiguredOriginsOnly) {
  ServiceProcess service({"--origin", "http://app.example.test"});
  for (const auto& [origin, allowed] :
       std::vector<std::pair<std::string, bool>>{{"http://app.example.test", true},
                                                 {"http://app.example.test.evil.test", false},
                                                 {"http://evil.test", false}}) {
    SCOPED_TRACE(origin);
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), service.port()});
    http::request<http::empty_body> request{http::verb::options, "/", 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::origin, origin);
    request.set(http::field::access_control_request_method, "POST");
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    EXPECT_EQ(response.result_int(), allowed ? 204 : 403);
    EXPECT_EQ(response[http::field::access_control_allow_origin], allowed ? origin : "");
    EXPECT_EQ(response[http::field::access_control_allow_credentials], allowed ? "true" : "");
  }
}

// By default SocketClient asks for a subprotocol, and the handshake response must name
// graphql-transport-ws.
TEST(GraphqlTransport, SpeaksGraphqlTransportWs) {
  ServiceProcess service;
  SocketClient client(service.port());
  EXPECT_EQ(client.handshake_response()[http::field::sec_websocket_protocol],
            "graphql-transport-ws");
  client.send(R"({"type":"connection_init","payload":{}})");
  EXPECT_EQ(client.receive(), json::parse(R"({"type":"connection_ack"})"));
  client.send(R"({"type":"ping"})");
  EXPECT_EQ(client.receive(), json::parse(R"({"type":"pong"})"));

  // A query sent as a subscribe message gets one next message carrying its errors, followed by
  // complete for the same id.
  client.send(R"({"id":"1","type":"subscribe","payload":{"query":"{ getReports { id } }"}})");
  const auto next = client.receive();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->at("type"), "next");
  EXPECT_EQ(next->at("payload").at("errors").at(0).at("message"),
            "getReports is not available yet");
  EXPECT_EQ(next->at("payload").at("errors").at(0).at("extensions").at("code"), "NOT_AVAILABLE");
  EXPECT_EQ(client.receive(), json::parse(R"({"id":"1","type":"complete"})"));

  // This subscription is answered with an error message rather than a next message.
  client.send(
      R"({"id":"2","type":"subscribe","payload":{"query":"subscription { subTask(team: \"t\") { id } }"}})");
  const auto refused = client.receive();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("type"), "error");
}

TEST(GraphqlTransport, ClosesSocketsThatBreakTheProtocol) {
  ServiceProcess service;
  struct Case {
    std::string name;
    std::vector<std::string> messages;
    std::uint16_t close_code;
  };
  const std::vector<Case> cases = {
      {"subscribe before init",
       {R"({"id":"1","type":"subscribe","payload":{"query":"{a}"}})"},
       4401},
      {"not JSON", {"hello"}, 4400},
      {"two inits", {R"({"type":"connection_init"})", R"({"type":"connection_init"})"}, 4429},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SocketClient client(service.port());
    for (const auto& message : c.messages) client.send(message);
    // Reads until receive returns nothing, meaning the server closed the socket. Only then is the
    // close code available.
    while (client.receive()) {
    }
    EXPECT_EQ(client.close_code(), c.close_code);
  }
  // The third argument false connects without asking for a subprotocol. The server closes with
  // 4406 before sending any message.
  SocketClient without_subprotocol(service.port(), {}, false);
  EXPECT_FALSE(without_subprotocol.receive());
  EXPECT_EQ(without_subprotocol.close_code(), 4406);
}

// The origin is checked at the upgrade itself. A refused origin makes the SocketClient constructor
// throw, rather than the socket closing later.
TEST(GraphqlTransport, RefusesSocketsFromOtherOrigins) {
  ServiceProcess service({"--origin", "http://app.example.test"});
  EXPECT_NO_THROW(SocketClient(service.port(), "http://app.example.test"));
  EXPECT_THROW(SocketClient(service.port(), "http://evil.test"), boost::system::system_error);
}

}  // namespace
}  // namespace quorvia::testing
