// Faults of the scale-out profile, with real processes: service instances on one PostgreSQL
// database behind nginx. An instance killed in the middle of a burst, the database restarted
// under the instances, and one instance cut off from the database by the network: no
// acknowledged change is lost, no change that was not stored is acknowledged, failures come
// quickly with a clear error, and every instance serves again by itself once the fault ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "account_fixture.h"
#include "balancer.h"
#include "graphql_client.h"
#include "pg_cluster.h"
#include "run_program.h"
#include "service_process.h"
#include "socket_client.h"

namespace {

using quorvia::testing::Balancer;
using quorvia::testing::GraphqlClient;
using quorvia::testing::make_account;
using quorvia::testing::PgCluster;
using quorvia::testing::PgClusterOptions;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
using quorvia::testing::TestStore;
namespace http = boost::beast::http;
namespace json = boost::json;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::string_view kSetTeam =
    "mutation SetTeam($name: String) { setTeam(name: $name) { id name } }";
constexpr std::string_view kUpdateTeam =
    "mutation UpdateTeam($team: ID!, $name: String) { updateTeam(team: $team, name: $name) { id "
    "name } }";
constexpr std::string_view kGetTeams = "{ getTeams { id name } }";
constexpr std::string_view kLogin =
    "mutation Login($email: String!, $password: String) { login(email: $email, password: "
    "$password) { token } }";
// The error code of a request that failed because the database could not be reached.
constexpr std::string_view kDatabaseUnavailable = "DATABASE_UNAVAILABLE";

milliseconds since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// Waits until `done` holds, checking every 50 ms; false when `limit` passed first.
bool eventually(const std::function<bool()>& done, milliseconds limit) {
  const auto start = Clock::now();
  while (!done()) {
    if (since(start) > limit) return false;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return true;
}

// The instances' shared configuration file, as `make run-scale` writes it: one database, one
// signing secret, the balancer on loopback trusted for X-Forwarded-For.
std::vector<std::string> instance_args(const std::filesystem::path& dir,
                                       const std::string& database_url) {
  const json::object config{{"databaseUrl", database_url},
                            {"jwtSecret", "test-secret-shared-by-every-instance-0123456789"},
                            {"trustedProxies", json::array{"127.0.0.1"}}};
  quorvia::testing::write_file(dir / "instances.json", json::serialize(config));
  return {"--config", (dir / "instances.json").string(), "--dev-mail"};
}

// N instances of the service on one database. The store comes from the configuration file,
// so the processes are started as if on SQLite.
class Instances {
 public:
  Instances(const std::string& database_url, int count)
      : directory_(quorvia::testing::make_temp_dir()) {
    const auto args = instance_args(directory_, database_url);
    for (int k = 0; k < count; ++k) {
      processes_.push_back(std::make_unique<ServiceProcess>(args, TestStore::sqlite));
    }
  }
  ~Instances() {
    processes_.clear();
    std::filesystem::remove_all(directory_);
  }
  Instances(const Instances&) = delete;
  Instances& operator=(const Instances&) = delete;

  ServiceProcess& at(std::size_t k) { return *processes_.at(k); }
  // "127.0.0.1:PORT" of each, for the balancer.
  std::vector<std::string> addresses() const {
    std::vector<std::string> list;
    for (const auto& process : processes_) {
      list.push_back("127.0.0.1:" + std::to_string(process->port()));
    }
    return list;
  }

 private:
  std::filesystem::path directory_;
  std::vector<std::unique_ptr<ServiceProcess>> processes_;
};

// How one mutation of a burst ended.
struct Answer {
  std::string name;           // the team it asked for
  std::size_t writer = 0;     // which writer sent it
  bool acknowledged = false;  // answered with success
  std::string error;          // else what the client got: the error's message, or why it got none
  std::string code;           // the error's extensions.code, when it had one
  Clock::time_point sent;
  milliseconds took{0};
};

// Writers, one per client, each creating teams with names of its own as fast as the answers
// come, until stopped; every answer is recorded.
class Burst {
 public:
  explicit Burst(std::vector<GraphqlClient> clients) {
    for (std::size_t writer = 0; writer < clients.size(); ++writer) {
      threads_.emplace_back([this, writer, client = clients[writer]]() mutable {
        client.timeout = milliseconds(20000);
        for (int i = 0; !stopping_; ++i) {
          Answer answer;
          answer.name = "team-" + std::to_string(writer) + "-" + std::to_string(i);
          answer.writer = writer;
          answer.sent = Clock::now();
          try {
            const auto reply = client.run(kSetTeam, {{"name", answer.name}});
            if (const auto* errors = reply.if_contains("errors")) {
              const auto& first = errors->as_array().at(0).as_object();
              answer.error = json::value_to<std::string>(first.at("message"));
              if (const auto* code = first.if_contains("extensions")) {
                if (const auto* text = code->as_object().if_contains("code")) {
                  answer.code = json::value_to<std::string>(*text);
                }
              }
            } else {
              answer.acknowledged =
                  reply.at("data").at("setTeam").at("name").as_string() == answer.name;
            }
          } catch (const std::exception& failure) {
            answer.error = failure.what();
          }
          answer.took = since(answer.sent);
          const bool failed = !answer.acknowledged;
          {
            const std::lock_guard guard(mutex_);
            answers_.push_back(std::move(answer));
          }
          // A failing instance answers at once; give the others a turn.
          if (failed) std::this_thread::sleep_for(milliseconds(20));
        }
      });
    }
  }
  ~Burst() { stop(); }
  Burst(const Burst&) = delete;
  Burst& operator=(const Burst&) = delete;

  void stop() {
    stopping_ = true;
    for (auto& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

  // The acknowledged answers sent after `after` by writers that `count_writer` selects.
  std::size_t acknowledged(Clock::time_point after = {},
                           const std::function<bool(std::size_t)>& count_writer = {}) const {
    const std::lock_guard guard(mutex_);
    return static_cast<std::size_t>(
        std::count_if(answers_.begin(), answers_.end(), [&](const Answer& a) {
          return a.acknowledged && a.sent >= after && (!count_writer || count_writer(a.writer));
        }));
  }

  std::vector<Answer> answers() const {
    const std::lock_guard guard(mutex_);
    return answers_;
  }

 private:
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::vector<Answer> answers_;
  std::vector<std::thread> threads_;
};

// The names of the teams `client`'s user belongs to, read through the service.
std::set<std::string> team_names(GraphqlClient& client) {
  const auto reply = client.run(kGetTeams);
  EXPECT_FALSE(reply.contains("errors")) << json::serialize(reply);
  std::set<std::string> names;
  if (!reply.contains("data")) return names;
  for (const auto& team : reply.at("data").at("getTeams").as_array()) {
    names.emplace(team.at("name").as_string());
  }
  return names;
}

// Every acknowledged answer's team is among `stored`.
void expect_every_acknowledged_stored(const std::vector<Answer>& answers,
                                      const std::set<std::string>& stored) {
  for (const auto& answer : answers) {
    if (answer.acknowledged) {
      EXPECT_TRUE(stored.contains(answer.name)) << "lost: " << answer.name;
    }
  }
}

// Signs the socket in and subscribes it to the user's team events.
void subscribe_to_teams(SocketClient& socket, const GraphqlClient& client,
                        const std::string& user) {
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  const auto ack = socket.receive_within(seconds(10));
  ASSERT_TRUE(ack);
  ASSERT_EQ(ack->at("type"), "connection_ack");
  socket.send(json::serialize(json::object{
      {"id", "team"},
      {"type", "subscribe"},
      {"payload",
       {{"query", "subscription SubTeam($user: ID!) { subTeam(user: $user) { id name } }"},
        {"variables", {{"user", user}}}}}}));
  socket.send(R"({"type":"ping"})");
  const auto pong = socket.receive_within(seconds(10));
  ASSERT_TRUE(pong);
  ASSERT_EQ(pong->at("type"), "pong");
}

// Whether the socket still answers a ping; the events queued before the pong are skipped.
bool answers_ping(SocketClient& socket) {
  try {
    socket.send(R"({"type":"ping"})");
  } catch (const std::exception&) {
    return false;
  }
  while (const auto message = socket.receive_within(seconds(10))) {
    if (message->at("type") == "pong") return true;
  }
  return false;
}

// Whether an event of the socket's team subscription within `limit` names the team `name`.
bool hears_team_named(SocketClient& socket, const std::string& name, milliseconds limit) {
  const auto start = Clock::now();
  while (since(start) < limit) {
    const auto message = socket.receive_within(limit - since(start));
    if (!message) return false;
    if (message->at("type") != "next") continue;
    const auto* team = message->at("payload").at("data").as_object().if_contains("subTeam");
    if (team && team->is_object() && team->as_object().contains("name") &&
        team->at("name") == json::value(name)) {
      return true;
    }
  }
  return false;
}

std::string first_team_id(GraphqlClient& client) {
  const auto reply = client.run(kGetTeams);
  return json::value_to<std::string>(reply.at("data").at("getTeams").at(0).at("id"));
}

// ---- an instance killed behind the balancer ----

TEST(ScaleFaults, AnInstanceKilledInABurstLosesNoAcknowledgedChangeAndItsClientsMoveOn) {
  Instances instances(PgCluster::shared().fresh_database_url(), 3);
  Balancer nginx(instances.addresses());
  GraphqlClient ada(nginx.endpoint());
  const std::string ada_id = make_account(instances.at(0), ada, "ada@example.test");
  ASSERT_FALSE(ada.cookies.empty());

  // Opened one after the other, the sockets are handed out in turn: one on each instance.
  std::vector<std::unique_ptr<SocketClient>> sockets;
  for (int k = 0; k < 3; ++k) {
    sockets.push_back(std::make_unique<SocketClient>(nginx.endpoint()));
    ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(*sockets.back(), ada, ada_id));
  }

  Burst burst(std::vector<GraphqlClient>(4, ada));
  ASSERT_TRUE(eventually([&] { return burst.acknowledged() >= 30; }, seconds(20))) << nginx.log();
  EXPECT_EQ(instances.at(0).stop(SIGKILL), -SIGKILL);
  const auto killed_at = Clock::now();
  // The clients carry on through the balancer, on the two instances left.
  EXPECT_TRUE(eventually([&] { return burst.acknowledged(killed_at) >= 30; }, seconds(20)))
      << nginx.log();
  burst.stop();
  const auto answers = burst.answers();
  // Only the requests in flight on the killed instance failed: the balancer sends the later
  // ones, whose connection it refuses, to the others.
  for (const auto& answer : answers) {
    if (answer.sent > killed_at + milliseconds(500)) {
      EXPECT_TRUE(answer.acknowledged) << answer.name << ": " << answer.error;
    }
  }

  // Read back through a surviving instance, bypassing the balancer.
  GraphqlClient on_survivor(instances.at(1));
  on_survivor.cookies = ada.cookies;
  const auto stored = team_names(on_survivor);
  expect_every_acknowledged_stored(answers, stored);

  // The socket that was on the killed instance is gone; the two others still answer.
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < sockets.size(); ++k) {
    if (answers_ping(*sockets[k])) open.push_back(k);
  }
  ASSERT_EQ(open.size(), 2U) << "the balancer did not spread the sockets over the instances";

  // Its client reconnects through the balancer, refetches, and sees every change...
  SocketClient reconnected(nginx.endpoint());
  ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(reconnected, ada, ada_id));
  const auto refetched = team_names(ada);
  expect_every_acknowledged_stored(answers, refetched);
  // ...and, with the sockets that stayed, hears the changes made from then on.
  ASSERT_EQ(ada.error(kUpdateTeam, {{"team", first_team_id(ada)}, {"name", "After the kill"}}), "");
  EXPECT_TRUE(hears_team_named(reconnected, "After the kill", seconds(10)));
  for (const std::size_t k : open) {
    EXPECT_TRUE(hears_team_named(*sockets[k], "After the kill", seconds(10))) << "socket " << k;
  }
}

// ---- the database restarted under the instances ----

TEST(ScaleFaults, ADatabaseRestartLosesNoAcknowledgedChangeAndTheInstancesReconnect) {
  PgCluster database;  // its own: the shared one serves the other tests meanwhile
  Instances instances(database.fresh_database_url(), 2);
  GraphqlClient on_first(instances.at(0));
  make_account(instances.at(0), on_first, "ada@example.test");
  GraphqlClient on_second(instances.at(1));
  on_second.cookies = on_first.cookies;
  const pid_t first_pid = instances.at(0).pid();
  const pid_t second_pid = instances.at(1).pid();

  // Writers 0 and 1 on the first instance, 2 and 3 on the second.
  Burst burst({on_first, on_first, on_second, on_second});
  ASSERT_TRUE(eventually([&] { return burst.acknowledged() >= 20; }, seconds(20)));
  database.stop();
  const auto stopped_at = Clock::now();
  // The outage lasts long enough for every writer to be answered during it.
  std::this_thread::sleep_for(seconds(2));
  const auto restarting_at = Clock::now();
  database.start();
  // Each instance reconnects by itself: both serve again.
  EXPECT_TRUE(eventually(
      [&] {
        return burst.acknowledged(restarting_at, [](std::size_t w) { return w < 2; }) >= 10 &&
               burst.acknowledged(restarting_at, [](std::size_t w) { return w >= 2; }) >= 10;
      },
      seconds(20)));
  burst.stop();
  const auto answers = burst.answers();

  expect_every_acknowledged_stored(answers, team_names(on_second));
  // While the database was away, every request failed, at once, saying why.
  int during_outage = 0;
  for (const auto& answer : answers) {
    if (answer.sent < stopped_at + milliseconds(200) || answer.sent + answer.took > restarting_at) {
      continue;
    }
    ++during_outage;
    EXPECT_FALSE(answer.acknowledged) << answer.name;
    EXPECT_EQ(answer.code, kDatabaseUnavailable) << answer.name << ": " << answer.error;
    EXPECT_LT(answer.took, milliseconds(1000)) << answer.name;
  }
  EXPECT_GE(during_outage, 8);
  // No answer, not even those cut in the middle of a statement, waited long.
  for (const auto& answer : answers) EXPECT_LT(answer.took, milliseconds(3000)) << answer.name;
  // Nothing was restarted.
  EXPECT_EQ(instances.at(0).pid(), first_pid);
  EXPECT_EQ(instances.at(1).pid(), second_pid);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(instances.at(k).request(http::verb::get, "/api/ready").result_int(), 200);
  }
}

