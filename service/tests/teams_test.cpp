// Teams, members, invitations and removing an account, against the real service over loopback.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account_fixture.h"
#include "callers.h"
#include "graphql_client.h"
#include "service_process.h"
#include "socket_client.h"

namespace {

using quorvia::testing::Callers;
using quorvia::testing::GraphqlClient;
using quorvia::testing::mails_to;
using quorvia::testing::make_account;
using quorvia::testing::named;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
namespace json = boost::json;
namespace http = boost::beast::http;

// Login mutation: the password is nullable, so a caller can send an address alone. The tests here
// always send both, or run it through error to expect a failure.
constexpr std::string_view kLogin = R"(mutation Login($email: String!, $password: String) {
  login(email: $email, password: $password) { token user { id } } })";
// One field selection shared by all three team mutations. Every answer then carries `users` and
// `invited` id lists, which the tests search with ids and contains.
constexpr std::string_view kTeamData =
    "id logo url name storage ambientAnswers brainMention reportsAi users { id } "
    "invited { id email firstname lastname profileImg } createdAt";

// Every argument except team is optional. Sending only team still returns the whole team, so later
// tests use it to read the member and invitation lists.
std::string update_team_query() {
  return "mutation UpdateTeam($team: ID!, $logo: String, $url: String, $user: ID, $kick: ID, "
         "$name: String, $type: String, $ambientAnswers: Boolean, $brainMention: Boolean, "
         "$reportsAi: Boolean) { updateTeam(team: $team, logo: $logo, url: $url, user: $user, "
         "kick: $kick, name: $name, type: $type, ambientAnswers: $ambientAnswers, "
         "brainMention: $brainMention, reportsAi: $reportsAi) { " +
         std::string(kTeamData) + " } }";
}
// Invites by email address or by user id. The text argument becomes the personal message in the
// invitation mail.
std::string add_user_team_query() {
  return "mutation AddUserTeam($text: String, $email: String, $id: ID, $type: String) { "
         "addUserTeam(text: $text, email: $email, id: $id, type: $type) { " +
         std::string(kTeamData) + " } }";
}
// Both user and team are required: the team to act in and the person to take out of its users or
// invited list.
std::string remove_user_team_query() {
  return "mutation RemoveUserTeam($user: ID!, $team: ID!) { removeUserTeam(user: $user, team: "
         "$team) { " +
         std::string(kTeamData) + " } }";
}
// Read without a session by the sign-up page. The tests expect it to answer only for an invitation
// that has not been used yet.
constexpr std::string_view kGetUserBasic =
    "query GetUserBasic($id: ID!) { getUserBasic(id: $id) { id email } }";
// Completes an invited account. The token argument is the one mailed in the invitation link, and a
// successful answer sets session cookies on the calling client.
constexpr std::string_view kEdiUserBasic = R"(mutation EdiUserBasic($id: ID!, $firstname: String!,
  $lastname: String!, $email: String!, $password: String!, $profileImg: String,
  $token: String) { ediUserBasic(id: $id, firstname: $firstname, lastname: $lastname,
  email: $email, password: $password, profileImg: $profileImg, token: $token) {
  token user { id } } })";

// Returns the caller's current team id, or an empty string when getTeam answers null. This lets
// tests compare team ids directly without a null check.
std::string current_team(GraphqlClient& client) {
  const auto reply = client.run("{ getTeam { id } }");
  const auto& team = reply.at("data").at("getTeam");
  return team.is_null() ? std::string() : std::string(team.at("id").as_string());
}

// Collects the `id` string of each element of a JSON array. The boost::json accessors throw when
// the value is not an array or an element has no string id.
std::vector<std::string> ids(const json::value& list) {
  std::vector<std::string> out;
  for (const auto& item : list.as_array()) out.emplace_back(item.at("id").as_string());
  return out;
}

