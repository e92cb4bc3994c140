// Accounts and sessions against the real service over loopback.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "account_fixture.h"
#include "api/graphql_api.h"
#include "auth/crypto.h"
#include "bus/event_bus.h"
#include "callers.h"
#include "graphql_client.h"
#include "schema/domains.h"
#include "service_parts.h"
#include "service_process.h"
#include "socket_client.h"
#include "store/migrations.h"
#include "store/sqlite/sqlite_store.h"

namespace {

using quorvia::testing::Callers;
using quorvia::testing::GraphqlClient;
using quorvia::testing::mailed_token;
using quorvia::testing::make_account;
using quorvia::testing::ServiceParts;
using quorvia::testing::ServiceProcess;
using quorvia::testing::with_password;
namespace json = boost::json;
namespace http = boost::beast::http;

constexpr std::string_view kSignUp = R"(mutation SetUserBasic($email: String, $password: String,
  $firstname: String, $lastname: String) { setUserBasic(email: $email, password: $password,
  firstname: $firstname, lastname: $lastname) { token user { id firstname lastname email } } })";
constexpr std::string_view kVerify = R"(query VerifyAccount($email: String!, $token: String!) {
  verifyAccount(email: $email, token: $token) { token user { id } } })";
constexpr std::string_view kLogin = R"(mutation Login($email: String!, $password: String) {
  login(email: $email, password: $password) { token user { id team { id url } } } })";
constexpr std::string_view kRefresh = "mutation RefreshToken { refreshToken { token } }";
constexpr std::string_view kGetUser =
    "query GetUser { getUser { id email logged settings { id } } }";

TEST(Accounts, SignUpVerifySignInAndSignOut) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  EXPECT_EQ(client.error(kGetUser), "No access token");
  const std::string id = make_account(service, client, "ada@example.test");
  for (const char* name : {"qv_access", "qv_refresh", "user", "ws-access-token"}) {
    EXPECT_TRUE(client.cookies.contains(name)) << name;
  }
  // The page-readable "user" cookie is URL-encoded JSON with the id and the current team.
  EXPECT_NE(client.cookies.at("user").find(id), std::string::npos);
  EXPECT_NE(client.cookies.at("user").find("teamId"), std::string::npos);

  const auto first = client.run(kGetUser);
  EXPECT_EQ(first.at("data").at("getUser").at("id"), json::value(id));
  EXPECT_EQ(first.at("data").at("getUser").at("logged"), false);
  EXPECT_EQ(client.run(kGetUser).at("data").at("getUser").at("logged"), true);

  GraphqlClient other(service);
  struct Case {
    std::string what;
    json::object variables;
    std::string error;
  };
  const std::vector<Case> sign_ins = {
      {"unknown address",
       {{"email", "nobody@example.test"}, {"password", "x"}},
       "No such user found"},
      {"wrong password", {{"email", "ada@example.test"}, {"password", "wrong"}}, "Wrong password"},
      {"right password", {{"email", " ADA@example.test"}, {"password", "correct horse"}}, ""},
  };
  for (const auto& c : sign_ins) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(other.error(kLogin, c.variables), c.error);
  }
  EXPECT_EQ(other.run(kGetUser).at("data").at("getUser").at("id"), json::value(id));

  EXPECT_EQ(client.error(kVerify, {{"email", "ada@example.test"},
                                   {"token", mailed_token(service, "ada@example.test")}}),
            "Link used");
  EXPECT_EQ(client.error(kVerify, {{"email", "nobody@example.test"}, {"token", "x"}}),
            "No such user");

  EXPECT_EQ(client.run("mutation Logout { logout }").at("data").at("logout"), true);
  EXPECT_TRUE(client.cookies.empty());
  EXPECT_EQ(client.error(kGetUser), "No access token");
  EXPECT_EQ(client.error(kRefresh), "Invalid refresh token");
}

