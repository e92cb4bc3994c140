// Root-field declarations: checked against the schema when the service wires them, and the
// password work they plan before a request runs.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "api/graphql_api.h"
#include "api/operations.h"
#include "api/password_offload.h"
#include "auth/crypto.h"
#include "graphql/schema.h"
#include "schema/domains.h"
#include "service_parts.h"
#include "service_process.h"
#include "store/sqlite/sqlite_store.h"

namespace {

namespace api = quorvia::api;
namespace json = boost::json;
using api::Access;

// The service's schema and parts on a fresh database, wired in this process.
class Wiring : public ::testing::Test {
 protected:
  Wiring()
      : directory_(quorvia::testing::make_temp_dir()),
        store_(quorvia::store::SqliteStore::open(directory_ / "test.db")),
        parts_(*store_),
        graphql_(api::builtin_schema_sdl()) {
    quorvia::auth::init_crypto();
  }
  ~Wiring() override {
    store_.reset();
    std::filesystem::remove_all(directory_);
  }

  std::filesystem::path directory_;
  std::unique_ptr<quorvia::store::SqliteStore> store_;
  quorvia::testing::ServiceParts parts_;
  api::GraphqlApi graphql_;
};

using Declaration = std::function<void(api::OperationRegistry&)>;

struct BadDeclaration {
  std::string what;
  Declaration declare;
  std::string message;
};

// A declaration that does not match the schema fails when it is made, naming the field and
// the argument, so that a typo stops the start instead of reading nothing at run time.
TEST_F(Wiring, ADeclarationThatDoesNotMatchTheSchemaFailsAtOnce) {
  const BadDeclaration cases[] = {
      {"misspelt argument",
       [](api::OperationRegistry& r) {
         r.mutation("login", {.access = Access::none}).text("emial");
       },
       "the field \"login\" has no argument \"emial\""},
      {"text read as a flag",
       [](api::OperationRegistry& r) {
         r.mutation("login", {.access = Access::none}).boolean("email");
       },
       "the argument \"email\" of the field \"login\" is String!, not Boolean"},
      {"flag read as a number",
       [](api::OperationRegistry& r) { r.query("getUsers", {}).integer("auth"); },
       "the argument \"auth\" of the field \"getUsers\" is Boolean, not Int"},
      {"number read as text",
       [](api::OperationRegistry& r) { r.mutation("ediUser", {}).text("rate"); },
       "the argument \"rate\" of the field \"ediUser\" is Int, not String"},
      {"list read as text",
       [](api::OperationRegistry& r) { r.mutation("setProject", {}).text("users"); },
       "the argument \"users\" of the field \"setProject\" is [ID!], not String"},
      {"no such root field", [](api::OperationRegistry& r) { r.query("getUserz", {}); },
       "Query has no field \"getUserz\""},
      {"a query declared as a mutation",
       [](api::OperationRegistry& r) { r.mutation("getUser", {}); },
       "Mutation has no field \"getUser\""},
      {"team scope that is no argument",
       [](api::OperationRegistry& r) {
         r.mutation("removeUserTeam", {.access = Access::team_member, .scope = "teamId"});
       },
       "the field \"removeUserTeam\" has no argument \"teamId\""},
      {"record scope without a check",
       [](api::OperationRegistry& r) {
         r.mutation("delProject", {.access = Access::record_member, .scope = "project"});
       },
       "the field \"delProject\" needs a record check"},
      {"declared twice",
       [](api::OperationRegistry& r) {
         r.query("getUser", {}).resolve([](const api::Arguments&, api::ResolverContext&) {
           return json::value(nullptr);
         });
         r.query("getUser", {});
       },
       "the field \"getUser\" is declared twice"},
      {"declared without a handler",
       [](api::OperationRegistry& r) {
         r.query("getUser", {});
         r.finish();
       },
       "the field \"getUser\" has no handler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    api::GraphqlApi graphql(api::builtin_schema_sdl());
    api::OperationRegistry registry(graphql.schema(), parts_.services);
    try {
      c.declare(registry);
      ADD_FAILURE() << "no error";
    } catch (const quorvia::graphql::SchemaError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST_F(Wiring, MatchingDeclarationsReadTypedArguments) {
  api::OperationRegistry registry(graphql_.schema(), parts_.services);
  auto field = registry.mutation("updateSpacePosition", {.access = Access::none});
  const auto project = field.text("project");
  const auto position = field.number("position");
  field.resolve([=](const api::Arguments& args, api::ResolverContext&) -> json::value {
    return args[project] == "p1" && args[position] == 2.0;
  });
  api::RequestContext context;
  const auto result = graphql_.run(
      R"(mutation { updateSpacePosition(project: "p1", position: 2) })", "", {}, &context);
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().message();
  // True only when the handler read both arguments as given (an Int coerced to a Float).
  EXPECT_EQ(*result.data, R"({"updateSpacePosition":true})");
}

// The password workers hash only for calls that could run: twenty aliased sign-ups with bad
// addresses must not tie them up while another client waits to sign in.
TEST_F(Wiring, PasswordWorkIsPlannedOnlyForCallsThatCouldRun) {
  api::OperationRegistry registry(graphql_.schema(), parts_.services);
  quorvia::schema::register_domains(registry, parts_.services);
  graphql_.finish_wiring();
  const api::PasswordPlanner planner = [&registry](std::string_view field,
                                                   const json::object& arguments) {
    return registry.password_work(field, arguments);
  };
  const auto planned = [&](const std::string& query) {
    quorvia::net::Request request;
    request.set(boost::beast::http::field::content_type, "application/json");
    request.body() = json::serialize(json::object{{"query", query}});
    return api::plan_password_work(graphql_, request, planner).jobs.size();
  };
  const auto aliased_sign_ups = [](const std::string& email) {
    std::string query = "mutation {";
    for (int i = 0; i < 20; ++i) {
      query += " a" + std::to_string(i) + ": setUserBasic(email: \"" + email +
               "\", password: \"correct horse\") { token }";
    }
    return query + " }";
  };
  EXPECT_EQ(planned(aliased_sign_ups("not-an-address")), 0U);
  EXPECT_EQ(planned(aliased_sign_ups("")), 0U);
  EXPECT_EQ(planned(R"(mutation { setUserBasic(email: "a@example.com", password: "") { token } })"),
            0U);
  // The same with an address that could sign up: each alias would hash.
  EXPECT_EQ(planned(aliased_sign_ups("ada@example.com")), 20U);
  // A password change checks the current password and plans the new one's hash; one without
  // the current password is refused before any work, as is a profile edit's none.
  store_->users().create_user({.id = "u1",
                               .email = "u1@example.com",
                               .state = "active",
                               .password_hash = quorvia::auth::hash_password("old one"),
                               .firstname = "U",
                               .lastname = "One",
                               .profile_img = std::nullopt,
                               .login = "",
                               .created_at = "2026-01-01"});
  EXPECT_EQ(planned(R"(mutation { ediUser(id: "u1", password: "new one",
                      currentPassword: "old one") { id } })"),
            2U);
  EXPECT_EQ(planned(R"(mutation { ediUser(id: "u1", password: "new one") { id } })"), 0U);
  EXPECT_EQ(planned(R"(mutation { ediUser(id: "u1", firstname: "Ada") { id } })"), 0U);
  // A sign-in to an address without an account has no hash to check.
  EXPECT_EQ(planned(R"(mutation { login(email: "nobody@example.com", password: "x") { token } })"),
            0U);
}

TEST_F(Wiring, PasswordWorkStopsOnceTheLimitWouldRefuse) {
  api::OperationRegistry registry(graphql_.schema(), parts_.services);
  quorvia::schema::register_domains(registry, parts_.services);
  // Each account's change checks its current password and hashes the new one.
  for (const char* id : {"u1", "u2"}) {
    store_->users().create_user({.id = id,
                                 .email = std::string(id) + "@example.com",
                                 .state = "active",
                                 .password_hash = quorvia::auth::hash_password("old one"),
                                 .firstname = "U",
                                 .lastname = id,
                                 .profile_img = std::nullopt,
                                 .login = "",
                                 .created_at = "2026-01-01"});
  }
  const json::object change{{"id", "u1"}, {"password", "new one"}, {"currentPassword", "old one"}};
  EXPECT_EQ(registry.password_work("ediUser", change).size(), 2U);
  // Ten attempts of the account use up its window of the sign-in limits.
  const auto now = parts_.clock.unix_now();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(parts_.limits.sign_in().per_key.allow("password:u1", now));
  }
  EXPECT_TRUE(registry.password_work("ediUser", change).empty());
  // Another account is not held back by it.
  EXPECT_EQ(
      registry
          .password_work("ediUser",
                         {{"id", "u2"}, {"password", "new one"}, {"currentPassword", "old one"}})
          .size(),
      2U);
}

}  // namespace