// ---- one instance cut off from the database ----

// A network namespace of the test's own, joined to this machine by two veth pairs: one carries
// the instance's database connections and is taken down and up by the test, the other the
// clients' requests. Removed when destroyed, and any leftover of this process before it is made.
class TestNetwork {
 public:
  // Thrown when this machine does not let the test make namespaces (not root, say).
  struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  TestNetwork()
      : suffix_(std::to_string(getpid())),
        namespace_("qv-test-" + suffix_),
        database_link_("qvdb" + suffix_),
        client_link_("qvcl" + suffix_) {
    remove();
    if (!ip({"netns", "add", namespace_})) {
      throw Unavailable("cannot make a network namespace (needs root or CAP_NET_ADMIN): " +
                        last_output_);
    }
    const std::string net = "10.213." + std::to_string(free_subnet());
    database_host_ = net + ".1";
    service_host_ = net + ".6";
    const bool made = ip({"-n", namespace_, "link", "set", "lo", "up"}) &&
                      ip({"link", "add", database_link_, "type", "veth", "peer", "name", "db0",
                          "netns", namespace_}) &&
                      ip({"link", "add", client_link_, "type", "veth", "peer", "name", "cl0",
                          "netns", namespace_}) &&
                      ip({"addr", "add", database_host_ + "/30", "dev", database_link_}) &&
                      ip({"-n", namespace_, "addr", "add", net + ".2/30", "dev", "db0"}) &&
                      ip({"addr", "add", net + ".5/30", "dev", client_link_}) &&
                      ip({"-n", namespace_, "addr", "add", service_host_ + "/30", "dev", "cl0"}) &&
                      ip({"link", "set", database_link_, "up"}) &&
                      ip({"link", "set", client_link_, "up"}) &&
                      ip({"-n", namespace_, "link", "set", "db0", "up"}) &&
                      ip({"-n", namespace_, "link", "set", "cl0", "up"});
    if (!made) {
      remove();
      throw Unavailable("cannot set up the test network: " + last_output_);
    }
  }
  ~TestNetwork() { remove(); }
  TestNetwork(const TestNetwork&) = delete;
  TestNetwork& operator=(const TestNetwork&) = delete;

