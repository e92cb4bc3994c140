// Argon2 off the I/O thread: precomputed answers, and a real service answering other
// connections while sign-ins hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "account_fixture.h"
#include "auth/crypto.h"
#include "graphql_client.h"
#include "service_process.h"
#include "socket_client.h"

namespace {

using quorvia::testing::GraphqlClient;
using quorvia::testing::mailed_token;
using quorvia::testing::make_account;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
namespace auth = quorvia::auth;
namespace json = boost::json;
namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

// Runs the precomputed store in both modes and then checks that its answers apply only while a
// guard holds it. Outside the guard, hashing and checking go back to Argon2.
TEST(PasswordOffload, PrecomputedAnswersServeOnlyInsideTheirScope) {
  auth::init_crypto();
  auth::PrecomputedPasswords results;
  // A job with no stored hash asks for a new hash, kept under the password. A job with a hash asks
  // for a check, kept as a verdict under the password and hash pair.
  results.run({"secret", std::nullopt});
  const std::string hash = results.hashes.at("secret");
  results.run({"secret", hash});
  EXPECT_TRUE(results.verdicts.at({"secret", hash}));
  // A made-up verdict shows that the answer comes from the results, not from Argon2.
  results.verdicts[{"secret", "not a hash"}] = true;
  {
    // While this guard lives, the hash and verify calls look in the results first. The braces end
    // its life, so the lines after the block show normal work again.
    const auth::UsePrecomputedPasswords ready(results);
    // The precomputed hash comes back as is. A fresh Argon2 hash would carry a new salt and
    // differ, as the call below the block shows.
    EXPECT_EQ(auth::hash_password("secret"), hash);
    EXPECT_TRUE(auth::verify_password("secret", "not a hash"));
    // Anything not computed ahead is computed as usual.
    EXPECT_FALSE(auth::verify_password("other", hash));
    EXPECT_NE(auth::hash_password("other"), hash);
  }
  // Once the guard is gone, the made-up verdict is not used: a real check rejects a string that is
  // not a hash.
  EXPECT_FALSE(auth::verify_password("secret", "not a hash"));
  EXPECT_NE(auth::hash_password("secret"), hash);  // a fresh salt each time
  EXPECT_TRUE(auth::verify_password("secret", hash));
}

// This sign-up leaves the account unconfirmed until verifyAccount runs. The stopping test depends
// on that to get a known error from login.
constexpr std::string_view kSignUp = R"(mutation { setUserBasic(email: "fast@example.test",
  password: "correct horse", firstname: "F") { token } })";
constexpr std::string_view kLogin = R"(mutation Login($email: String!, $password: String) {
  login(email: $email, password: $password) { token } })";

// Three sign-ins hash at once while a health check is sent. The health answer must come back
// before the earliest sign-in finishes, so no I/O waited on Argon2.
TEST(PasswordOffload, SignInsDoNotStallOtherConnections) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  ASSERT_EQ(client.error(kSignUp), "");
  ASSERT_EQ(client.error(R"(query V($t: String!) { verifyAccount(email: "fast@example.test",
    token: $t) { token } })",
                         {{"t", mailed_token(service, "fast@example.test")}}),
            "");

  constexpr int kSignIns = 3;
  std::vector<Clock::time_point> finished(kSignIns);
  // Each slot starts as "not run", so a thread that never gets to record an answer fails the
  // empty-error check below.
  std::vector<std::string> errors(kSignIns, "not run");
  const auto start = Clock::now();
  std::vector<std::thread> sign_ins;
  sign_ins.reserve(kSignIns);
  for (int i = 0; i < kSignIns; ++i) {
    sign_ins.emplace_back([&, i] {
      try {
        GraphqlClient page(service);
        errors[i] =
            page.error(kLogin, {{"email", "fast@example.test"}, {"password", "correct horse"}});
      } catch (const std::exception& failure) {
        errors[i] = failure.what();
      }
      // The finish time is recorded even when the client throws, so the earliest time is always a
      // real value.
      finished[i] = Clock::now();
    });
  }
  // The short pause lets the sign-in requests reach the service first, so the health check arrives
  // while they are hashing.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto health = service.request(http::verb::get, "/api/health");
  const auto health_done = Clock::now();
  for (auto& thread : sign_ins) thread.join();
  EXPECT_EQ(health.result_int(), 200U);
  for (const auto& error : errors) EXPECT_EQ(error, "");
  // The health check did not wait for a single Argon2 check to end.
  const auto first_sign_in = *std::min_element(finished.begin(), finished.end());
  // Compares the health answer with the earliest sign-in rather than the latest. A health check
  // queued behind even one Argon2 job would end after that job.
  EXPECT_LT(health_done, first_sign_in)
      << "health " << std::chrono::duration<double, std::milli>(health_done - start).count()
      << " ms, first sign-in "
      << std::chrono::duration<double, std::milli>(first_sign_in - start).count() << " ms";
}