// Linear search. The lists compared here hold only a few ids.
bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Each team operation as anonymous, an outsider, a teammate, a member, and people invited into
// the team who have not answered, who joined, and who were removed.
TEST(Teams, AuthorisesEveryOperationByCaller) {
  // `--dev-mail` makes the service keep sent mail readable at /api/dev/outbox. The outbox test
  // shows that the path answers 404 without this flag.
  ServiceProcess service({"--dev-mail"});
  Callers callers(service);
  const std::string outsider_team = current_team(callers.outsider);
  // An address-only invitee into the owner's team. Their id is needed later as the target of a
  // removal.
  const auto& guest = callers.invitee("guest@example.test");
  ASSERT_FALSE(guest.id.empty());
  // Holds clients and ids for three invited people: one who has not answered, one who joined, and
  // one who was removed. Each of them is both a caller in the table and a target below.
  auto& invited = callers.invitation_states();

  // One expected error message per kind of caller, in the same order as the calls in the loop. An
  // empty string means the call must succeed.
  struct Case {
    std::string what;
    std::string query;
    json::object variables;
    std::string anonymous_error;
    std::string outsider_error;
    std::string teammate_error;
    std::string member_error;
    std::string pending_error;
    std::string accepted_error;
    std::string removed_error;
  };
  const std::string no_session = "No access token";
  const std::string refused = "Not authorised";
  const std::string no_member = "No such member";
  // The callers run each case in table order, so successful calls change state for later callers.
  // Rename succeeds for teammate, member and the accepted invitee, each setting the same name. The
  // removal case only ever yields no_member or refusal, so it removes nobody.
  const std::vector<Case> cases = {
      {"rename",
       update_team_query(),
       {{"team", callers.team}, {"name", "Renamed"}},
       no_session,
       refused,
       "",
       "",
       refused,
       "",
       refused},
      {"switch another person's team",
       update_team_query(),
       {{"team", callers.team}, {"user", callers.owner_id}},
       no_session,
       refused,
       refused,
       refused,
       refused,
       refused,
       refused},
      {"remove someone not on the list",
       remove_user_team_query(),
       {{"team", callers.team}, {"user", callers.outsider_id}},
       no_session,
       refused,
       no_member,
       no_member,
       refused,
       no_member,
       refused},
      {"leave another team",
       "mutation L($team: ID!) { leaveTeam(team: $team) { id } }",
       {{"team", outsider_team}},
       no_session,
       "This is your last Team. You cannot leave your last team.",
       refused,
       refused,
       refused,
       refused,
       refused},
  };
  // Seven calls per case. SCOPED_TRACE labels any failure with the case name, because the same
  // query appears in several rows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(callers.anonymous.error(c.query, c.variables), c.anonymous_error);
    EXPECT_EQ(callers.outsider.error(c.query, c.variables), c.outsider_error);
    EXPECT_EQ(callers.teammate.error(c.query, c.variables), c.teammate_error);
    EXPECT_EQ(callers.member.error(c.query, c.variables), c.member_error);
    EXPECT_EQ(invited.pending.error(c.query, c.variables), c.pending_error);
    EXPECT_EQ(invited.accepted.error(c.query, c.variables), c.accepted_error);
    EXPECT_EQ(invited.removed.error(c.query, c.variables), c.removed_error);
  }
  // Each of them as the one acted on: a member withdraws the invitation of someone who has not
  // answered (with or without an account), removes one who joined, and finds nobody to remove
  // in one already removed.
  const auto remove = [&](const std::string& id) {
    return callers.owner.error(remove_user_team_query(), {{"team", callers.team}, {"user", id}});
  };
  // The guest never had an account session. Withdrawing their invitation must still succeed.
  EXPECT_EQ(remove(guest.id), "");
  EXPECT_EQ(remove(invited.pending_id), "");
  EXPECT_EQ(remove(invited.accepted_id), "");
  // Someone already removed is no longer on either list, so removing them again reports no_member
  // rather than succeeding silently.
  EXPECT_EQ(remove(invited.removed_id), no_member);
  // An updateTeam call with only the team argument changes nothing and returns the team, which is
  // how the final lists are read.
  const auto people = callers.owner.run(update_team_query(), {{"team", callers.team}});
  const auto& team = people.at("data").at("updateTeam");
  // After the removals none of the four ids may remain, either as a user or as an invited entry.
  for (const auto& id : {guest.id, invited.pending_id, invited.accepted_id, invited.removed_id}) {
    EXPECT_FALSE(contains(ids(team.at("users")), id)) << id;
    EXPECT_FALSE(contains(ids(team.at("invited")), id)) << id;
  }
}

TEST(Teams, UpdateTeamEditsTheTeamAndSwitchesWithANewUserCookie) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  const std::string ada_id = make_account(service, ada, "ada@example.test");
  // make_account leaves the new account with a team that is already current.
  const std::string first = current_team(ada);
  // setTeam creates a second team but does not switch to it, as the next expectation checks.
  const std::string second(ada.run("mutation { setTeam(name: \"Second\") { id } }")
                               .at("data")
                               .at("setTeam")
                               .at("id")
                               .as_string());
  EXPECT_EQ(current_team(ada), first);

  // Switching: the team becomes current and the page-readable cookie names it.
  const auto switched = ada.run(update_team_query(), {{"team", second}, {"user", ada_id}});
  ASSERT_FALSE(switched.contains("errors")) << json::serialize(switched);
  EXPECT_EQ(switched.at("data").at("updateTeam").at("id"), json::value(second));
  // The `user` cookie, which the page can read, must mention the newly current team's id.
  EXPECT_NE(ada.cookies.at("user").find(second), std::string::npos) << ada.cookies.at("user");
  EXPECT_EQ(current_team(ada), second);

  // Editing name, logo and the assistant switches.
  const auto edited = ada.run(update_team_query(), {{"team", second},
                                                    {"name", "  Renamed "},
                                                    {"logo", "https://cdn.example.test/l.png"},
                                                    {"ambientAnswers", true},
                                                    {"reportsAi", true}});
  ASSERT_FALSE(edited.contains("errors")) << json::serialize(edited);
  const auto& team = edited.at("data").at("updateTeam");
  EXPECT_EQ(team.at("name"), "Renamed");
  EXPECT_EQ(team.at("logo"), "https://cdn.example.test/l.png");
  EXPECT_EQ(team.at("ambientAnswers"), true);
  EXPECT_EQ(team.at("brainMention"), false);
  EXPECT_EQ(team.at("reportsAi"), true);
  // A name that trims to nothing is rejected instead of being stored empty.
  EXPECT_EQ(ada.error(update_team_query(), {{"team", second}, {"name", " "}}),
            "A team needs a name");

  // Nobody switches another person's team; only members change a team.
  GraphqlClient bob(service);
  const std::string bob_id = make_account(service, bob, "bob@example.test", named("Bob"));
  struct Case {
    std::string what;
    GraphqlClient* client;
    json::object variables;
    std::string error;
  };
  // The last row uses an id that names no team and expects the same message as a real team the
  // caller may not touch. The answer therefore does not tell whether a team exists.
  const std::vector<Case> cases = {
      {"switch another user", &ada, {{"team", first}, {"user", bob_id}}, "Not authorised"},
      {"outsider switches", &bob, {{"team", first}, {"user", bob_id}}, "Not authorised"},
      {"outsider renames", &bob, {{"team", first}, {"name", "Mine"}}, "Not authorised"},
      {"outsider flags", &bob, {{"team", first}, {"brainMention", true}}, "Not authorised"},
      {"no such team",
       &ada,
       {{"team", "0123456789abcdef01234567"}, {"name", "X"}},
       "Not authorised"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.client->error(update_team_query(), c.variables), c.error);
  }
  // A fresh client has no cookies, so the service reports the missing token before any team check.
  GraphqlClient anonymous(service);
  EXPECT_EQ(anonymous.error(update_team_query(), {{"team", first}, {"name", "X"}}),
            "No access token");
}