  // This machine's end of the database link, where the database listens for the instance.
  const std::string& database_host() const { return database_host_; }
  // The instance's end of the client link, where it listens.
  const std::string& service_host() const { return service_host_; }
  // Runs a command inside the namespace, in place.
  std::vector<std::string> launcher() const { return {"ip", "netns", "exec", namespace_}; }

  // The database link goes down: packets on it vanish, as on a broken network.
  void cut() { ASSERT_TRUE(ip({"link", "set", database_link_, "down"})) << last_output_; }
  void restore() { ASSERT_TRUE(ip({"link", "set", database_link_, "up"})) << last_output_; }

 private:
  bool ip(std::vector<std::string> args) {
    args.insert(args.begin(), "ip");
    const auto result = quorvia::testing::run_program(std::move(args));
    last_output_ = result.output;
    return result.exit_status == 0;
  }

  // Deleting the namespace deletes the ends inside it, and with them their pairs.
  void remove() {
    ip({"netns", "del", namespace_});
    ip({"link", "del", database_link_});
    ip({"link", "del", client_link_});
  }

  // A 10.213.X.0/24 no address of this machine is in, starting from one the process id picks.
  int free_subnet() {
    ip({"-o", "-4", "addr", "show"});
    const std::string taken = last_output_;
    for (int step = 0; step < 250; ++step) {
      const int candidate = static_cast<int>((getpid() + step) % 250) + 1;
      if (taken.find(" 10.213." + std::to_string(candidate) + ".") == std::string::npos) {
        return candidate;
      }
    }
    throw Unavailable("no free 10.213.X.0/24 for the test network");
  }