TEST(Accounts, ExpiredAccessTokensRefreshEvenWhenSeveralRefreshesRace) {
  ServiceProcess service({"--dev-mail", "--access-token-seconds", "1"});
  GraphqlClient client(service);
  make_account(service, client, "grace@example.test");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(client.error(kGetUser), "jwt expired");

  // Several operations failing together each refresh with the same cookie.
  std::vector<GraphqlClient> racing(4, client);
  for (auto& page : racing) EXPECT_EQ(page.error(kRefresh), "");
  for (auto& page : racing) EXPECT_EQ(page.error(kGetUser), "");

  GraphqlClient forged = client;
  forged.cookies["qv_refresh"] = "0123";
  EXPECT_EQ(forged.error(kRefresh), "Invalid refresh token");
}

TEST(Accounts, ResetsAForgottenPasswordWithASingleUseLink) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  make_account(service, client, "reset@example.test", with_password("old password"));
  GraphqlClient visitor(service);
  EXPECT_EQ(visitor.run("mutation { forgotPassword(email: \"reset@example.test\") }")
                .at("data")
                .at("forgotPassword"),
            true);
  // An unknown address gets the same answer and no mail.
  EXPECT_EQ(visitor.error("mutation { forgotPassword(email: \"none@example.test\") }"), "");
  EXPECT_EQ(mailed_token(service, "none@example.test"), "");

  const std::string token = mailed_token(service, "reset@example.test");
  constexpr std::string_view kUpdate = R"(mutation UpdatePassword($email: String!,
    $password: String!, $token: String!) { updatePassword(email: $email, password: $password,
    token: $token) { token user { id } } })";
  const json::object update{
      {"email", "reset@example.test"}, {"password", "new password"}, {"token", token}};
  EXPECT_EQ(visitor.error(kUpdate, update), "");
  EXPECT_EQ(visitor.error(kUpdate, update), "Link used");
  // The old password and the sessions made with it are gone.
  EXPECT_EQ(visitor.error(kLogin, {{"email", "reset@example.test"}, {"password", "old password"}}),
            "Wrong password");
  EXPECT_EQ(client.error(kRefresh), "Invalid refresh token");
}

TEST(Accounts, CheckEmailTellsAccountStatesAndOnlyPublicFields) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  make_account(service, client, "known@example.test");
  GraphqlClient{service}.run(kSignUp, {{"email", "pending@example.test"}, {"password", "pw"}});
  constexpr std::string_view kCheck =
      "query CheckEmailMutation($email: String!) { checkEmail(email: $email) }";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"new@example.test", "No Registered"},
      {"pending@example.test", "Pending Authentication"},
  };
  GraphqlClient anonymous(service);
  for (const auto& [email, answer] : cases) {
    EXPECT_EQ(anonymous.run(kCheck, {{"email", email}}).at("data").at("checkEmail"),
              json::value(answer));
  }
  const auto known = json::parse(anonymous.run(kCheck, {{"email", "known@example.test"}})
                                     .at("data")
                                     .at("checkEmail")
                                     .as_string());
  std::set<std::string> keys;
  for (const auto& [key, value] : known.as_object()) keys.emplace(key);
  EXPECT_EQ(keys, (std::set<std::string>{"id", "email", "firstname", "lastname", "profileImg"}));
}