// A socket signed in as the client's user.
std::unique_ptr<SocketClient> signed_in_socket(ServiceProcess& service,
                                               const GraphqlClient& client) {
  auto socket = std::make_unique<SocketClient>(service.port());
  // Follows the graphql-ws handshake. The bearer token is taken from the ws-access-token cookie
  // that the HTTP client received.
  socket->send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  const auto ack = socket->receive();
  // Uses EXPECT rather than ASSERT, so the socket is returned even when the handshake fails, and
  // the later receives show what went wrong.
  EXPECT_TRUE(ack && ack->at("type") == "connection_ack");
  return socket;
}

// Wraps any operation, mutations included, as a subscribe message. The id is used to tell apart
// the answers to several operations on one socket.
std::string subscribe_message(std::string_view id, std::string_view query,
                              const json::object& variables) {
  return json::serialize(json::object{{"id", id},
                                      {"type", "subscribe"},
                                      {"payload", {{"query", query}, {"variables", variables}}}});
}

constexpr std::string_view kChangePassword = R"(mutation Change($id: ID!, $password: String,
  $currentPassword: String) { ediUser(id: $id, password: $password,
  currentPassword: $currentPassword) { id } })";

TEST(PasswordOffload, SocketPasswordWorkDoesNotStallOtherConnections) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  const std::string user_id = make_account(service, client, "socket@example.test");
  auto socket = signed_in_socket(service, client);
  // Enough Argon2 work queued on the socket that a health check waiting for any of it would
  // answer after the socket's first result. Each change proves the password before it.
  constexpr int kChanges = 6;
  for (int i = 0; i < kChanges; ++i) {
    // Chains the passwords: change i proves the password set by change i-1. For example, i=2 sends
    // current "password 1" and new "password 2". The first change proves the account's starting
    // password.
    const std::string current = i == 0 ? "correct horse" : "password " + std::to_string(i - 1);
    socket->send(subscribe_message(std::to_string(i), kChangePassword,
                                   {{"id", user_id},
                                    {"password", "password " + std::to_string(i)},
                                    {"currentPassword", current}}));
  }
  const auto sent = Clock::now();
  std::vector<json::value> answers;
  Clock::time_point first_answer;
  std::thread reader([&] {
    // The test expects two messages for each change, so it reads twelve. It stops early if the
    // socket closes.
    while (answers.size() < std::size_t{2} * kChanges) {
      auto message = socket->receive();
      if (!message) break;
      // Stores the time of the first message of any type, which is what the health check must
      // beat.
      if (answers.empty()) first_answer = Clock::now();
      answers.push_back(std::move(*message));
    }
  });
  // Sent from the main thread while the reader thread is still collecting the socket's answers.
  const auto health = service.request(http::verb::get, "/api/health");
  const auto health_done = Clock::now();
  reader.join();
  EXPECT_EQ(health.result_int(), 200U);
  ASSERT_EQ(answers.size(), 2U * kChanges);
  const auto since_sent = [&](Clock::time_point when) {
    return std::chrono::duration<double, std::milli>(when - sent).count();
  };
  // Only messages of type "next" carry data; every one must show the same user, so each change
  // succeeded.
  EXPECT_LT(health_done, first_answer) << "the health check (" << since_sent(health_done)
                                       << " ms) waited for the socket's Argon2 work (first answer "
                                       << since_sent(first_answer) << " ms)";
  for (const auto& answer : answers) {
    if (answer.at("type") != "next") continue;
    EXPECT_EQ(answer.at("payload"),
              json::parse(R"({"data":{"ediUser":{"id":")" + user_id + R"("}}})"));
  }
}

