// Who may reach whom: invited addresses, people who have not joined, removed members and the
// last team, probed from outside with two teams, an invitee and an anonymous caller.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <set>
#include <string>

#include "account_fixture.h"
#include "graphql_client.h"
#include "service_process.h"
#include "socket_client.h"

namespace {

using quorvia::testing::GraphqlClient;
using quorvia::testing::mailed_token;
using quorvia::testing::mails_to;
using quorvia::testing::make_account;
using quorvia::testing::named;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
namespace json = boost::json;

// Sign-up with optional project and inviter; the reply's role is read later to see whether an
// invitee's private fields leak.
constexpr std::string_view kSignUp = R"(mutation SetUserBasic($email: String,
  $password: String, $firstname: String, $lastname: String, $project: ID, $invited: ID) {
  setUserBasic(email: $email, password: $password, firstname: $firstname,
  lastname: $lastname, project: $project, invited: $invited) { token user { id role } } })";
// The optional project makes sign-in also take up that project's invitation, which the removal
// test uses.
constexpr std::string_view kLogin = R"(mutation Login($email: String!, $password: String,
  $project: ID) { login(email: $email, password: $password, project: $project) {
  user { id team { id } } } })";
constexpr std::string_view kVerify = R"(query VerifyAccount($email: String!, $token: String!) {
  verifyAccount(email: $email, token: $token) { user { id } } })";
// The token comes from a mailed recover or confirmation link; a valid one sets the password and
// proves the address.
constexpr std::string_view kUpdatePassword = R"(mutation UpdatePassword($email: String!,
  $password: String!, $token: String!) { updatePassword(email: $email, password: $password,
  token: $token) { user { id } } })";
// Completes an invitation for the invited user's id with the token from the invitation link.
constexpr std::string_view kCompleteInvitation = R"(mutation EdiUserBasic($id: ID!,
  $firstname: String!, $lastname: String!, $email: String!, $password: String!,
  $token: String) { ediUserBasic(id: $id, firstname: $firstname, lastname: $lastname,
  email: $email, password: $password, token: $token) { user { id } } })";
// Invites an address into the caller's current team.
constexpr std::string_view kInvite = R"(mutation AddUserTeam($email: String) {
  addUserTeam(email: $email) { id } })";
constexpr std::string_view kRemove = R"(mutation RemoveUserTeam($user: ID!, $team: ID!) {
  removeUserTeam(user: $user, team: $team) { id } })";
constexpr std::string_view kLeave =
    "mutation LeaveTeam($team: ID!) { leaveTeam(team: $team) { id } }";
// Sets the private profile fields that are expected to come back null for anyone who has not
// joined.
constexpr std::string_view kEditProfile = R"(mutation EdiUser($id: ID!, $role: String,
  $description: String, $rate: Int, $currency: String) { ediUser(id: $id, role: $role,
  description: $description, rate: $rate, currency: $currency) { id } })";
// Joined members and open invitations are listed separately, so a test can tell a membership from
// an invitation.
constexpr std::string_view kTeamPeople = "{ getTeam { id users { id } invited { id } } }";
constexpr std::string_view kUsers =
    "{ getUsers { id email firstname isAuth role description rate currency language } }";
// Each newusers entry is an object with an email; the removal test uses it to invite a member to a
// space.
constexpr std::string_view kSetProject = R"(mutation SetProject($name: String!,
  $newusers: [Employee]) { setProject(name: $name, newusers: $newusers) { id } })";
constexpr std::string_view kEditProject = R"(mutation EdiProject($id: ID!, $name: String) {
  ediProject(id: $id, name: $name) { id } })";
constexpr std::string_view kJoinProject =
    "mutation JoinProject($project: ID!) { joinProject(project: $project) { id } }";

