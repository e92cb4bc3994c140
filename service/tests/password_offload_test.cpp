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

namespace {

using quorvia::testing::GraphqlClient;
using quorvia::testing::mailed_token;
using quorvia::testing::ServiceProcess;
namespace auth = quorvia::auth;
namespace json = boost::json;
namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

TEST(PasswordOffload, PrecomputedAnswersServeOnlyInsideTheirScope) {
  auth::init_crypto();
  auth::PrecomputedPasswords results;
  results.run({"secret", std::nullopt});
  const std::string hash = results.hashes.at("secret");
  results.run({"secret", hash});
  EXPECT_TRUE(results.verdicts.at({"secret", hash}));
  // A made-up verdict shows that the answer comes from the results, not from Argon2.
  results.verdicts[{"secret", "not a hash"}] = true;
  {
    const auth::UsePrecomputedPasswords ready(results);
    EXPECT_EQ(auth::hash_password("secret"), hash);
    EXPECT_TRUE(auth::verify_password("secret", "not a hash"));
    // Anything not computed ahead is computed as usual.
    EXPECT_FALSE(auth::verify_password("other", hash));
    EXPECT_NE(auth::hash_password("other"), hash);
  }
  EXPECT_FALSE(auth::verify_password("secret", "not a hash"));
  EXPECT_NE(auth::hash_password("secret"), hash);  // a fresh salt each time
  EXPECT_TRUE(auth::verify_password("secret", hash));
}

constexpr std::string_view kSignUp = R"(mutation { setUserBasic(email: "fast@example.test",
  password: "correct horse", firstname: "F") { token } })";
constexpr std::string_view kLogin = R"(mutation Login($email: String!, $password: String) {
  login(email: $email, password: $password) { token } })";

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
      finished[i] = Clock::now();
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto health = service.request(http::verb::get, "/api/health");
  const auto health_done = Clock::now();
  for (auto& thread : sign_ins) thread.join();
  EXPECT_EQ(health.result_int(), 200U);
  for (const auto& error : errors) EXPECT_EQ(error, "");
  // The health check did not wait for a single Argon2 check to end.
  const auto first_sign_in = *std::min_element(finished.begin(), finished.end());
  EXPECT_LT(health_done, first_sign_in)
      << "health " << std::chrono::duration<double, std::milli>(health_done - start).count()
      << " ms, first sign-in "
      << std::chrono::duration<double, std::milli>(first_sign_in - start).count() << " ms";
}

TEST(PasswordOffload, StoppingWaitsForASignInInFlight) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  ASSERT_EQ(client.error(kSignUp), "");
  std::string error = "not run";
  std::thread sign_in([&] {
    try {
      GraphqlClient page(service);
      error = page.error(kLogin, {{"email", "fast@example.test"}, {"password", "correct horse"}});
    } catch (const std::exception& failure) {
      error = failure.what();
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(service.stop(SIGTERM), 0);
  sign_in.join();
  // The unconfirmed account's answer arrived before the service stopped.
  EXPECT_EQ(error, "Confirm your e-mail address first");
}

}  // namespace
