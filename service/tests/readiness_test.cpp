/*
 * Tests readiness and draining, partly against a spawned service and partly against an in-process
 * server. The Drain tests open GraphQL sockets and half-sent raw requests, send SIGTERM, then
 * check what each connection gets and how long the exit takes. The DatabaseLoss fixture wires
 * routes, a Readiness whose probe reads a switchable flag, and an HttpServer run by one io_context
 * thread, so a test can lose and restore the database on demand. The ReadinessProbe tests call
 * Readiness::check directly to check probe caching and a throwing probe.
 */
#include "api/readiness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <thread>

#include "routes.h"
#include "service_process.h"
#include "socket_client.h"

namespace quorvia::testing {
namespace {

using Clock = std::chrono::steady_clock;
using boost::asio::ip::tcp;

// Elapsed time truncated to whole milliseconds, compared against the timing bounds after a signal
// or a database loss.
std::chrono::milliseconds since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// A raw connection that sends a request in pieces, so a test can hold it half-sent.
class RawConnection {
 public:
  // Each connection owns its io_context; the connect has no error_code, so a refused connection
  // throws out of the constructor.
  explicit RawConnection(unsigned short port) : socket_(io_) {
    socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  }
  // asio::write returns only once every byte is written, so a later send on the same connection
  // follows these bytes.
  void send(std::string_view bytes) { boost::asio::write(socket_, boost::asio::buffer(bytes)); }
  // The flat_buffer is local, so bytes past this response are discarded; this suits reading one
  // response per connection.
  http::response<http::string_body> read_response() {
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket_, buffer, response);
    return response;
  }
  // The status code of the response's first line.
  unsigned read_status() {
    std::string line;
    // read_until may read past the CRLF, but only the status line at the front of the string is
    // used.
    boost::asio::read_until(socket_, boost::asio::dynamic_buffer(line), "\r\n");
    // For "HTTP/1.1 503 Service Unavailable", the three characters after the first space are
    // "503", so this returns 503.
    return static_cast<unsigned>(std::stoi(line.substr(line.find(' ') + 1, 3)));
  }

 private:
  boost::asio::io_context io_;
  tcp::socket socket_;
};

bool accepts_connections(unsigned short port) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  boost::system::error_code error;
  // Passing an error_code makes a refused connection return false instead of throwing, which the
  // drain test relies on once the listener is closed.
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
  return !error;
}

// The graphql-transport-ws handshake. A failed ASSERT here only returns from this helper, and the
// calling test goes on.
void open_graphql_socket(SocketClient& socket) {
  socket.send(R"({"type":"connection_init","payload":{}})");
  const auto ack = socket.receive();
  ASSERT_TRUE(ack);
  ASSERT_EQ(ack->at("type"), "connection_ack");
}

bool log_has(const std::vector<std::string>& log, std::string_view message) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
    // Every log line must be a JSON object with a string "msg"; any other line throws from parse,
    // at or as_string.
    return boost::json::parse(line).at("msg").as_string() == message;
  });
}

