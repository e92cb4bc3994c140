// Killing the service in the middle of a burst of writes loses nothing it acknowledged.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <csignal>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "account_fixture.h"
#include "graphql_client.h"
#include "service_process.h"

namespace {

using quorvia::testing::GraphqlClient;
using quorvia::testing::make_account;
using quorvia::testing::ServiceProcess;
namespace json = boost::json;

constexpr std::string_view kSetTeam =
    "mutation SetTeam($name: String) { setTeam(name: $name) { id name } }";

// Four threads write team names as fast as they can while the service is killed outright. After a
// restart, every name the service answered without errors must be stored.
TEST(CrashSafety, EveryAcknowledgedWriteSurvivesAKill) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient owner(service);
  make_account(service, owner, "ada@example.test");

  std::mutex lock;
  std::set<std::string> acknowledged;
  std::atomic<bool> killed{false};
  constexpr int kWriters = 4;
  std::vector<std::thread> writers;
  writers.reserve(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      // The copy carries the owner's cookies, so all four writers act as the same signed-in
      // account, each through its own exchanges.
      GraphqlClient client = owner;  // the same session on its own connections
      for (int i = 0; !killed; ++i) {
        const std::string name = "team-" + std::to_string(writer) + "-" + std::to_string(i);
        try {
          const auto reply = client.run(kSetTeam, {{"name", name}});
          // A reply with errors is not an acknowledgement, so its name is not recorded and need
          // not survive.
          if (reply.contains("errors")) continue;
          const std::lock_guard guard(lock);
          acknowledged.insert(name);
        } catch (const std::exception&) {
          // After the kill every run throws, either on connect or on timeout. That ends a writer
          // even before it sees killed.
          return;  // the service is gone
        }
      }
    });
  }
  // Let the burst run until plenty of writes were answered, then pull the plug.
  for (int waited = 0; waited < 200; ++waited) {
    {
      const std::lock_guard guard(lock);
      if (acknowledged.size() >= 40) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The kill lands while writers are still sending, so some requests are cut off mid-flight. Those
  // never reach the acknowledged set.
  EXPECT_EQ(service.stop(SIGKILL), -SIGKILL);
  killed = true;
  for (auto& writer : writers) writer.join();
  ASSERT_GE(acknowledged.size(), 40U);

  // The restarted service must still accept the account's sign-in before its teams can be read.
  service.start();
  GraphqlClient again(service);
  const auto signed_in = again.run(
      "mutation ($email: String!, $password: String) { login(email: $email, password: $password) "
      "{ token } }",
      {{"email", "ada@example.test"}, {"password", "correct horse"}});
  ASSERT_FALSE(signed_in.contains("errors")) << json::serialize(signed_in);
  const auto teams = again.run("{ getTeams { name } }");
  ASSERT_FALSE(teams.contains("errors")) << json::serialize(teams);
  std::set<std::string> stored;
  for (const auto& team : teams.at("data").at("getTeams").as_array()) {
    stored.emplace(team.at("name").as_string());
  }
  // Only acknowledged names are required. Names stored whose answer was lost to the kill are
  // allowed.
  for (const std::string& name : acknowledged) EXPECT_TRUE(stored.contains(name)) << name;
}

}  // namespace