// The origin list gives the service its own host names. Their first labels ("quorvia",
// "localhost") are then refused as team addresses.
TEST(Teams, TeamAddressesAreLowerCaseLabelsAndUnique) {
  // The service's own host names are not free for teams either.
  ServiceProcess service({"--dev-mail", "--origin", "http://quorvia.example.test:8080", "--origin",
                          "http://localhost:5173", "--origin", "http://127.0.0.1:5173"});
  GraphqlClient ada(service);
  make_account(service, ada, "ada@example.test");
  const std::string team = current_team(ada);
  GraphqlClient bob(service);
  make_account(service, bob, "bob@example.test", named("Bob"));
  const std::string bobs_team = current_team(bob);
  // Bob claims "bobs" first so that Ada's "BOBS" below collides with it once lower-cased.
  ASSERT_EQ(bob.error(update_team_query(), {{"team", bobs_team}, {"url", "bobs"}}), "");

  // The stored column is checked after every row, so a refused address must leave the previous
  // value in place.
  struct Case {
    std::string typed;
    std::string error;
    json::value stored;  // the url after the call
  };
  // Rows run in order and each expectation depends on the row before. For example, "acme team"
  // fails and stored stays "acme2", which the third row set. The 64-character row is one over the
  // limit of 63.
  const std::vector<Case> cases = {
      {"Acme-Team", "", "acme-team"},
      {" acme2 ", "", "acme2"},
      {"acme2", "", "acme2"},  // the team's own address again
      {"acme team", "A team address may only use the letters a to z, digits and \"-\"", "acme2"},
      {"acmé", "A team address may only use the letters a to z, digits and \"-\"", "acme2"},
      {"acme.example", "A team address may only use the letters a to z, digits and \"-\"", "acme2"},
      {"-acme", "A team address cannot start or end with \"-\"", "acme2"},
      {"acme-", "A team address cannot start or end with \"-\"", "acme2"},
      {std::string(64, 'a'), "A team address may have at most 63 characters", "acme2"},
      {"BOBS", "That team address is already taken", "acme2"},
      {"app", "That team address is already taken", "acme2"},
      {"quorvia", "That team address is already taken", "acme2"},
      {"LocalHost", "That team address is already taken", "acme2"},
      // Only a host's first label is a team's place; an IP address names no team.
      {"example", "", "example"},
      {"127", "", "127"},
      {"", "", nullptr},  // no address: the team lives at "app"
  };
  // Each attempt is followed by a fresh getTeam read. This proves the stored url, not just the
  // mutation's answer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ada.error(update_team_query(), {{"team", team}, {"url", c.typed}}), c.error);
    EXPECT_EQ(ada.run("{ getTeam { url } }").at("data").at("getTeam").at("url"), c.stored);
  }
}

// The invitation text is deliberately HTML. The outbox page must show it escaped rather than as
// markup.
TEST(Teams, OutboxPageShowsTheNewestMailFirstWithItsTextEscaped) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  make_account(service, ada, "ada@example.test");
  // An address with no account is invited, so the mail should link to sign-up, which the last
  // check looks for.
  ASSERT_EQ(ada.error(add_user_team_query(),
                      {{"email", "new@example.test"}, {"text", "<script>alert(1)</script>"}}),
            "");

  const auto page = service.request(http::verb::get, "/api/dev/outbox");
  EXPECT_EQ(page.result_int(), 200);
  EXPECT_EQ(page[http::field::content_type], "text/html; charset=utf-8");
  const std::string& html = page.body();
  // No raw tag may appear anywhere in the page, while the escaped form of the same text must be
  // present.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  const auto invitation = html.find("To new@example.test");
  const auto confirmation = html.find("To ada@example.test");
  ASSERT_NE(invitation, std::string::npos);
  ASSERT_NE(confirmation, std::string::npos);
  // Ada's mail went out when make_account set up her account, before the invitation. Newest-first
  // order therefore puts the invitation earlier in the page.
  EXPECT_LT(invitation, confirmation);
  EXPECT_NE(html.find("/signup/user/u/"), std::string::npos);

  // Started without `--dev-mail`, so the outbox path must not exist.
  ServiceProcess without_outbox;
  EXPECT_EQ(without_outbox.request(http::verb::get, "/api/dev/outbox").result_int(), 404);
}