TEST(Drain, StopSignalTurnsReadinessOffClosesSocketsAndAnswersRequestsInFlight) {
  ServiceProcess service;
  const auto ready = service.request(http::verb::get, "/api/ready");
  ASSERT_EQ(ready.result_int(), 200);
  EXPECT_EQ(ready.body(), R"({"ready":true})");
  EXPECT_EQ(ready[http::field::cache_control], "no-store");

  SocketClient socket(service.port());
  open_graphql_socket(socket);
  // A slow client: its GraphQL request's header and half its body are in when the signal comes.
  const std::string body = R"({"query":"{ __typename }"})";
  RawConnection slow_request(service.port());
  // Ten of the body's bytes are sent; the Content-Length covers all of them, so the service is
  // left waiting for the rest.
  slow_request.send(
      "POST /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10));
  // Another is still sending the header of a readiness check.
  RawConnection readiness_check(service.port());
  readiness_check.send("GET /api/ready HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  // And a third the header of a socket upgrade.
  RawConnection late_upgrade(service.port());
  late_upgrade.send(
      "GET /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
      "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
  // Gives the service time to read the partial requests, so all three are in flight when the
  // signal arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  const auto signalled = Clock::now();
  service.send_signal(SIGTERM);
  // The socket is closed at once with "service restart", not left to time out.
  EXPECT_FALSE(socket.receive());
  EXPECT_EQ(socket.close_code(), 1012);
  EXPECT_LT(since(signalled), std::chrono::milliseconds(1000));
  // The listener must stop accepting soon after the signal, while the open connections are still
  // served.
  EXPECT_FALSE(accepts_connections(service.port()));

  // The header is only finished after the signal, so the answer reflects the draining state and
  // asks the client to close.
  readiness_check.send("\r\n");
  const auto draining = readiness_check.read_response();
  EXPECT_EQ(draining.result_int(), 503);
  EXPECT_EQ(draining.body(), R"({"ready":false,"reason":"draining"})");
  EXPECT_FALSE(draining.keep_alive());

  // A socket opened now would only be closed: the client is sent elsewhere at once.
  late_upgrade.send("\r\n");
  EXPECT_EQ(late_upgrade.read_status(), 503U);

  // Sends the rest of the body: ten bytes plus this remainder equals the announced Content-Length.
  slow_request.send(body.substr(10));
  const auto answer = slow_request.read_response();
  EXPECT_EQ(answer.result_int(), 200);
  EXPECT_EQ(answer.body(), R"({"data":{"__typename":"Query"}})");
  EXPECT_FALSE(answer.keep_alive());

  EXPECT_EQ(service.wait_for_exit(), 0);
  EXPECT_LT(since(signalled), std::chrono::milliseconds(3000));
  // A clean drain finishes before the deadline, so the message about cutting connections must not
  // appear.
  EXPECT_FALSE(log_has(service.log_after_stop(),
                       "draining took too long; cutting the remaining connections"));
  EXPECT_TRUE(log_has(service.log_after_stop(), "stopped"));
}

TEST(Drain, ConnectionsThatNeverFinishAreCutAtTheDeadline) {
  ServiceProcess service({"--drain-seconds", "1"});
  // A request that never completes, and a socket whose client never answers the close.
  RawConnection stuck_request(service.port());
  // Content-Length is 100 but one byte is sent, so this request can never complete.
  stuck_request.send("POST /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{");
  SocketClient silent_socket(service.port());
  open_graphql_socket(silent_socket);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  const auto signalled = Clock::now();
  service.send_signal(SIGTERM);
  EXPECT_EQ(service.wait_for_exit(), 0);
  // With a one-second deadline, an exit no earlier than 900 ms shows that the service waited for
  // the stuck connections.
  EXPECT_GE(since(signalled), std::chrono::milliseconds(900));
  EXPECT_LT(since(signalled), std::chrono::milliseconds(3000));
  EXPECT_TRUE(log_has(service.log_after_stop(),
                      "draining took too long; cutting the remaining connections"));
  EXPECT_TRUE(log_has(service.log_after_stop(), "stopped"));
}

// The routes and sockets in this process, with a database probe the test switches: a lost
// database is otherwise hard to make on demand.
class DatabaseLoss : public ::testing::Test {
 protected:
  static constexpr std::string_view kSdl = "type Query { hello: String }";

  // Members are built in declaration order, so routes_ sees the constructed graphql_, bus_ and
  // readiness_, and server_ sees io_. Port 0 lets the system pick a free port. The zero interval
  // means a check taken right after the flag flips already sees the change. The body limit is 1
  // MiB.
  DatabaseLoss()
      : graphql_(kSdl),
        readiness_([this] { return database_up_.load(); }, std::chrono::milliseconds(0)),
        routes_(make_routes(graphql_, bus_, readiness_)),
        server_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}, std::size_t{1024} * 1024,
                make_request_handler(routes_), make_upgrade_handler(routes_)) {
    // Called before start, so no request reaches the API before its wiring is finished.
    graphql_.finish_wiring();
    server_.start();
    loop_ = std::thread([this] { io_.run(); });
  }
  ~DatabaseLoss() override {
    // Stopping the server first lets io_.run() run out of work; otherwise the join would block.
    server_.stop();
    loop_.join();
  }

  static RouteContext make_routes(api::GraphqlApi& graphql, bus::EventBus& bus,
                                  api::Readiness& readiness) {
    RouteContext routes;
    routes.graphql = &graphql;
    routes.bus = &bus;
    routes.readiness = &readiness;
    return routes;
  }

  unsigned short port() const { return server_.local_endpoint().port(); }

  http::response<http::string_body> get(std::string_view target) {
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), port()});
    return ServiceProcess::exchange(stream, http::verb::get, target, {}, false);
  }

  // The status an upgrade to a graphql-transport-ws socket gets.
  unsigned upgrade_status() {
    RawConnection connection(port());
    connection.send(
        "GET /graphql HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
        "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        "Sec-WebSocket-Protocol: graphql-transport-ws\r\n\r\n");
    return connection.read_status();
  }

  // Atomic because the probe reads it on the loop thread while the test thread writes it.
  std::atomic<bool> database_up_ = true;
  api::GraphqlApi graphql_;
  bus::EventBus bus_;
  api::Readiness readiness_;
  RouteContext routes_;
  boost::asio::io_context io_;
  net::HttpServer server_;
  std::thread loop_;
};