// Records a non-fatal failure when the reply has errors, then reads data.<field>.id; a missing or
// null path throws, and gtest reports the throw as a failure of the test.
std::string data_id(const json::object& reply, std::string_view field) {
  EXPECT_FALSE(reply.contains("errors")) << json::serialize(reply);
  return std::string(reply.at("data").at(field).at("id").as_string());
}

// Duplicate ids collapse in the set; a reply whose list is not an array throws.
std::set<std::string> ids_of(const json::value& list) {
  std::set<std::string> ids;
  for (const auto& item : list.as_array()) ids.emplace(item.at("id").as_string());
  return ids;
}

// The link of the newest mail to `email`.
std::string newest_link(ServiceProcess& service, const std::string& email) {
  // Takes the last entry of the outbox list; an empty string stands for no mail or a link that is
  // not a string, so callers' find() checks fail instead of throwing.
  const auto mails = mails_to(service, email);
  if (mails.empty()) return {};
  const auto& link = mails.back().at("link");
  return link.is_string() ? std::string(link.as_string()) : std::string();
}

// Everything after the first "token=" (6 characters), so "...?token=abc" gives "abc", along with
// any parameters after it; no token gives an empty string.
std::string token_in(const std::string& link) {
  const auto at = link.find("token=");
  return at == std::string::npos ? std::string() : link.substr(at + 6);
}

// cookies.at throws if the client never signed in; ASSERT_EQ here only returns from this helper,
// so the calling test goes on after a failed handshake.
void open_socket(SocketClient& socket, const GraphqlClient& client) {
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  ASSERT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
}

void subscribe(SocketClient& socket, const std::string& id, const std::string& query,
               const json::object& variables = {}) {
  socket.send(
      json::serialize(json::object{{"id", id},
                                   {"type", "subscribe"},
                                   {"payload", {{"query", query}, {"variables", variables}}}}));
  // A pong comes after the subscription was taken in.
  socket.send(R"({"type":"ping"})");
  // The next message must be the pong; any event that arrives first fails this assertion.
  ASSERT_EQ(socket.receive(), json::parse(R"({"type":"pong"})"));
}

// An owner invites an address, then a stranger signs up with it before its owner answers.
TEST(Access, ASignUpOnAPendingAddressStoresNothingTheMailsOwnerDidNotChoose) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient owner(service);
  make_account(service, owner, "owner@example.test");
  ASSERT_EQ(owner.error(kInvite, {{"email", "victim@example.test"}}), "");
  const std::string invitation = newest_link(service, "victim@example.test");
  ASSERT_NE(invitation.find("/signup/user/u/"), std::string::npos) << invitation;
  // The user id sits between "/u/" and "?": ".../signup/user/u/42?token=t" gives "42"; with no '?'
  // the length wraps and substr takes the rest of the link.
  const std::string victim_id = invitation.substr(
      invitation.find("/u/") + 3, invitation.find('?') - invitation.find("/u/") - 3);

  // A stranger signs up with the invited address and a password of their own.
  GraphqlClient stranger(service);
  // The sign-up is answered without an error, whatever the address's state.
  const auto signed_up = stranger.run(
      kSignUp, {{"email", "victim@example.test"}, {"password", "stranger's password"}});
  EXPECT_FALSE(signed_up.contains("errors")) << json::serialize(signed_up);
  // Nothing private of the invitee is answered, and the invitation stays an invitation.
  if (const auto* user = signed_up.at("data").at("setUserBasic").at("user").if_object()) {
    EXPECT_TRUE(user->at("role").is_null()) << json::serialize(signed_up);
  }
  // The invitee must still be invited and not yet a member, so the stranger's sign-up completed no
  // membership.
  const auto team = owner.run(kTeamPeople).at("data").at("getTeam");
  EXPECT_FALSE(ids_of(team.at("users")).contains(victim_id)) << json::serialize(team);
  EXPECT_TRUE(ids_of(team.at("invited")).contains(victim_id)) << json::serialize(team);

  // Whatever the mails now hold, the stranger's password never signs in: the newest mail lets
  // its reader choose their own.
  const std::string mailed = newest_link(service, "victim@example.test");
  // The newest mail must be a recover link rather than a confirmation for the stranger.
  EXPECT_NE(mailed.find("/signup/recover?"), std::string::npos) << mailed;
  GraphqlClient curious(service);
  // Someone using the recover token only to verify, with its reply ignored, still must not make
  // the stranger's password valid.
  curious.run(kVerify, {{"email", "victim@example.test"}, {"token", token_in(mailed)}});
  EXPECT_NE(stranger.error(kLogin,
                           {{"email", "victim@example.test"}, {"password", "stranger's password"}}),
            "");

  // The victim's own invitation link still works, and only their password signs in.
  GraphqlClient victim(service);
  // The original invitation token, not the recover one, must still complete the invitation.
  const auto completed = victim.run(kCompleteInvitation, {{"id", victim_id},
                                                          {"firstname", "Vic"},
                                                          {"lastname", "Tim"},
                                                          {"email", "victim@example.test"},
                                                          {"password", "victim's password"},
                                                          {"token", token_in(invitation)}});
  ASSERT_FALSE(completed.contains("errors")) << json::serialize(completed);
  EXPECT_NE(stranger.error(kLogin,
                           {{"email", "victim@example.test"}, {"password", "stranger's password"}}),
            "");
  EXPECT_EQ(
      victim.error(kLogin, {{"email", "victim@example.test"}, {"password", "victim's password"}}),
      "");
  // Completing the invitation turns the invitation into a membership of the owner's team.
  EXPECT_TRUE(
      ids_of(owner.run(kTeamPeople).at("data").at("getTeam").at("users")).contains(victim_id));
}

