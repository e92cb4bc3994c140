// Limits a request meets before any resolver runs, against the real service: the size of an
// operation, and a smaller body limit for requests without a session.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "account_fixture.h"
#include "graphql_client.h"
#include "service_process.h"

namespace quorvia::testing {
namespace {

namespace json = boost::json;

// Over the anonymous body limit (64 KiB), far under the signed-in one.
constexpr std::size_t kOverAnonymousLimit = std::size_t{100} * 1024;

enum class Framing { ContentLength, Chunked };

// Posts `body` to /graphql, with the client's cookies when it has any; the raw answer.
http::response<http::string_body> post(ServiceProcess& service, const std::string& body,
                                       const GraphqlClient* signed_in = nullptr,
                                       Framing framing = Framing::ContentLength) {
  boost::asio::io_context io;
  boost::beast::tcp_stream stream(io);
  stream.connect({boost::asio::ip::make_address("127.0.0.1"), service.port()});
  http::request<http::string_body> request{http::verb::post, "/graphql", 11};
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  if (signed_in) {
    std::string cookies;
    for (const auto& [name, value] : signed_in->cookies) cookies += name + "=" + value + "; ";
    request.set(http::field::cookie, cookies);
  }
  request.body() = body;
  if (framing == Framing::Chunked) {
    request.chunked(true);
  } else {
    request.prepare_payload();
  }
  http::write(stream, request);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return response;
}

std::string request_body(std::string_view query, const json::object& variables = {}) {
  return json::serialize(json::object{{"query", query}, {"variables", variables}});
}

// A query of `count` aliases of `selection`: "{ a0: sel a1: sel ... }".
std::string aliases(std::size_t count, std::string_view selection, std::string_view head = "") {
  std::string query(head);
  query += "{";
  for (std::size_t i = 0; i < count; ++i) {
    query += " a" + std::to_string(i) + ": ";
    query += selection;
  }
  return query + " }";
}

TEST(RequestLimits, AThousandAliasesAreRefusedBeforeAnyResolverRuns) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  const std::string id = make_account(service, client, "ada@quorvia.test");

  // Each alias would rename the user: had one run, the name would have changed.
  const auto refused = client.run(aliases(1000, "ediUser(id: $id, firstname: \"Mallory\") { id }",
                                          "mutation Rename($id: ID!) "),
                                  {{"id", id}});
  EXPECT_FALSE(refused.contains("data")) << json::serialize(refused);
  const std::string message(refused.at("errors").at(0).at("message").as_string());
  EXPECT_NE(message.find("selects more than 500 fields"), std::string::npos) << message;

  const auto user = client.run("{ getUser { firstname } }");
  EXPECT_EQ(user.at("data").at("getUser").at("firstname"), "Ada");
}

TEST(RequestLimits, AnonymousBodiesHaveASmallerLimitThanSignedInOnes) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  make_account(service, client, "ada@quorvia.test");
  GraphqlClient forged(service);
  forged.cookies["qv_access"] = "not.a.token";

  const std::string body =
      request_body("{ __typename }", {{"padding", std::string(kOverAnonymousLimit, 'x')}});
  for (const Framing framing : {Framing::ContentLength, Framing::Chunked}) {
    SCOPED_TRACE(framing == Framing::Chunked ? "chunked" : "content-length");
    const std::vector<const GraphqlClient*> strangers = {nullptr, &forged};
    for (const GraphqlClient* stranger : strangers) {
      const auto refused = post(service, body, stranger, framing);
      EXPECT_EQ(refused.result_int(), 413);
      EXPECT_EQ(refused[http::field::content_type], "application/json");
      const json::value error = json::parse(refused.body()).at("errors").at(0);
      EXPECT_EQ(error.at("message"),
                "The request body is larger than the 64 KiB accepted without signing in.");
      EXPECT_EQ(error.at("extensions").at("code"), "PAYLOAD_TOO_LARGE");
    }

    const auto accepted = post(service, body, &client, framing);
    EXPECT_EQ(accepted.result_int(), 200) << accepted.body();
    EXPECT_EQ(json::parse(accepted.body()), json::parse(R"({"data":{"__typename":"Query"}})"));
  }
  // The anonymous requests that are legitimately large stay well inside the limit.
  EXPECT_EQ(post(service, request_body("{ __typename }", {{"padding", std::string(8000, 'x')}}))
                .result_int(),
            200);
}

// A page whose access token just expired is still someone's session: its large request must
// reach GraphQL and learn to refresh, not meet the stranger's limit.
TEST(RequestLimits, AnExpiredButGenuineTokenKeepsTheSignedInLimit) {
  ServiceProcess service({"--dev-mail", "--access-token-seconds", "1"});
  GraphqlClient client(service);
  make_account(service, client, "ada@quorvia.test");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const auto answer =
      post(service,
           request_body("{ getUser { id } }", {{"padding", std::string(kOverAnonymousLimit, 'x')}}),
           &client);
  ASSERT_EQ(answer.result_int(), 200) << answer.body();
  EXPECT_EQ(json::parse(answer.body()).at("errors").at(0).at("message"), "jwt expired");
}

// 60,000 aliases of __typename in one request: without a session the body limit refuses it;
// signed in, it reaches the operation's field limit. Speed is left to the benchmark.
TEST(RequestLimits, SixtyThousandTypenameAliasesAreRefused) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  make_account(service, client, "ada@quorvia.test");
  const std::string body = request_body(aliases(60'000, "__typename"));
  ASSERT_GT(body.size(), std::size_t{1} << 20);

  EXPECT_EQ(post(service, body).result_int(), 413);

  const auto refused = post(service, body, &client);
  ASSERT_EQ(refused.result_int(), 200);
  const json::value answer = json::parse(refused.body());
  EXPECT_FALSE(answer.as_object().contains("data"));
  const std::string message(answer.at("errors").at(0).at("message").as_string());
  EXPECT_NE(message.find("selects more than 500 fields"), std::string::npos) << message;
  // The service still answers.
  EXPECT_EQ(client.run("{ __typename }"), json::parse(R"({"data":{"__typename":"Query"}})"));
}

}  // namespace
}  // namespace quorvia::testing