TEST_F(DatabaseLoss, SocketsCloseAndUpgradesAreRefusedUntilTheDatabaseIsBack) {
  struct Trigger {
    std::string name;
    std::function<void()> lose;
    std::function<void()> restore;
  };
  // There are two ways to lose the database: a readiness check finds the probe failing, or the
  // store reports the loss. Both also flip database_up_ so that later probes agree with the
  // report.
  const std::vector<Trigger> triggers = {
      {"a readiness check finds the database gone",
       [this] {
         database_up_ = false;
         EXPECT_EQ(get("/api/ready").result_int(), 503);
       },
       [this] { database_up_ = true; }},
      {"the store reports its connection lost",
       [this] {
         database_up_ = false;
         readiness_.report_database(false);
       },
       [this] {
         database_up_ = true;
         readiness_.report_database(true);
       }},
  };
  // Every iteration starts from a ready state, so each restore must bring readiness back for the
  // next trigger.
  for (const auto& trigger : triggers) {
    SCOPED_TRACE(trigger.name);
    ASSERT_EQ(get("/api/ready").body(), R"({"ready":true})");
    SocketClient socket(port());
    open_graphql_socket(socket);

    const auto lost = Clock::now();
    trigger.lose();
    // Closed with "try again later": the client reconnects, through the balancer, elsewhere.
    EXPECT_FALSE(socket.receive());
    EXPECT_EQ(socket.close_code(), 1013);
    EXPECT_LT(since(lost), std::chrono::milliseconds(1000));
    const auto unready = get("/api/ready");
    EXPECT_EQ(unready.result_int(), 503);
    EXPECT_EQ(unready.body(), R"({"ready":false,"reason":"database unreachable"})");
    EXPECT_EQ(upgrade_status(), 503U);

    trigger.restore();
    EXPECT_EQ(get("/api/ready").result_int(), 200);
    EXPECT_EQ(upgrade_status(), 101U);
  }
}

// Events this instance missed: every socket is closed so its client refetches, and the
// instance keeps serving.
TEST_F(DatabaseLoss, RestartingSocketsClosesThemAndKeepsTakingNewOnes) {
  SocketClient socket(port());
  open_graphql_socket(socket);
  // Restarting closes the sockets with 1012 but leaves readiness at 200 and keeps accepting
  // upgrades, unlike a database loss.
  readiness_.restart_sockets();
  EXPECT_FALSE(socket.receive());
  EXPECT_EQ(socket.close_code(), 1012);
  EXPECT_EQ(get("/api/ready").result_int(), 200);
  EXPECT_EQ(upgrade_status(), 101U);
}

TEST(ReadinessProbe, AsksTheDatabaseAtMostOncePerInterval) {
  int probes = 0;
  // The probe counts its calls and always returns true.
  api::Readiness readiness([&probes] { return ++probes > 0; }, std::chrono::milliseconds(200));
  // Five checks inside the 200 ms interval reuse the first answer, so the probe runs once.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(readiness.check().ready);
  EXPECT_EQ(probes, 1);
  // Sleeping 250 ms outlasts the 200 ms interval, so the next check probes again and the count
  // reaches 2.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(readiness.check().ready);
  EXPECT_EQ(probes, 2);
  // Draining needs no probe, and no probe brings readiness back.
  readiness.start_draining();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(readiness.check().reason, "draining");
  EXPECT_EQ(probes, 2);
}

TEST(ReadinessProbe, AProbeThatThrowsCountsAsUnreachable) {
  // An exception from the probe is turned into an unready state with a reason, not passed out of
  // check.
  api::Readiness readiness([]() -> bool { throw std::runtime_error("connection refused"); });
  const auto state = readiness.check();
  EXPECT_FALSE(state.ready);
  EXPECT_EQ(state.reason, "database unreachable");
}

}  // namespace
}  // namespace quorvia::testing