TEST(Access, TheMailSentForAPendingAddressLetsItsReaderChooseThePassword) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient owner(service);
  make_account(service, owner, "owner@example.test");
  ASSERT_EQ(owner.error(kInvite, {{"email", "new@example.test"}}), "");
  GraphqlClient stranger(service);
  // A sign-up on an invited address reports no error, as in the previous test.
  ASSERT_EQ(stranger.error(kSignUp, {{"email", "new@example.test"}, {"password", "not theirs"}}),
            "");

  // The reader of the mail chooses a password; that proves the address and the invitation
  // becomes a membership.
  GraphqlClient reader(service);
  const std::string token = token_in(newest_link(service, "new@example.test"));
  const auto chosen = reader.run(
      kUpdatePassword,
      {{"email", "new@example.test"}, {"password", "chosen by the reader"}, {"token", token}});
  ASSERT_FALSE(chosen.contains("errors")) << json::serialize(chosen);
  // The id answered by updatePassword is the invited account's, so its presence among the users
  // shows the invitation became a membership.
  const std::string reader_id(
      chosen.at("data").at("updatePassword").at("user").at("id").as_string());
  EXPECT_TRUE(
      ids_of(owner.run(kTeamPeople).at("data").at("getTeam").at("users")).contains(reader_id));
  // The stranger's password never took effect, even after the reader chose one.
  EXPECT_NE(stranger.error(kLogin, {{"email", "new@example.test"}, {"password", "not theirs"}}),
            "");

  // An unconfirmed account is the same: a second sign-up chooses nothing and the first
  // sign-up's confirmation link dies with it.
  GraphqlClient first(service);
  ASSERT_EQ(first.error(kSignUp, {{"email", "half@example.test"}, {"password", "first one"}}), "");
  // The newest token link here is the first sign-up's confirmation.
  const std::string first_token = mailed_token(service, "half@example.test");
  GraphqlClient second(service);
  ASSERT_EQ(second.error(kSignUp, {{"email", "half@example.test"}, {"password", "second one"}}),
            "");
  // The second sign-up must void the first confirmation token.
  EXPECT_NE(first.error(kVerify, {{"email", "half@example.test"}, {"token", first_token}}), "");
  EXPECT_NE(second.error(kLogin, {{"email", "half@example.test"}, {"password", "second one"}}), "");
  // The newest mail's token lets its reader choose a password; afterwards neither sign-up's
  // password signs in.
  const auto owned =
      second.run(kUpdatePassword, {{"email", "half@example.test"},
                                   {"password", "the owner's"},
                                   {"token", token_in(newest_link(service, "half@example.test"))}});
  EXPECT_FALSE(owned.contains("errors")) << json::serialize(owned);
  EXPECT_NE(first.error(kLogin, {{"email", "half@example.test"}, {"password", "first one"}}), "");
}