TEST(Teams, InvitesByAddressAndTheInvitedPersonSignsUpFromTheMail) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  const std::string ada_id = make_account(service, ada, "ada@example.test");
  const std::string team = current_team(ada);

  // The address is validated before anything is stored or mailed.
  EXPECT_EQ(ada.error(add_user_team_query(), {{"email", "not-an-address"}}), "Email invalid");
  const auto invited =
      ada.run(add_user_team_query(), {{"email", " New@Example.test"}, {"text", "Welcome aboard!"}});
  ASSERT_FALSE(invited.contains("errors")) << json::serialize(invited);
  const auto& answer = invited.at("data").at("addUserTeam");
  // Invited people do not appear among users until they join, so the list still holds only Ada.
  EXPECT_EQ(ids(answer.at("users")), std::vector<std::string>{ada_id});
  std::string new_id;
  // The new person's id is only available from the invited list, matched by the normalised
  // address.
  for (const auto& person : answer.at("invited").as_array()) {
    if (person.at("email") == "new@example.test") new_id = person.at("id").as_string();
  }
  ASSERT_FALSE(new_id.empty());

  // The mail carries the personal message and the invitation's sign-up link.
  const auto mails = mails_to(service, "new@example.test");
  ASSERT_EQ(mails.size(), 1U);
  const std::string link(mails[0].at("link").as_string());
  const std::string page = "/signup/user/u/" + new_id + "?token=";
  ASSERT_NE(link.find(page), std::string::npos) << link;
  // The token is everything after "?token=". With a link ending in
  // "/signup/user/u/<id>?token=abc", it is "abc".
  const std::string invitation_token = link.substr(link.find(page) + page.size());
  const std::string body(mails[0].at("body").as_string());
  EXPECT_NE(body.find("Welcome aboard!"), std::string::npos) << body;
  EXPECT_NE(body.find(link), std::string::npos) << body;

  // The sign-up page reads the address without a session, then completes the account.
  GraphqlClient newcomer(service);
  const auto basic = newcomer.run(kGetUserBasic, {{"id", new_id}});
  EXPECT_EQ(basic.at("data").at("getUserBasic").at("email"), "new@example.test");
  // A valid completion, copied below with one field spoiled at a time, so each error is tied to
  // exactly one cause.
  const json::object completion{{"id", new_id},
                                {"firstname", "Nia"},
                                {"lastname", "New"},
                                {"email", "new@example.test"},
                                {"password", "new password"},
                                {"token", invitation_token}};
  // Knowing the id and the address is not enough: team members see both.
  for (const json::value& token : {json::value(nullptr), json::value("0123abcd")}) {
    json::object without_link = completion;
    without_link["token"] = token;
    EXPECT_EQ(newcomer.error(kEdiUserBasic, without_link),
              "Link expired or invalid. Ask for a new one.");
  }
  // The address must equal the invited one. Using another address would change which mailbox the
  // account belongs to.
  json::object wrong_address = completion;
  wrong_address["email"] = "other@example.test";
  EXPECT_EQ(newcomer.error(kEdiUserBasic, wrong_address),
            "The e-mail address does not match the invitation");
  json::object no_password = completion;
  no_password["password"] = "";
  EXPECT_EQ(newcomer.error(kEdiUserBasic, no_password), "Password cannot be empty");
  // Only the untouched completion succeeds. The failures above must not have used up the
  // invitation.
  const auto completed = newcomer.run(kEdiUserBasic, completion);
  ASSERT_FALSE(completed.contains("errors")) << json::serialize(completed);
  EXPECT_TRUE(completed.at("data").at("ediUserBasic").at("token").is_string());
  // Completion signs the newcomer in, setting both session tokens, the page cookie and the socket
  // token.
  for (const char* name : {"qv_access", "qv_refresh", "user", "ws-access-token"}) {
    EXPECT_TRUE(newcomer.cookies.contains(name)) << name;
  }
  // Signed in, active, and a member of the inviting team, which is now current.
  EXPECT_EQ(current_team(newcomer), team);
  EXPECT_NE(newcomer.cookies.at("user").find(team), std::string::npos);
  EXPECT_TRUE(contains(
      ids(ada.run("{ getTeam { users { id } } }").at("data").at("getTeam").at("users")), new_id));
  GraphqlClient again(service);
  // A separate client logs in with the chosen password. This proves the account is active and not
  // just the one session.
  EXPECT_EQ(again.error(kLogin, {{"email", "new@example.test"}, {"password", "new password"}}), "");

  // A completed account is never read or overwritten by id, nor is any account not invited.
  for (const std::string& id : {new_id, ada_id, std::string("0123456789abcdef01234567")}) {
    SCOPED_TRACE(id);
    GraphqlClient stranger(service);
    // The same message for all three, so reading by id reveals neither use nor existence.
    EXPECT_EQ(stranger.error(kGetUserBasic, {{"id", id}}),
              "This invitation was already used or does not exist");
    json::object takeover = completion;
    takeover["id"] = id;
    takeover["password"] = "taken over";
    // The invitation's own link says that it was used; on any other id it says nothing.
    EXPECT_EQ(stranger.error(kEdiUserBasic, takeover),
              id == new_id ? "This invitation was already used"
                           : "This invitation was already used or does not exist");
    // A refused completion must not sign the stranger in.
    EXPECT_TRUE(stranger.cookies.empty());
  }
  // Repeating the login shows the takeover attempts left the password unchanged.
  EXPECT_EQ(again.error(kLogin, {{"email", "new@example.test"}, {"password", "new password"}}), "");
}

