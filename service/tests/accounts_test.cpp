// Accounts and sessions against the real service over loopback.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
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
  // The old password and the sessions made with it are gone, access tokens included.
  EXPECT_EQ(visitor.error(kLogin, {{"email", "reset@example.test"}, {"password", "old password"}}),
            "Wrong password");
  EXPECT_EQ(client.error(kGetUser), "Token expired or invalid");
  EXPECT_EQ(client.error(kRefresh), "Invalid refresh token");
  // The session the link opened goes on.
  EXPECT_EQ(visitor.error(kGetUser), "");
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

// Each operation as anonymous, as the member of another team, as a member, and as people
// invited into the member's team who have not answered, who joined, and who were removed.
TEST(Accounts, AuthorisesEveryOperationByCaller) {
  ServiceProcess service({"--dev-mail"});
  Callers callers(service);
  GraphqlClient& member = callers.member;
  const std::string& member_id = callers.member_id;
  GraphqlClient& outsider = callers.outsider;
  GraphqlClient& anonymous = callers.anonymous;
  const std::string& team = callers.team;
  auto& invited = callers.invitation_states();

  // As the ones listed: in the member's team, someone who has not answered shows only public
  // fields, someone who joined is there, someone removed is gone.
  std::map<std::string, json::value> listed;
  const auto member_list = member.run("{ getUsers { id role } }");
  for (const auto& user : member_list.at("data").at("getUsers").as_array()) {
    listed.emplace(user.at("id").as_string(), user);
  }
  ASSERT_TRUE(listed.contains(invited.pending_id));
  EXPECT_TRUE(listed.at(invited.pending_id).at("role").is_null());
  EXPECT_TRUE(listed.contains(invited.accepted_id));
  EXPECT_FALSE(listed.contains(invited.removed_id));
  // The lists of those who have not joined, or no longer belong, hold none of the team.
  for (GraphqlClient* person : {&invited.pending, &invited.removed}) {
    const auto list = person->run("{ getUsers { id } }");
    for (const auto& user : list.at("data").at("getUsers").as_array()) {
      EXPECT_NE(user.at("id"), json::value(member_id));
    }
  }

  struct Case {
    std::string query;
    std::string anonymous_error;
    std::string outsider_error;
    std::string member_error;
    std::string pending_error;
    std::string accepted_error;
    std::string removed_error;
  };
  const std::string no_session = "No access token";
  const std::string refused = "Not authorised";
  const std::string last_team = "This is your last Team. You cannot leave your last team.";
  const std::string edit_member =
      "mutation { ediUser(id: \"" + member_id + "\", firstname: \"Z\") { id } }";
  const std::vector<Case> cases = {
      {"{ getUser { id } }", no_session, "", "", "", "", ""},
      {"{ getTeam { id } }", no_session, "", "", "", "", ""},
      {"{ getTeams { id } }", no_session, "", "", "", "", ""},
      {"{ getUsers { id } }", no_session, "", "", "", "", ""},
      {edit_member, no_session, refused, "", refused, refused, refused},
      // Only the account itself may try a password change, and only with its password.
      {"mutation { ediUser(id: \"" + member_id +
           "\", password: \"new\", currentPassword: \"guess\") { id } }",
       no_session, refused, "The current password is wrong", refused, refused, refused},
      {"mutation { ediUserLanguage(id: \"" + member_id + "\", language: \"de\") { id } }",
       no_session, refused, "", refused, refused, refused},
      {"mutation { setSetting(name: \"darkmode\", active: true) { id } }", no_session, "", "", "",
       "", ""},
      {"mutation { setIdbrowser(token: \"t\") }", no_session, "", "", "", "", ""},
      {"{ getProjects { id } }", no_session, "", "", "", "", ""},
      // Leaving a team one has not answered declines its invitation.
      {"mutation { leaveTeam(team: \"" + team + "\") { id } }", no_session, refused, last_team, "",
       "", refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(anonymous.error(c.query), c.anonymous_error);
    EXPECT_EQ(outsider.error(c.query), c.outsider_error);
    EXPECT_EQ(member.error(c.query), c.member_error);
    EXPECT_EQ(invited.pending.error(c.query), c.pending_error);
    EXPECT_EQ(invited.accepted.error(c.query), c.accepted_error);
    EXPECT_EQ(invited.removed.error(c.query), c.removed_error);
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
// the account, so that the current password cannot be guessed; profile edits without a password
// do not count.
TEST(Accounts, PasswordChangesNeedTheSessionAndAreLimited) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient member(service);
  const std::string member_id = make_account(service, member, "changer@example.test");
  GraphqlClient outsider(service);
  make_account(service, outsider, "other@example.test");
  GraphqlClient anonymous(service);
  const std::string change = R"(mutation C($id: ID!, $password: String,
    $currentPassword: String) { ediUser(id: $id, password: $password,
    currentPassword: $currentPassword) { id } })";
  const json::object new_password{
      {"id", member_id}, {"password", "a new secret"}, {"currentPassword", "correct horse"}};
  EXPECT_EQ(anonymous.error(change, new_password), "No access token");
  EXPECT_EQ(outsider.error(change, new_password), "Not authorised");
  // Refused calls did not count against the account: its ten attempts are all there.
  EXPECT_EQ(member.error(change, new_password), "");
  json::object guess = new_password;
  guess["currentPassword"] = "a guess";
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(member.error(change, guess), "The current password is wrong") << i;
  }
  json::object right = new_password;
  right["currentPassword"] = "a new secret";
  EXPECT_EQ(member.error(change, right), "Too many attempts. Try again in a few minutes.");
  const std::string rename =
      R"(mutation R($id: ID!) { ediUser(id: $id, firstname: "Ada") { id } })";
  EXPECT_EQ(member.error(rename, {{"id", member_id}}), "");
  // The change that went through is the password now.
  GraphqlClient again(service);
  EXPECT_EQ(again.error(kLogin, {{"email", "changer@example.test"}, {"password", "a new secret"}}),
            "");
}