// Bob's private fields are filled before the invitation, so the nulls checked later come from
// hiding and not from empty values.
TEST(Access, APersonWhoHasNotJoinedShowsOnlyPublicFieldsOverHttpAndTheSocket) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  make_account(service, ada, "ada@example.test");
  GraphqlClient bob(service);
  const std::string bob_id = make_account(service, bob, "bob@example.test", named("Bob"));
  ASSERT_EQ(bob.error(kEditProfile, {{"id", bob_id},
                                     {"role", "Treasurer"},
                                     {"description", "private notes"},
                                     {"rate", 90},
                                     {"currency", "EUR"}}),
            "");

  // Ada invites Bob's address; Bob never accepts.
  ASSERT_EQ(ada.error(kInvite, {{"email", "bob@example.test"}}), "");
  const auto users = ada.run(kUsers);
  ASSERT_FALSE(users.contains("errors")) << json::serialize(users);
  bool listed = false;
  for (const auto& user : users.at("data").at("getUsers").as_array()) {
    // Only Bob's entry is checked; the others are skipped.
    if (user.at("id") != json::value(bob_id)) continue;
    listed = true;
    EXPECT_EQ(user.at("email"), "bob@example.test");
    EXPECT_EQ(user.at("firstname"), "Bob");
    // Each private field must be null while Bob has not joined.
    for (const auto* field : {"role", "description", "rate", "currency", "language"}) {
      EXPECT_TRUE(user.at(field).is_null()) << field << ": " << json::serialize(user);
    }
  }
  // Without this check a missing Bob would pass the loop silently.
  EXPECT_TRUE(listed) << json::serialize(users);

  // Bob's later changes reach only the teams he joined: Ada's socket hears first of her own.
  SocketClient socket(service.port());
  open_socket(socket, ada);
  const std::string ada_team = data_id(ada.run("{ getTeam { id } }"), "getTeam");
  subscribe(socket, "users", "subscription SubUser($team: ID!) { subUser(team: $team) { id } }",
            {{"team", ada_team}});
  // Bob edits first, then Ada; if Bob's change were published to Ada's team it would arrive before
  // hers, so the first event being Ada's shows his produced none.
  ASSERT_EQ(bob.error(kEditProfile, {{"id", bob_id}, {"role", "Changed"}}), "");
  const std::string ada_id = data_id(ada.run("{ getUser { id } }"), "getUser");
  ASSERT_EQ(ada.error(kEditProfile, {{"id", ada_id}, {"role", "Lead"}}), "");
  const auto heard = socket.receive();
  // The socket must have delivered an event rather than falling silent.
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->at("payload").at("data").at("subUser").at("id"), json::value(ada_id))
      << json::serialize(*heard);
}