// Every invitation mail has a link of its own: a second invitation leaves the first mail's link
// (and its message) working. Using either spends them all, and each then says so.
TEST(Teams, EveryInvitationLinkWorksUntilOneIsUsed) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  make_account(service, ada, "ada@example.test");
  // Two invitations to one address. Both must succeed and each sends its own mail.
  for (const char* text : {"First, with a personal note", "Second, a reminder"}) {
    ASSERT_EQ(ada.error(add_user_team_query(), {{"email", "twice@example.test"}, {"text", text}}),
              "");
  }
  const auto mails = mails_to(service, "twice@example.test");
  ASSERT_EQ(mails.size(), 2U);
  std::vector<std::string> tokens;
  std::string new_id;
  // Both links are taken to name the same invited user, so keeping the id from the last link is
  // enough.
  for (const auto& mail : mails) {
    const std::string link(mail.at("link").as_string());
    const auto user = link.find("/signup/user/u/");
    const auto token = link.find("?token=");
    ASSERT_NE(user, std::string::npos) << link;
    ASSERT_NE(token, std::string::npos) << link;
    // The id sits between the two markers: it starts 15 characters after "/signup/user/u/" begins
    // (that prefix's length) and ends where "?token=" starts. The token starts 7 characters later,
    // the length of "?token=".
    new_id = link.substr(user + 15, token - user - 15);
    tokens.push_back(link.substr(token + 7));
  }
  // Distinct tokens show the second invitation issued a new link rather than reusing the first.
  ASSERT_NE(tokens[0], tokens[1]);

  constexpr std::string_view kBasicWithToken = R"(query GetUserBasic($id: ID!, $token: String) {
    getUserBasic(id: $id, token: $token) { id email } })";
  GraphqlClient newcomer(service);
  // Before any use, each token alone is enough to read the invitation.
  for (const auto& token : tokens) {
    EXPECT_EQ(newcomer.error(kBasicWithToken, {{"id", new_id}, {"token", token}}), "");
  }
  // The first mail's link completes the account although a second mail came after it.
  const json::object completion{{"id", new_id},         {"firstname", "Tia"},
                                {"lastname", "Twice"},  {"email", "twice@example.test"},
                                {"password", "chosen"}, {"token", tokens[0]}};
  // Completing with the older token works even though a newer mail exists.
  ASSERT_EQ(newcomer.error(kEdiUserBasic, completion), "");

  struct Case {
    std::string what;
    json::value token;
    std::string error;
  };
  // After one use, both real tokens report use explicitly. Without a real token the answer stays
  // ambiguous, matching an id that never existed.
  const std::vector<Case> cases = {
      {"the used link", json::value(tokens[0]), "This invitation was already used"},
      {"the other mail's link", json::value(tokens[1]), "This invitation was already used"},
      // Without the mailed token nothing tells a used invitation from a made-up id.
      {"no token", nullptr, "This invitation was already used or does not exist"},
      {"a made-up token", json::value("0123abcd"),
       "This invitation was already used or does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GraphqlClient stranger(service);
    // run is used instead of error so the whole error object, including its extensions, can be
    // inspected.
    const auto read = stranger.run(kBasicWithToken, {{"id", new_id}, {"token", c.token}});
    ASSERT_TRUE(read.contains("errors")) << json::serialize(read);
    const auto& error = read.at("errors").as_array().at(0).as_object();
    EXPECT_EQ(error.at("message"), json::value(c.error));
    const bool used = c.error == "This invitation was already used";
    // Only the explicit "already used" answers carry the INVITATION_USED code. The ambiguous ones
    // must have no code or a different one.
    EXPECT_EQ(error.contains("extensions") &&
                  error.at("extensions").at("code") == json::value("INVITATION_USED"),
              used);
    json::object again = completion;
    again["token"] = c.token;
    again["password"] = "taken over";
    // Completing again fails with the same message as reading, even with a new password.
    EXPECT_EQ(stranger.error(kEdiUserBasic, again), c.error);
  }
  GraphqlClient signing_in(service);
  // The password chosen at the single successful completion still works.
  EXPECT_EQ(signing_in.error(kLogin, {{"email", "twice@example.test"}, {"password", "chosen"}}),
            "");
}