// More than one password job in one request is refused before any runs, whichever way it
// comes; the account's password stays as it was.
TEST(PasswordOffload, ARequestMayHoldOnlyOnePasswordOperation) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  const std::string user_id = make_account(service, client, "socket@example.test");
  auto socket = signed_in_socket(service, client);
  // Each case holds two password jobs: two changes through aliases, or a sign-in next to a change.
  // Both must be refused as a whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"two aliases of one mutation", R"(mutation Change($id: ID!) {
         a: ediUser(id: $id, password: "first new", currentPassword: "correct horse") { id }
         b: ediUser(id: $id, password: "second new", currentPassword: "correct horse") { id } })"},
      {"a sign-in beside a change", R"(mutation Change($id: ID!) {
         login(email: "socket@example.test", password: "correct horse") { token }
         ediUser(id: $id, password: "first new", currentPassword: "correct horse") { id } })"},
  };
  const auto expect_refusal = [](const json::value& errors) {
    const auto& error = errors.as_array().at(0).as_object();
    EXPECT_EQ(error.at("extensions").at("code"), "TOO_MANY_PASSWORD_OPERATIONS");
    EXPECT_NE(std::string(error.at("message").as_string()).find("only once"), std::string::npos);
  };
  for (const auto& [name, query] : cases) {
    SCOPED_TRACE(name);
    // Over HTTP: 400 with the reason.
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    // Opens a new connection for each case, so one refusal cannot affect how the next request is
    // read.
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), service.port()});
    // The 11 is HTTP/1.1. The request is signed in through the qv_access cookie set below.
    http::request<http::string_body> request{http::verb::post, "/graphql", 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    request.set(http::field::cookie, "qv_access=" + client.cookies.at("qv_access"));
    request.body() =
        json::serialize(json::object{{"query", query}, {"variables", {{"id", user_id}}}});
    request.prepare_payload();
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    EXPECT_EQ(response.result_int(), 400U);
    expect_refusal(json::parse(response.body()).at("errors"));
    // Over the socket: an error for that operation, and the socket stays open.
    socket->send(subscribe_message(name, query, {{"id", user_id}}));
    const auto answer = socket->receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->at("type"), "error");
    expect_refusal(answer->at("payload"));
  }
  // A new client signs in with the starting password. This works only if no change from either
  // case ran over HTTP or the socket.
  GraphqlClient page(service);
  EXPECT_EQ(page.error(kLogin, {{"email", "socket@example.test"}, {"password", "correct horse"}}),
            "");
}

TEST(PasswordOffload, StoppingWaitsForASignInInFlight) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  ASSERT_EQ(client.error(kSignUp), "");
  // Starts as "not run", so the final check fails if the thread never recorded an answer.
  std::string error = "not run";
  std::thread sign_in([&] {
    try {
      GraphqlClient page(service);
      error = page.error(kLogin, {{"email", "fast@example.test"}, {"password", "correct horse"}});
    } catch (const std::exception& failure) {
      error = failure.what();
    }
  });
  // Gives the sign-in time to reach the service before SIGTERM, so the stop happens while the
  // password is being checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The stop must report 0, and the joined thread must still hold the service's real answer, not a
  // connection failure.
  EXPECT_EQ(service.stop(SIGTERM), 0);
  sign_in.join();
  // The unconfirmed account's answer arrived before the service stopped.
  EXPECT_EQ(error, "Confirm your e-mail address first");
}

}  // namespace