// A member joins the owner's team through a space, is removed, and must hear and regain nothing.
TEST(Access, ARemovedMemberHearsNothingMoreAndCannotComeBack) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient owner(service);
  make_account(service, owner, "owner@example.test");
  const std::string team = data_id(owner.run("{ getTeam { id } }"), "getTeam");
  // The member has a team of their own, and joins the owner's space "Alpha" from its invitation.
  GraphqlClient member(service);
  const std::string member_id = make_account(service, member, "member@example.test");
  // Creating "Alpha" with the member's address invites them to it; joining the space below makes
  // them a member of the owner's team.
  const std::string alpha = data_id(
      owner.run(kSetProject,
                {{"name", "Alpha"}, {"newusers", json::array{{{"email", "member@example.test"}}}}}),
      "setProject");
  ASSERT_EQ(member.error(kJoinProject, {{"project", alpha}}), "");
  ASSERT_TRUE(
      ids_of(owner.run(kTeamPeople).at("data").at("getTeam").at("users")).contains(member_id));
  SocketClient socket(service.port());
  open_socket(socket, member);
  // One subscription to spaces and one to the team's people, answered under separate ids.
  subscribe(socket, "spaces", "subscription SubProject { subProject { id name } }");
  subscribe(socket, "people", "subscription SubUser($team: ID!) { subUser(team: $team) { id } }",
            {{"team", team}});

  // The removal comes before the rename, so a removed member hearing the new name would show a
  // leak.
  ASSERT_EQ(owner.error(kRemove, {{"user", member_id}, {"team", team}}), "");
  ASSERT_EQ(owner.error(kEditProject, {{"id", alpha}, {"name", "Renamed after removal"}}), "");
  // The first event the member hears is of a space of their own, made after the rename; the
  // subscription to the team's people has ended with the refusal a new one would get.
  const std::string own = data_id(member.run(kSetProject, {{"name", "Own"}}), "setProject");
  bool people_ended = false;
  // Events may come in any order; the people subscription's error can arrive anywhere before the
  // marker.
  while (true) {
    const auto heard = socket.receive();
    ASSERT_TRUE(heard);
    if (heard->at("id") == "people") {
      ASSERT_EQ(heard->at("type"), "error") << json::serialize(*heard);
      // The error payload is an array of errors; the first must carry the same refusal a new
      // subscription would get.
      EXPECT_EQ(heard->at("payload").at(0).at("message"), "Not authorised");
      people_ended = true;
      continue;
    }
    const auto& project = heard->at("payload").at("data").at("subProject");
    // Events whose subProject is null are skipped.
    if (project.is_null()) continue;
    EXPECT_NE(project.at("name"), "Renamed after removal") << json::serialize(*heard);
    // The loop ends only at the member's own space; silence fails the assertion above.
    if (project.at("id") == json::value(own)) break;
  }
  EXPECT_TRUE(people_ended);

  // Neither joining the space nor signing in with it lets them back into the team.
  EXPECT_NE(member.error(kJoinProject, {{"project", alpha}}), "");
  GraphqlClient again(service);
  // The sign-in's reply is ignored; only the team lists below show whether it let the member back.
  again.run(kLogin,
            {{"email", "member@example.test"}, {"password", "correct horse"}, {"project", alpha}});
  const auto people = owner.run(kTeamPeople).at("data").at("getTeam");
  EXPECT_FALSE(ids_of(people.at("users")).contains(member_id)) << json::serialize(people);
  // The removed member must not come back as an invitation either.
  EXPECT_FALSE(ids_of(people.at("invited")).contains(member_id)) << json::serialize(people);
}

// Bob's only joined team is his own; an invitation he has not accepted does not count as a second
// one.
TEST(Access, TheLastJoinedTeamCannotBeLeftWhateverTheInvitations) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient ada(service);
  make_account(service, ada, "ada@example.test");
  GraphqlClient bob(service);
  make_account(service, bob, "bob@example.test", named("Bob"));
  const std::string bob_team = data_id(bob.run("{ getTeam { id } }"), "getTeam");
  // An invitation Bob has not accepted is no team of his.
  ASSERT_EQ(ada.error(kInvite, {{"email", "bob@example.test"}}), "");
  EXPECT_EQ(bob.error(kLeave, {{"team", bob_team}}),
            "This is your last Team. You cannot leave your last team.");
  // The refused leave leaves Bob in the same current team.
  EXPECT_EQ(data_id(bob.run("{ getTeam { id } }"), "getTeam"), bob_team);
}

}  // namespace