TEST(Teams, InvitesExistingAccountsAndRemovesMembers) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  const std::string ada_id = make_account(service, ada, "ada@example.test");
  const std::string team = current_team(ada);
  GraphqlClient bob(service);
  const std::string bob_id = make_account(service, bob, "bob@example.test", named("Bob"));
  const std::string bobs_team = current_team(bob);

  // Bob hears of the invitation on his team subscription.
  SocketClient socket(service.port());
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + bob.cookies.at("ws-access-token")}}}}));
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
  // Bob subscribes to his own team events under the id "team". The invitation event is expected on
  // it later.
  socket.send(json::serialize(json::object{
      {"id", "team"},
      {"type", "subscribe"},
      {"payload",
       {{"query",
         "subscription SubTeam($user: ID!) { subTeam(user: $user) { id invited { id } } }"},
        {"variables", {{"user", bob_id}}}}}}));
  // Another user's teams are refused when the subscription starts.
  socket.send(json::serialize(
      json::object{{"id", "spy"},
                   {"type", "subscribe"},
                   {"payload",
                    {{"query", "subscription SubTeam($user: ID!) { subTeam(user: $user) { id } }"},
                     {"variables", {{"user", ada_id}}}}}}));
  EXPECT_EQ(socket.receive(),
            json::parse(R"({"id":"spy","type":"error","payload":[{"message":"Not authorised"}]})"));
  // A pong shows the service has handled both subscribe frames. The next frame received can then
  // only be the event.
  socket.send(R"({"type":"ping"})");
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"pong"})"));

  // By id only someone the caller shares a team with; a stranger's id reveals nothing.
  EXPECT_EQ(ada.error(add_user_team_query(), {{"id", bob_id}}), "No such user");
  const auto invited = ada.run(add_user_team_query(), {{"email", "bob@example.test"}});
  ASSERT_FALSE(invited.contains("errors")) << json::serialize(invited);
  // Inviting by address reaches Bob's subscription, and the event names the inviting team.
  const auto event = socket.receive();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->at("payload").at("data").at("subTeam").at("id"), json::value(team));

  // An existing account is sent to the sign-in page, not to a sign-up.
  const auto mails = mails_to(service, "bob@example.test");
  const std::string link(mails.back().at("link").as_string());
  // Bob already has an account, so the mail points to sign-in instead of a sign-up page with a
  // token.
  EXPECT_TRUE(link.ends_with("/signin")) << link;
  // Inviting a current member's address is refused rather than creating a second entry.
  EXPECT_EQ(ada.error(add_user_team_query(), {{"email", "ada@example.test"}}),
            "This person is already a member of the team");

  // Bob sees the team among his teams and joins it by switching to it.
  EXPECT_TRUE(contains(ids(bob.run("{ getTeams { id } }").at("data").at("getTeams")), team));
  // An invited person cannot edit the team until joining.
  EXPECT_EQ(bob.error(update_team_query(), {{"team", team}, {"name", "Bob's now"}}),
            "Not authorised");
  // Switching to the team is how an invited account joins it. Bob then appears among Ada's users.
  EXPECT_EQ(bob.error(update_team_query(), {{"team", team}, {"user", bob_id}}), "");
  EXPECT_EQ(current_team(bob), team);
  EXPECT_TRUE(contains(
      ids(ada.run("{ getTeam { users { id } } }").at("data").at("getTeam").at("users")), bob_id));

  // Removing: members only, never oneself, only someone in the team.
  GraphqlClient carol(service);
  const std::string carol_id = make_account(service, carol, "carol@example.test", named("Carol"));
  // Carol has no membership, so she is refused before the target is looked at.
  EXPECT_EQ(carol.error(remove_user_team_query(), {{"user", bob_id}, {"team", team}}),
            "Not authorised");
  // Removing oneself is refused with a pointer to leaving instead.
  EXPECT_EQ(ada.error(remove_user_team_query(), {{"user", ada_id}, {"team", team}}),
            "You cannot remove yourself; leave the team instead");
  EXPECT_EQ(
      ada.error(remove_user_team_query(), {{"user", "0123456789abcdef01234567"}, {"team", team}}),
      "No such member");
  // Removal takes Bob off both lists, as the two checks below show.
  const auto removed = ada.run(remove_user_team_query(), {{"user", bob_id}, {"team", team}});
  ASSERT_FALSE(removed.contains("errors")) << json::serialize(removed);
  EXPECT_FALSE(contains(ids(removed.at("data").at("removeUserTeam").at("users")), bob_id));
  EXPECT_FALSE(contains(ids(removed.at("data").at("removeUserTeam").at("invited")), bob_id));
  // Bob's current team falls back to his own.
  EXPECT_EQ(current_team(bob), bobs_team);
  EXPECT_FALSE(contains(ids(bob.run("{ getTeams { id } }").at("data").at("getTeams")), team));

  // `updateTeam` with `kick` removes a member the same way.
  ASSERT_EQ(ada.error(add_user_team_query(), {{"email", "carol@example.test"}}), "");
  // The kick argument goes through the same self-removal check as removeUserTeam.
  EXPECT_EQ(ada.error(update_team_query(), {{"team", team}, {"kick", ada_id}}),
            "You cannot remove yourself; leave the team instead");
  // Carol was only invited, never joined. Kicking her withdraws the invitation from the invited
  // list.
  const auto kicked = ada.run(update_team_query(), {{"team", team}, {"kick", carol_id}});
  ASSERT_FALSE(kicked.contains("errors")) << json::serialize(kicked);
  EXPECT_FALSE(contains(ids(kicked.at("data").at("updateTeam").at("invited")), carol_id));
}