// Each operation as anonymous, as the member of another team, and as a member.
TEST(Accounts, AuthorisesEveryOperationByCaller) {
  ServiceProcess service({"--dev-mail"});
  Callers callers(service);
  GraphqlClient& member = callers.member;
  const std::string& member_id = callers.member_id;
  GraphqlClient& outsider = callers.outsider;
  GraphqlClient& anonymous = callers.anonymous;
  const std::string& team = callers.team;

  struct Case {
    std::string query;
    std::string anonymous_error;
    std::string outsider_error;
    std::string member_error;
  };
  const std::string edit_member =
      "mutation { ediUser(id: \"" + member_id + "\", firstname: \"Z\") { id } }";
  const std::vector<Case> cases = {
      {"{ getUser { id } }", "No access token", "", ""},
      {"{ getTeam { id } }", "No access token", "", ""},
      {"{ getTeams { id } }", "No access token", "", ""},
      {"{ getUsers { id } }", "No access token", "", ""},
      {edit_member, "No access token", "Not authorised", ""},
      {"mutation { ediUserLanguage(id: \"" + member_id + "\", language: \"de\") { id } }",
       "No access token", "Not authorised", ""},
      {"mutation { setSetting(name: \"darkmode\", active: true) { id } }", "No access token", "",
       ""},
      {"mutation { setIdbrowser(token: \"t\") }", "No access token", "", ""},
      {"mutation { leaveTeam(team: \"" + team + "\") { id } }", "No access token", "Not authorised",
       "This is your last Team. You cannot leave your last team."},
      {"{ getProjects { id } }", "No access token", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(anonymous.error(c.query), c.anonymous_error);
    EXPECT_EQ(outsider.error(c.query), c.outsider_error);
    EXPECT_EQ(member.error(c.query), c.member_error);
  }
  // Another team's members never appear in one's lists.
  const auto users = outsider.run("{ getUsers { id } }").at("data").at("getUsers").as_array();
  ASSERT_EQ(users.size(), 1U);
  EXPECT_NE(users[0].at("id"), json::value(member_id));
  const auto teams = outsider.run("{ getTeams { id } }").at("data").at("getTeams").as_array();
  ASSERT_EQ(teams.size(), 1U);
  EXPECT_NE(teams[0].at("id"), json::value(team));
}

// A password change needs the account's own session and counts against the sign-in limits of
// the account; profile edits without a password do not count.
TEST(Accounts, PasswordChangesNeedTheSessionAndAreLimited) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient member(service);
  const std::string member_id = make_account(service, member, "changer@example.test");
  GraphqlClient outsider(service);
  make_account(service, outsider, "other@example.test");
  GraphqlClient anonymous(service);
  const std::string change = R"(mutation C($id: ID!, $password: String) {
    ediUser(id: $id, password: $password) { id } })";
  const json::object new_password{{"id", member_id}, {"password", "a new secret"}};
  EXPECT_EQ(anonymous.error(change, new_password), "No access token");
  EXPECT_EQ(outsider.error(change, new_password), "Not authorised");
  // Refused calls did not count against the account: its ten attempts are all there.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(member.error(change, new_password), "") << i;
  EXPECT_EQ(member.error(change, new_password), "Too many attempts. Try again in a few minutes.");
  const std::string rename =
      R"(mutation R($id: ID!) { ediUser(id: $id, firstname: "Ada") { id } })";
  EXPECT_EQ(member.error(rename, {{"id", member_id}}), "");
  // The last change that went through is the password now.
  GraphqlClient again(service);
  EXPECT_EQ(again.error("mutation L($email: String!, $password: String) { login(email: $email, "
                        "password: $password) { token } }",
                        {{"email", "changer@example.test"}, {"password", "a new secret"}}),
            "");
}

TEST(Accounts, LimitsSignInAttemptsPerAddress) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  make_account(service, client, "limited@example.test");
  const json::object wrong{{"email", "limited@example.test"}, {"password", "wrong"}};
  std::string last;
  for (int attempt = 0; attempt < 12; ++attempt) last = client.error(kLogin, wrong);
  EXPECT_EQ(last, "Too many attempts. Try again in a few minutes.");
}