// Changing the password proves the current one, ends every other session (refresh and access
// tokens alike), keeps the one that changed it with new tokens, and tells the address's owner.
TEST(Accounts, APasswordChangeEndsTheOtherSessions) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient changer(service);
  const std::string id = make_account(service, changer, "proof@example.test");
  GraphqlClient elsewhere(service);
  ASSERT_EQ(
      elsewhere.error(kLogin, {{"email", "proof@example.test"}, {"password", "correct horse"}}),
      "");
  const std::string change = R"(mutation C($id: ID!, $email: String, $password: String,
    $currentPassword: String) { ediUser(id: $id, email: $email, password: $password,
    currentPassword: $currentPassword) { id email } })";
  const auto mails_before = quorvia::testing::mails_to(service, "proof@example.test").size();

  struct Refusal {
    std::string what;
    json::object variables;
    std::string error;
  };
  const std::vector<Refusal> refusals = {
      {"no current password",
       {{"id", id}, {"password", "next secret"}},
       "Enter your current password to change it"},
      {"an empty current password",
       {{"id", id}, {"password", "next secret"}, {"currentPassword", ""}},
       "Enter your current password to change it"},
      {"a wrong current password",
       {{"id", id}, {"password", "next secret"}, {"currentPassword", "correct horse!"}},
       "The current password is wrong"},
      {"another address",
       {{"id", id}, {"email", "thief@example.test"}},
       "The e-mail address of an account cannot be changed"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(changer.error(change, r.variables), r.error);
  }
  // Nothing changed: both sessions work, the old password still signs in.
  EXPECT_EQ(elsewhere.error(kGetUser), "");
  EXPECT_EQ(changer.error(kGetUser), "");
  // The profile sends the address along unchanged, in any case.
  EXPECT_EQ(changer.error(change, {{"id", id}, {"email", " Proof@Example.test"}}), "");
  EXPECT_EQ(quorvia::testing::mails_to(service, "proof@example.test").size(), mails_before);

  const std::string old_access = changer.cookies.at("qv_access");
  const std::string old_refresh = changer.cookies.at("qv_refresh");
  // Sockets the old password's sessions opened, the changing page's included.
  const auto open_socket = [&service](const GraphqlClient& client) {
    auto socket = std::make_unique<quorvia::testing::SocketClient>(service.port());
    socket->send(json::serialize(json::object{
        {"type", "connection_init"},
        {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
    EXPECT_EQ(socket->receive(), json::parse(R"({"type":"connection_ack"})"));
    return socket;
  };
  const auto elsewhere_socket = open_socket(elsewhere);
  const auto changer_socket = open_socket(changer);
  ASSERT_EQ(
      changer.error(
          change, {{"id", id}, {"password", "next secret"}, {"currentPassword", "correct horse"}}),
      "");
  // The session that changed it has new tokens, issued in the same second as the change, and
  // goes on with them.
  EXPECT_NE(changer.cookies.at("qv_access"), old_access);
  EXPECT_NE(changer.cookies.at("qv_refresh"), old_refresh);
  EXPECT_EQ(changer.error(kGetUser), "");
  EXPECT_EQ(changer.error(kRefresh), "");
  // The old sockets close; the page reconnects with the token it holds now.
  for (auto* socket : {elsewhere_socket.get(), changer_socket.get()}) {
    EXPECT_FALSE(socket->receive_within(std::chrono::seconds(10)));
    EXPECT_EQ(socket->close_code(), 4403);
  }
  open_socket(changer);
  // Every other one ends, and so do the changing session's old tokens.
  EXPECT_EQ(elsewhere.error(kGetUser), "Token expired or invalid");
  EXPECT_EQ(elsewhere.error(kRefresh), "Invalid refresh token");
  GraphqlClient stale = changer;
  stale.cookies["qv_access"] = old_access;
  stale.cookies["qv_refresh"] = old_refresh;
  EXPECT_EQ(stale.error(kGetUser), "Token expired or invalid");
  EXPECT_EQ(stale.error(kRefresh), "Invalid refresh token");
  // A sign-in right after the change, the same second or not, opens a working session.
  GraphqlClient fresh(service);
  ASSERT_EQ(fresh.error(kLogin, {{"email", "proof@example.test"}, {"password", "next secret"}}),
            "");
  EXPECT_EQ(fresh.error(kGetUser), "");
  GraphqlClient old_password(service);
  EXPECT_EQ(
      old_password.error(kLogin, {{"email", "proof@example.test"}, {"password", "correct horse"}}),
      "Wrong password");

  const auto mails = quorvia::testing::mails_to(service, "proof@example.test");
  ASSERT_EQ(mails.size(), mails_before + 1);
  const auto& notice = mails.back();
  EXPECT_EQ(notice.at("subject"), "Your Quorvia password was changed");
  const std::string body(notice.at("body").as_string());
  EXPECT_NE(body.find("/signup/forgot"), std::string::npos) << body;
  // The mail never carries the password.
  EXPECT_EQ(body.find("next secret"), std::string::npos) << body;
}

// An unconfirmed address is refused with a code the page reads to offer the mail again.
TEST(Accounts, AnUnconfirmedSignInSaysSoWithItsCode) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  client.run(kSignUp, {{"email", "early@example.test"}, {"password", "pw"}});
  const auto refused = client.run(kLogin, {{"email", "early@example.test"}, {"password", "pw"}});
  ASSERT_TRUE(refused.contains("errors")) << json::serialize(refused);
  const auto& error = refused.at("errors").as_array().at(0);
  EXPECT_EQ(error.at("message"), "Confirm your e-mail address first");
  EXPECT_EQ(error.at("extensions").at("code"), "EMAIL_UNCONFIRMED");
  // A wrong password says only that.
  EXPECT_EQ(client.error(kLogin, {{"email", "early@example.test"}, {"password", "no"}}),
            "Wrong password");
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