// Opens the socket as the page does: the bearer token from the "ws-access-token" cookie.
void open_socket_as(SocketClient& socket, GraphqlClient& client) {
  // connection_init must be the first frame, and the acknowledgement is awaited before the caller
  // sends any subscription.
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
}

// The owner invites the joiner to the team by address, and the joiner switches to it.
void join_team(GraphqlClient& owner, GraphqlClient& joiner, const std::string& joiner_id,
               const std::string& email, const std::string& team) {
  // ASSERT returns from this function only. Callers wrap it in ASSERT_NO_FATAL_FAILURE so the test
  // stops too.
  ASSERT_EQ(owner.error(add_user_team_query(), {{"email", email}}), "");
  // The joiner switches to the team with their own id, which turns the invitation into membership.
  ASSERT_EQ(joiner.error(update_team_query(), {{"team", team}, {"user", joiner_id}}), "");
}

// Subscribes the socket, as the client, to the client's own team events, with the author's
// private `logged` selected.
void subscribe_to_teams(SocketClient& socket, GraphqlClient& client, const std::string& user_id) {
  open_socket_as(socket, client);
  // The selection includes author.logged, which is visible only to the author, to show
  // per-subscriber resolution.
  socket.send(json::serialize(
      json::object{{"id", "team"},
                   {"type", "subscribe"},
                   {"payload",
                    {{"query",
                      "subscription SubTeam($user: ID!) { subTeam(user: $user) { id name "
                      "author { id logged } } }"},
                     {"variables", {{"user", user_id}}}}}}));
  // A ping answered means the subscription is in place.
  socket.send(R"({"type":"ping"})");
  // The pong arrives only after the subscribe frame has been handled, so later events cannot be
  // missed.
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"pong"})"));
}

TEST(Teams, EachSubscriberSeesTheTeamsAuthorAsThatSubscriberMay) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  const std::string ada_id = make_account(service, ada, "ada@example.test");
  const std::string team = current_team(ada);
  GraphqlClient bob(service);
  const std::string bob_id = make_account(service, bob, "bob@example.test", named("Bob"));
  ASSERT_NO_FATAL_FAILURE(join_team(ada, bob, bob_id, "bob@example.test", team));

  SocketClient ada_socket(service.port());
  subscribe_to_teams(ada_socket, ada, ada_id);
  SocketClient bob_socket(service.port());
  subscribe_to_teams(bob_socket, bob, bob_id);
  // One rename by Ada must produce exactly one event on each socket.
  ASSERT_EQ(ada.error(update_team_query(), {{"team", team}, {"name", "Analytical"}}), "");

  // One event, resolved once for both: the author's private field reaches the author only.
  const auto for_ada = ada_socket.receive();
  const auto for_bob = bob_socket.receive();
  ASSERT_TRUE(for_ada && for_bob);
  const auto& ada_view = for_ada->at("payload").at("data").at("subTeam");
  const auto& bob_view = for_bob->at("payload").at("data").at("subTeam");
  EXPECT_EQ(ada_view.at("name"), "Analytical");
  EXPECT_EQ(bob_view.at("name"), "Analytical");
  EXPECT_EQ(ada_view.at("author").at("id"), json::value(ada_id));
  EXPECT_EQ(bob_view.at("author").at("id"), json::value(ada_id));
  // Ada, as the author, gets a boolean for her own logged field. Bob gets null for the same field
  // on the same event.
  EXPECT_TRUE(ada_view.at("author").at("logged").is_bool()) << json::serialize(ada_view);
  EXPECT_TRUE(bob_view.at("author").at("logged").is_null()) << json::serialize(bob_view);
}

TEST(Teams, RemoveAccountDeletesTheCallerTheirMembershipsAndSessions) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  const std::string ada_id = make_account(service, ada, "ada@example.test");
  const std::string team = current_team(ada);
  ASSERT_EQ(ada.error(update_team_query(), {{"team", team}, {"url", "adas"}}), "");
  GraphqlClient bob(service);
  const std::string bob_id = make_account(service, bob, "bob@example.test", named("Bob"));
  ASSERT_EQ(ada.error(add_user_team_query(), {{"email", "bob@example.test"}}), "");
  ASSERT_EQ(bob.error(update_team_query(), {{"team", team}, {"user", bob_id}}), "");
  // Kept from before removeAccount so the session held then can be tried once the account is gone.
  const GraphqlClient bob_before = bob;

  GraphqlClient anonymous(service);
  // The session check comes first, so an anonymous caller never reaches the deletion.
  EXPECT_EQ(anonymous.error("mutation { removeAccount }"), "No access token");
  EXPECT_EQ(bob.run("mutation RemoveAccount { removeAccount }").at("data").at("removeAccount"),
            true);
  // A successful removal clears every cookie on the caller.
  EXPECT_TRUE(bob.cookies.empty());
  // The account, its sessions and its memberships are gone.
  GraphqlClient old_session = bob_before;
  // The old access token is rejected, and so is the refresh token below. Both sessions were ended
  // with the account.
  EXPECT_EQ(old_session.error("{ getUser { id } }"), "Token expired or invalid");
  EXPECT_EQ(old_session.error("mutation { refreshToken { token } }"), "Invalid refresh token");
  // The address no longer names an account.
  EXPECT_EQ(anonymous.error(kLogin, {{"email", "bob@example.test"}, {"password", "correct horse"}}),
            "No such user found");
  // Bob's membership in Ada's team went with his account, leaving Ada alone.
  EXPECT_EQ(ids(ada.run("{ getTeam { users { id } } }").at("data").at("getTeam").at("users")),
            std::vector<std::string>{ada_id});

  // The last member's removal takes the team along and frees its address.
  EXPECT_EQ(ada.error("mutation { removeAccount }"), "");
  GraphqlClient carol(service);
  make_account(service, carol, "carol@example.test", named("Carol"));
  // Carol can take "adas", which was refused as taken while Ada's team existed.
  EXPECT_EQ(carol.error(update_team_query(), {{"team", current_team(carol)}, {"url", "adas"}}), "");
  // The address can be used for a new account.
  GraphqlClient again(service);
  // A new account with Bob's old address can be made, so no trace of the address blocks sign-up.
  make_account(service, again, "bob@example.test", named("Bob"));
}

}  // namespace

