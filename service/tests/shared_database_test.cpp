// Service instances sharing one PostgreSQL database, as behind a load balancer: whichever
// instance a request reaches, the answer is the one a single process would give.
#include <gtest/gtest.h>

#include <barrier>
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
using quorvia::testing::TestStore;

constexpr std::string_view kRefresh = "mutation RefreshToken { refreshToken { token } }";
constexpr std::string_view kGetUser = "query GetUser { getUser { id email } }";

// A page sends the same refresh twice at once and the balancer hands each copy to another
// instance: both succeed, and each answer's session works on either instance.
TEST(SharedDatabase, TwoInstancesRefreshingOneSessionTogetherBothSucceed) {
  ServiceProcess first({"--dev-mail"}, TestStore::postgres);
  ServiceProcess second({"--dev-mail"}, first);
  GraphqlClient signed_in(first);
  const std::string id = make_account(first, signed_in, "pair@example.test");
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GraphqlClient via_first(first);
    GraphqlClient via_second(second);
    via_first.cookies = signed_in.cookies;
    via_second.cookies = signed_in.cookies;
    std::barrier start_together(2);
    std::string first_error = "not sent";
    std::string second_error = "not sent";
    std::thread one([&] {
      start_together.arrive_and_wait();
      first_error = via_first.error(kRefresh);
    });
    std::thread other([&] {
      start_together.arrive_and_wait();
      second_error = via_second.error(kRefresh);
    });
    one.join();
    other.join();
    EXPECT_EQ(first_error, "");
    EXPECT_EQ(second_error, "");
    // Each new session is known to the other instance too.
    GraphqlClient crossed_to_second(second);
    crossed_to_second.cookies = via_first.cookies;
    GraphqlClient crossed_to_first(first);
    crossed_to_first.cookies = via_second.cookies;
    EXPECT_EQ(crossed_to_second.run(kGetUser).at("data").at("getUser").at("id"),
              boost::json::value(id));
    EXPECT_EQ(crossed_to_first.error(kRefresh), "");
    signed_in.cookies = via_second.cookies;
  }
}

}  // namespace