// Only a service on its own SQLite data makes its secret: instances sharing PostgreSQL must be
// given the same one.
TEST(Accounts, KeepsTheSigningSecretPrivateInTheDataDirectory) {
  ServiceProcess service({}, quorvia::testing::TestStore::sqlite);
  const auto secret = service.root() / "var" / "jwt-secret";
  ASSERT_TRUE(std::filesystem::exists(secret));
  EXPECT_EQ(std::filesystem::status(secret).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Every root field of the schema has a resolver or is listed as pending, and the list holds
// exactly the fields still waiting.
TEST(Accounts, EveryRootFieldIsResolvedOrListedAsPending) {
  const auto dir = quorvia::testing::make_temp_dir();
  {
    quorvia::auth::init_crypto();
    const auto store = quorvia::store::SqliteStore::open(dir / "test.db");
    ServiceParts parts(*store);
    quorvia::api::GraphqlApi api(quorvia::api::builtin_schema_sdl());
    quorvia::api::OperationRegistry operations(api.schema(), parts.services);
    quorvia::schema::register_domains(operations, parts.services);
    api.finish_wiring();
    std::ifstream file(QUORVIA_PENDING_ROOT_FIELDS);
    std::set<std::string> listed;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty()) listed.insert(line);
    }
    const std::set<std::string> pending(api.pending_root_fields().begin(),
                                        api.pending_root_fields().end());
    EXPECT_EQ(pending, listed);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

using quorvia::testing::SocketClient;

// Opens a socket the way the page does: the bearer token from the "ws-access-token" cookie.
void open_as(SocketClient& socket, const GraphqlClient& client) {
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
}

void subscribe_user(SocketClient& socket, const std::string& id, const std::string& team) {
  socket.send(json::serialize(json::object{
      {"id", id},
      {"type", "subscribe"},
      {"payload",
       {{"query", "subscription SubUser($team: ID!) { subUser(team: $team) { id firstname } }"},
        {"variables", {{"team", team}}}}}}));
}

TEST(Accounts, PublishesProfileChangesOnlyToTheTeamsMembers) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient member(service);
  const std::string member_id = make_account(service, member, "live@example.test");
  GraphqlClient outsider(service);
  const std::string outsider_id = make_account(service, outsider, "spy@example.test");
  const auto team_of = [](GraphqlClient& client) {
    return std::string(
        client.run("{ getTeam { id } }").at("data").at("getTeam").at("id").as_string());
  };
  const std::string member_team = team_of(member);
  const std::string outsider_team = team_of(outsider);

  SocketClient watcher(service.port());
  open_as(watcher, member);
  subscribe_user(watcher, "own", member_team);
  SocketClient spy(service.port());
  open_as(spy, outsider);
  // The team variable is the client's word: another team's id is refused when the
  // subscription starts, and would yield nothing afterwards either.
  subscribe_user(spy, "forged", member_team);
  EXPECT_EQ(
      spy.receive(),
      json::parse(R"({"id":"forged","type":"error","payload":[{"message":"Not authorised"}]})"));
  subscribe_user(spy, "own", outsider_team);
  // A pong comes after the subscriptions before it were taken in.
  for (SocketClient* socket : {&watcher, &spy}) {
    socket->send(R"({"type":"ping"})");
    EXPECT_EQ(socket->receive(), json::parse(R"({"type":"pong"})"));
  }

  const auto edit = [](GraphqlClient& client, const std::string& id) {
    EXPECT_EQ(client.error("mutation E($id: ID!) { ediUser(id: $id, firstname: \"New\") { id } }",
                           {{"id", id}}),
              "");
  };
  edit(member, member_id);
  edit(outsider, outsider_id);
  const auto seen = watcher.receive();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->at("id"), "own");
  EXPECT_EQ(seen->at("payload").at("data").at("subUser").at("id"), json::value(member_id));
  // The spy's first event is its own team's, so the forged subscription received nothing.
  const auto spied = spy.receive();
  ASSERT_TRUE(spied);
  EXPECT_EQ(spied->at("id"), "own");
  EXPECT_EQ(spied->at("payload").at("data").at("subUser").at("id"), json::value(outsider_id));

  SocketClient forged(service.port());
  forged.send(R"({"type":"connection_init","payload":{"authorization":"Bearer not.a.token"}})");
  EXPECT_FALSE(forged.receive());
  EXPECT_EQ(forged.close_code(), 4403);
}

}  // namespace