// Subscribes `id` on the socket to profile changes in `team` with the given User selection.
void subscribe_to_profiles(SocketClient& socket, const std::string& id, const std::string& team,
                           const std::string& selection) {
  // Sends the subscribe frame without waiting for an answer. The caller pings afterwards to know
  // it has been handled.
  socket.send(json::serialize(json::object{
      {"id", id},
      {"type", "subscribe"},
      {"payload",
       {{"query", "subscription SubUser($team: ID!) { subUser(team: $team) " + selection + " }"},
        {"variables", {{"team", team}}}}}}));
}

TEST(Teams, OneProfileChangeReachesEachSubscriberWithTheirOwnSelectionAndView) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  const std::string ada_id = make_account(service, ada, "ada@example.test");
  const std::string team = current_team(ada);
  GraphqlClient bob(service);
  const std::string bob_id = make_account(service, bob, "bob@example.test", named("Bob"));
  GraphqlClient carol(service);
  const std::string carol_id = make_account(service, carol, "carol@example.test", named("Carol"));
  ASSERT_NO_FATAL_FAILURE(join_team(ada, bob, bob_id, "bob@example.test", team));
  ASSERT_NO_FATAL_FAILURE(join_team(ada, carol, carol_id, "carol@example.test", team));

  // Ada, Carol and one of Bob's subscriptions ask for the same selection. This shows that equal
  // selections still resolve per viewer.
  const std::string full = "{ id firstname logged }";
  SocketClient ada_socket(service.port());
  open_socket_as(ada_socket, ada);
  subscribe_to_profiles(ada_socket, "full", team, full);
  SocketClient bob_socket(service.port());
  open_socket_as(bob_socket, bob);
  // Bob has two subscriptions on one socket, told apart by their ids "brief" and "full".
  subscribe_to_profiles(bob_socket, "brief", team, "{ id firstname }");
  subscribe_to_profiles(bob_socket, "full", team, full);
  SocketClient carol_socket(service.port());
  open_socket_as(carol_socket, carol);
  subscribe_to_profiles(carol_socket, "full", team, full);
  // One ping per socket, after all its subscriptions, so the coming edit reaches every subscriber.
  for (SocketClient* socket : {&ada_socket, &bob_socket, &carol_socket}) {
    socket->send(R"({"type":"ping"})");
    EXPECT_EQ(socket->receive(), json::parse(R"({"type":"pong"})"));
  }

  // Ada edits only her first name. Every subscription in the team should receive one event.
  ASSERT_EQ(ada.error("mutation E($id: ID!) { ediUser(id: $id, firstname: \"Augusta\") { id } }",
                      {{"id", ada_id}}),
            "");
  // Records a failure for a missing message but returns a null value, so the reads after it do not
  // dereference an empty optional.
  const auto payload = [](const std::optional<json::value>& message) {
    EXPECT_TRUE(message);
    return message ? message->at("payload").at("data").at("subUser") : json::value();
  };
  // Ada sees her own private field; the others see her as others do, each with the selection
  // they asked for, even where two of them asked the same.
  const json::value ada_view = payload(ada_socket.receive());
  EXPECT_EQ(ada_view.at("firstname"), "Augusta");
  EXPECT_TRUE(ada_view.at("logged").is_bool()) << json::serialize(ada_view);
  std::map<std::string, json::value> bob_views;
  // Bob's two events can arrive in either order, so they are stored by subscription id rather than
  // by position.
  for (int i = 0; i < 2; ++i) {
    const auto message = bob_socket.receive();
    ASSERT_TRUE(message);
    bob_views[std::string(message->at("id").as_string())] = payload(message);
  }
  // The brief selection has no logged key at all, while the full one below holds it as null
  // because Bob is not the author.
  EXPECT_EQ(bob_views["brief"],
            json::parse(R"({"id": ")" + ada_id + R"(", "firstname": "Augusta"})"));
  const json::value others_view =
      json::parse(R"({"id": ")" + ada_id + R"(", "firstname": "Augusta", "logged": null})");
  EXPECT_EQ(bob_views["full"], others_view);
  // Carol sees exactly what Bob's full subscription saw.
  EXPECT_EQ(payload(carol_socket.receive()), others_view);
}
