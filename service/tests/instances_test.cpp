// Several service instances on one PostgreSQL database, as behind a balancer: a change made
// through one instance reaches the sockets of another, in commit order, and an instance that
// lost its listening connection catches up from the event log without a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account_fixture.h"
#include "graphql_client.h"
#include "pg_cluster.h"
#include "service_process.h"
#include "socket_client.h"
#include "store/postgres/pg_connection.h"

namespace {

using quorvia::testing::GraphqlClient;
using quorvia::testing::make_account;
using quorvia::testing::PgCluster;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
using quorvia::testing::TestStore;
namespace json = boost::json;

// How long an event may take to cross from one instance to the other.
constexpr std::chrono::seconds kPatience{20};

constexpr std::string_view kRename =
    "mutation UpdateTeam($team: ID!, $name: String) { updateTeam(team: $team, name: $name) { id "
    "name } }";

// Two service processes on one fresh database, with the shared signing secret, so that a
// session opened through one works on the other.
class TwoInstances : public ::testing::Test {
 protected:
  TwoInstances() : directory_(quorvia::testing::make_temp_dir()) {
    const json::object config{{"databaseUrl", PgCluster::shared().fresh_database_url()},
                              {"jwtSecret", "test-secret-shared-by-every-instance-0123456789"}};
    quorvia::testing::write_file(directory_ / "instances.json", json::serialize(config));
    const std::vector<std::string> args = {"--config", (directory_ / "instances.json").string(),
                                           "--dev-mail"};
    // The store comes from the configuration file, the same for both.
    a_ = std::make_unique<ServiceProcess>(args, TestStore::sqlite);
    b_ = std::make_unique<ServiceProcess>(args, TestStore::sqlite);
  }
  ~TwoInstances() override {
    a_.reset();
    b_.reset();
    std::filesystem::remove_all(directory_);
  }

  // Ada, signed up through A; her session works on B too. Returns her id and team.
  void sign_up_ada(GraphqlClient& on_a, GraphqlClient& on_b) {
    ada_ = make_account(*a_, on_a, "ada@example.test");
    const auto reply = on_a.run("{ getTeam { id } }");
    team_ = std::string(reply.at("data").at("getTeam").at("id").as_string());
    on_b.cookies = on_a.cookies;
  }

  // Ada's team events on a socket to `instance`, with the team's name.
  void subscribe_to_teams(SocketClient& socket, GraphqlClient& client) {
    socket.send(json::serialize(json::object{
        {"type", "connection_init"},
        {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
    ASSERT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
    socket.send(json::serialize(json::object{
        {"id", "team"},
        {"type", "subscribe"},
        {"payload",
         {{"query", "subscription SubTeam($user: ID!) { subTeam(user: $user) { id name } }"},
          {"variables", {{"user", ada_}}}}}}));
    socket.send(R"({"type":"ping"})");
    ASSERT_EQ(socket.receive(), json::parse(R"({"type":"pong"})"));
  }

  static std::string name_in(const std::optional<json::value>& message) {
    if (!message) return "(no event)";
    return std::string(message->at("payload").at("data").at("subTeam").at("name").as_string());
  }

  std::filesystem::path directory_;
  std::unique_ptr<ServiceProcess> a_;
  std::unique_ptr<ServiceProcess> b_;
  std::string ada_;
  std::string team_;
};

TEST_F(TwoInstances, AChangeMadeThroughOneInstanceReachesTheSocketsOfTheOther) {
  GraphqlClient ada_on_a(*a_);
  GraphqlClient ada_on_b(*b_);
  ASSERT_NO_FATAL_FAILURE(sign_up_ada(ada_on_a, ada_on_b));
  SocketClient on_a(a_->port());
  SocketClient on_b(b_->port());
  ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(on_a, ada_on_a));
  ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(on_b, ada_on_b));

  // Through B, then through A: each socket hears both, in the order they committed.
  ASSERT_EQ(ada_on_b.error(kRename, {{"team", team_}, {"name", "Renamed through B"}}), "");
  EXPECT_EQ(name_in(on_a.receive_within(kPatience)), "Renamed through B");
  EXPECT_EQ(name_in(on_b.receive_within(kPatience)), "Renamed through B");
  ASSERT_EQ(ada_on_a.error(kRename, {{"team", team_}, {"name", "Renamed through A"}}), "");
  EXPECT_EQ(name_in(on_a.receive_within(kPatience)), "Renamed through A");
  EXPECT_EQ(name_in(on_b.receive_within(kPatience)), "Renamed through A");
}

// A's listening connection is cut; the changes made through B meanwhile announce themselves
// to nobody on A. Once A is back it reads them from the log: the socket hears every one.
TEST_F(TwoInstances, AnInstanceThatLostItsListeningConnectionCatchesUp) {
  GraphqlClient ada_on_a(*a_);
  GraphqlClient ada_on_b(*b_);
  ASSERT_NO_FATAL_FAILURE(sign_up_ada(ada_on_a, ada_on_b));
  SocketClient on_a(a_->port());
  ASSERT_NO_FATAL_FAILURE(subscribe_to_teams(on_a, ada_on_a));

  quorvia::store::PgConnection admin(PgCluster::shared().url(), {});
  const auto cut = admin.exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1",
      {"quorvia-events-" + std::to_string(a_->pid())});
  ASSERT_EQ(cut.rows(), 1);
  constexpr int kChanges = 3;
  for (int change = 1; change <= kChanges; ++change) {
    ASSERT_EQ(
        ada_on_b.error(kRename, {{"team", team_}, {"name", "Name " + std::to_string(change)}}), "");
  }
  // Each event resolves the team as it is when delivered, so a late one shows the last name;
  // what counts is that none is missing.
  std::vector<std::string> names;
  for (int change = 1; change <= kChanges; ++change)
    names.push_back(name_in(on_a.receive_within(kPatience)));
  EXPECT_EQ(names.back(), "Name 3");
  EXPECT_EQ(std::count(names.begin(), names.end(), "(no event)"), 0);

  a_->stop();
  const auto& log = a_->log_after_stop();
  const auto logged = [&](std::string_view message) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return json::parse(line).at("msg").as_string() == message;
    });
  };
  EXPECT_TRUE(logged("the event listener lost its connection"));
  EXPECT_TRUE(logged("the event listener is back"));
}

}  // namespace