  std::string suffix_;
  std::string namespace_;
  std::string database_link_;
  std::string client_link_;
  std::string database_host_;
  std::string service_host_;
  std::string last_output_;
};

TEST(ScaleFaults, AnInstanceCutOffFromTheDatabaseFailsFastAndServesAgainWhenTheLinkReturns) {
  if (geteuid() != 0) GTEST_SKIP() << "making a network namespace needs root";
  std::unique_ptr<TestNetwork> network;
  try {
    network = std::make_unique<TestNetwork>();
  } catch (const TestNetwork::Unavailable& reason) {
    GTEST_SKIP() << reason.what();
  }
  PgCluster database(PgClusterOptions{.also_listen_on = network->database_host()});
  // The instance reaches the database over the link the test cuts.
  std::string url = database.fresh_database_url();
  const std::string loopback = "@127.0.0.1:";
  url.replace(url.find(loopback), loopback.size(), "@" + network->database_host() + ":");
  const auto directory = quorvia::testing::make_temp_dir();
  auto args = instance_args(directory, url);
  args.insert(args.end(), {"--listen", network->service_host() + ":0"});
  ServiceProcess instance(args, TestStore::sqlite, network->launcher());
  const pid_t pid = instance.pid();

  GraphqlClient ada(instance);
  const std::string ada_id = make_account(instance, ada, "ada@example.test");
  SocketClient socket(instance.endpoint());
  ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(socket, ada, ada_id));
  ASSERT_EQ(instance.request(http::verb::get, "/api/ready").result_int(), 200);

  network->cut();
  // The instance notices by itself: its socket is closed with "try again later" and it turns
  // unready, so the balancer sends its work elsewhere.
  EXPECT_FALSE(socket.receive_within(seconds(15)));
  EXPECT_EQ(socket.close_code(), 1013);
  EXPECT_TRUE(eventually(
      [&] { return instance.request(http::verb::get, "/api/ready").result_int() == 503; },
      seconds(15)));
  EXPECT_EQ(instance.request(http::verb::get, "/api/ready").body(),
            R"({"ready":false,"reason":"database unreachable"})");
  // Requests fail at once, saying why; a new socket is refused.
  // A signed-in member's query and change, and a stranger's sign-in, whose password check is
  // planned from the database before the request runs.
  GraphqlClient stranger(instance);
  struct Request {
    GraphqlClient& client;
    std::string_view query;
    json::object variables;
  };
  const std::vector<Request> requests = {
      {ada, kGetTeams, {}},
      {ada, kSetTeam, {{"name", "During the cut"}}},
      {stranger, kLogin, {{"email", "ada@example.test"}, {"password", "correct horse"}}}};
  for (const auto& [client, query, variables] : requests) {
    const auto sent = Clock::now();
    const auto reply = client.run(query, variables);
    EXPECT_LT(since(sent), milliseconds(1000)) << query;
    ASSERT_TRUE(reply.contains("errors")) << json::serialize(reply);
    EXPECT_EQ(reply.at("errors").at(0).at("extensions").at("code"),
              json::value(kDatabaseUnavailable))
        << json::serialize(reply);
  }
  EXPECT_THROW(SocketClient{instance.endpoint()}, std::exception);

  network->restore();
  // Back without a restart: ready, storing, and taking sockets.
  EXPECT_TRUE(eventually(
      [&] { return instance.request(http::verb::get, "/api/ready").result_int() == 200; },
      seconds(15)));
  SocketClient again(instance.endpoint());
  ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(again, ada, ada_id));
  EXPECT_EQ(ada.error(kSetTeam, {{"name", "After the cut"}}), "");
  EXPECT_TRUE(hears_team_named(again, "After the cut", seconds(10)));
  EXPECT_TRUE(team_names(ada).contains("After the cut"));
  EXPECT_FALSE(team_names(ada).contains("During the cut"));
  EXPECT_EQ(instance.pid(), pid);
  std::filesystem::remove_all(directory);
}

}  // namespace
