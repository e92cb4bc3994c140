// Projects ("spaces") against the real service over loopback: the first space, the project
// form and its access rules, invitations by address and by link, joining, and live events.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <optional>
#include <set>

#include "account_fixture.h"
#include "callers.h"
#include "graphql_client.h"
#include "service_process.h"
#include "socket_client.h"

namespace {

using quorvia::testing::Callers;
using quorvia::testing::GraphqlClient;
using quorvia::testing::invited_to;
using quorvia::testing::mailed_token;
using quorvia::testing::mails_to;
using quorvia::testing::make_account;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
namespace json = boost::json;
namespace http = boost::beast::http;

// Passed as --origin in the invitation test; the link in the mail starts with it.
constexpr std::string_view kOrigin = "http://app.quorvia.test";

// The optional project makes a sign-in also join that project, as the joining test checks.
constexpr std::string_view kLogin = R"(mutation Login($email: String!, $password: String,
  $project: ID) { login(email: $email, password: $password, project: $project) {
  user { id team { id } } } })";
// The fields asked of each project by every project query and mutation below, so their replies can
// be compared the same way.
constexpr std::string_view kProjectData =
    "id name description isPersonal logo color letter position updated unread lastMessage "
    "createdAt users { id firstname lastname profileImg email isAuth }";

// Lists the caller's projects with every field of kProjectData.
std::string get_projects() { return "{ getProjects { " + std::string(kProjectData) + " } }"; }

// Creates a project and returns it with the same fields as the list.
std::string set_project() {
  return R"(mutation SetProject($name: String!, $users: [ID!], $newusers: [Employee],
    $color: String, $logo: String) { setProject(name: $name, users: $users, newusers: $newusers,
    color: $color, logo: $logo) { )" +
         std::string(kProjectData) + " } }";
}

// Edits a project. The users it is given are the whole new member set, so members left out of it
// are removed.
std::string edi_project() {
  return R"(mutation EdiProject($id: ID!, $name: String, $users: [ID], $newusers: [Employee],
    $logo: String) { ediProject(id: $id, name: $name, users: $users, newusers: $newusers,
    logo: $logo) { )" +
         std::string(kProjectData) + " } }";
}

// Leaves a space; when the last member leaves, the space is deleted.
constexpr std::string_view kDelProject =
    "mutation DelProject($project: ID!) { delProject(project: $project) { id } }";
constexpr std::string_view kJoinProject =
    "mutation JoinProject($project: ID!) { joinProject(project: $project) { id users { id } } }";
// Sets where the project sits in the caller's own list; the position is a float.
constexpr std::string_view kPosition = R"(mutation UpdateSpacePosition($project: ID!,
  $position: Float!) { updateSpacePosition(project: $project, position: $position) })";

// EXPECT rather than ASSERT: a reply with errors is reported, and the at("data") lookup that
// follows then throws, which ends the test.
json::array projects_of(GraphqlClient& client) {
  const auto reply = client.run(get_projects());
  EXPECT_FALSE(reply.contains("errors")) << json::serialize(reply);
  return reply.at("data").at("getProjects").as_array();
}

// A copy, so that it may outlive the list it came from.
std::optional<json::value> find_by_id(const json::array& list, const std::string& id) {
  for (const auto& item : list) {
    // Compares JSON values, so an id stored as a string matches the string given.
    if (item.at("id") == json::value(id)) return item;
  }
  return std::nullopt;
}

// A set, so member lists compare regardless of their order.
std::set<std::string> member_ids(const json::value& project) {
  std::set<std::string> ids;
  for (const auto& user : project.at("users").as_array()) {
    ids.emplace(user.at("id").as_string());
  }
  return ids;
}

// Reports a reply with errors, then reads data.<field>.id, as returned by setProject.
std::string id_of(const json::object& reply, std::string_view field) {
  EXPECT_FALSE(reply.contains("errors")) << json::serialize(reply);
  return std::string(reply.at("data").at(field).at("id").as_string());
}

// The id of the session's current team, to check which team a caller is in.
std::string team_of(GraphqlClient& client) {
  return std::string(
      client.run("{ getTeam { id } }").at("data").at("getTeam").at("id").as_string());
}

TEST(Projects, SignUpMakesThePersonalFirstSpace) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient client(service);
  // Signing up alone must leave the new account with exactly one project.
  const std::string id = make_account(service, client, "first@example.test");
  const auto projects = projects_of(client);
  ASSERT_EQ(projects.size(), 1U) << json::serialize(projects);
  const auto& personal = projects[0];
  EXPECT_EQ(personal.at("isPersonal"), true);
  EXPECT_EQ(personal.at("name"), "Personal");
  // The letter follows the first letter of the name: Personal gives P.
  EXPECT_EQ(personal.at("letter"), "P");
  EXPECT_EQ(member_ids(personal), std::set<std::string>{id});
  // The caller's own entry in the users list is marked isAuth.
  EXPECT_EQ(personal.at("users").at(0).at("isAuth"), true);
  // A palette colour.
  const std::set<std::string> palette = {"#FB8C72", "#34D7F8", "#D867C7", "#FBD067",
                                         "#47A1ED", "#4ED297", "#D5E1E4"};
  EXPECT_TRUE(palette.contains(std::string(personal.at("color").as_string())));
  // Asking again makes no second one.
  EXPECT_EQ(projects_of(client).size(), 1U);
}

// Each operation as anonymous, an outsider, a teammate outside the project, and a member.
TEST(Projects, AuthorisesEveryOperationByCaller) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  GraphqlClient anonymous(service);
  // The owner's personal space, found in the owner's list; an empty id stops the test at the next
  // line.
  const std::string owner_personal = [&] {
    for (const auto& project : projects_of(team.owner)) {
      if (project.at("isPersonal") == true) return std::string(project.at("id").as_string());
    }
    return std::string();
  }();
  ASSERT_FALSE(owner_personal.empty());
  // Callers at each state of an invitation to the team: pending, accepted and removed.
  auto& invited = team.invitation_states();
  // Each of them as the one added to a space: only who joined the team can be.
  const auto add_to_alpha = [&](const std::string& id) {
    return team.owner.error(
        edi_project(),
        {{"id", team.alpha}, {"users", json::array{team.owner_id, team.member_id, id}}});
  };
  EXPECT_EQ(add_to_alpha(invited.pending_id), "Only members of this team can be added to a space");
  EXPECT_EQ(add_to_alpha(invited.removed_id), "Only members of this team can be added to a space");
  EXPECT_EQ(add_to_alpha(invited.accepted_id), "");
  // Sets Alpha back to the owner and the member, which the cases below and the final checks start
  // from.
  EXPECT_EQ(
      team.owner.error(edi_project(),
                       {{"id", team.alpha}, {"users", json::array{team.owner_id, team.member_id}}}),
      "");

  // One row per operation: the error each caller must get, an empty string meaning success.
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
  const std::string not_found = "Space not found";
  // Run in this order on shared state: the member's rename changes Alpha's name for every later
  // case, and the joins of the last case change Beta.
  const std::vector<Case> cases = {
      {"list", get_projects(), {}, no_session, "", "", "", "", "", ""},
      {"create", set_project(), {{"name", "Gamma"}}, no_session, "", "", "", "", "", ""},
      {"create without a name",
       set_project(),
       {{"name", "  "}},
       no_session,
       "Enter a valid name",
       "Enter a valid name",
       "Enter a valid name",
       "Enter a valid name",
       "Enter a valid name",
       "Enter a valid name"},
      {"rename",
       edi_project(),
       {{"id", team.alpha}, {"name", "Alpha 2"}},
       no_session,
       not_found,
       not_found,
       "",
       not_found,
       not_found,
       not_found},
      {"rename to nothing",
       edi_project(),
       {{"id", team.alpha}, {"name", ""}},
       no_session,
       not_found,
       not_found,
       "Enter a valid name",
       not_found,
       not_found,
       not_found},
      {"add a stranger",
       edi_project(),
       {{"id", team.alpha}, {"users", json::array{team.owner_id, team.outsider_id}}},
       no_session,
       not_found,
       not_found,
       "Only members of this team can be added to a space",
       not_found,
       not_found,
       not_found},
      {"remove everyone",
       edi_project(),
       {{"id", team.alpha}, {"users", json::array{}}},
       no_session,
       not_found,
       not_found,
       "A space needs at least one member",
       not_found,
       not_found,
       not_found},
      {"edit another's personal space",
       edi_project(),
       {{"id", owner_personal}, {"name", "X"}},
       no_session,
       not_found,
       not_found,
       not_found,
       not_found,
       not_found,
       not_found},
      {"reorder",
       std::string(kPosition),
       {{"project", team.alpha}, {"position", 150.5}},
       no_session,
       not_found,
       not_found,
       "",
       not_found,
       not_found,
       not_found},
      {"leave another's personal space",
       std::string(kDelProject),
       {{"project", owner_personal}},
       no_session,
       not_found,
       not_found,
       not_found,
       not_found,
       not_found,
       not_found},
      {"join another's personal space",
       std::string(kJoinProject),
       {{"project", owner_personal}},
       no_session,
       not_found,
       not_found,
       not_found,
       not_found,
       not_found,
       not_found},
      // Last: it changes who is in Beta. Joining a space of the team needs the team, or its
      // invitation, which joining then accepts.
      {"join a shared space of the team",
       std::string(kJoinProject),
       {{"project", team.beta}},
       no_session,
       not_found,
       "",
       "",
       "",
       "",
       not_found},
  };
  // Each case runs for all seven callers in the same order, so a change made by an earlier caller
  // is what later callers see.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(anonymous.error(c.query, c.variables), c.anonymous_error);
    EXPECT_EQ(team.outsider.error(c.query, c.variables), c.outsider_error);
    EXPECT_EQ(team.teammate.error(c.query, c.variables), c.teammate_error);
    EXPECT_EQ(team.member.error(c.query, c.variables), c.member_error);
    EXPECT_EQ(invited.pending.error(c.query, c.variables), c.pending_error);
    EXPECT_EQ(invited.accepted.error(c.query, c.variables), c.accepted_error);
    EXPECT_EQ(invited.removed.error(c.query, c.variables), c.removed_error);
  }
  // The owner may not leave their own personal space, unlike any other space.
  EXPECT_EQ(team.owner.error(std::string(kDelProject), {{"project", owner_personal}}),
            "Your personal space cannot be left");
  // Only members list the project; the member's rename reached the owner.
  EXPECT_EQ(find_by_id(projects_of(team.outsider), team.alpha), std::nullopt);
  EXPECT_EQ(find_by_id(projects_of(team.teammate), team.alpha), std::nullopt);
  // Alpha as its owner sees it after all the cases: the member's rename and the member set
  // restored above.
  const auto alpha = find_by_id(projects_of(team.owner), team.alpha);
  ASSERT_NE(alpha, std::nullopt);
  EXPECT_EQ(alpha->at("name"), "Alpha 2");
  // The letter follows the renamed name.
  EXPECT_EQ(alpha->at("letter"), "A");
  // The refused edits of the cases left Alpha's member set as it was.
  EXPECT_EQ(member_ids(*alpha), (std::set<std::string>{team.owner_id, team.member_id}));
}

TEST(Projects, MembersEditTheMemberSetAndLeave) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // The whole chosen set: the teammate comes in, the member goes out.
  const auto edited =
      team.owner.run(edi_project(), {{"id", team.alpha},
                                     {"users", json::array{team.owner_id, team.teammate_id}},
                                     {"logo", "data:image/png;base64,AAAA"}});
  ASSERT_FALSE(edited.contains("errors")) << json::serialize(edited);
  const auto& project = edited.at("data").at("ediProject");
  EXPECT_EQ(member_ids(project), (std::set<std::string>{team.owner_id, team.teammate_id}));
  EXPECT_EQ(project.at("logo"), "data:image/png;base64,AAAA");
  // The removed member no longer lists Alpha and gets the not-found answer when editing it.
  EXPECT_EQ(find_by_id(projects_of(team.member), team.alpha), std::nullopt);
  EXPECT_EQ(team.member.error(edi_project(), {{"id", team.alpha}, {"name", "Mine"}}),
            "Space not found");
  EXPECT_NE(find_by_id(projects_of(team.teammate), team.alpha), std::nullopt);
  // The people of a project, as its member lists and filters read them.
  constexpr std::string_view kMembers =
      "query GetUsers($project: ID) { getUsers(project: $project) { id } }";
  const auto people = team.owner.run(kMembers, {{"project", team.alpha}});
  ASSERT_FALSE(people.contains("errors")) << json::serialize(people);
  std::set<std::string> people_ids;
  for (const auto& person : people.at("data").at("getUsers").as_array()) {
    people_ids.emplace(person.at("id").as_string());
  }
  EXPECT_EQ(people_ids, (std::set<std::string>{team.owner_id, team.teammate_id}));
  EXPECT_EQ(team.member.error(kMembers, {{"project", team.alpha}}), "Space not found");
  // A logo that is not a PNG or JPEG image is refused.
  EXPECT_EQ(team.owner.error(edi_project(), {{"id", team.alpha}, {"logo", "javascript:x"}}),
            "The logo must be a PNG or JPEG image");
  // Null clears the logo.
  EXPECT_EQ(team.owner.run(edi_project(), {{"id", team.alpha}, {"logo", nullptr}})
                .at("data")
                .at("ediProject")
                .at("logo"),
            "");

  // "Leave Space": the creator leaves and the project stays with the others.
  EXPECT_EQ(team.owner.error(std::string(kDelProject), {{"project", team.alpha}}), "");
  EXPECT_EQ(find_by_id(projects_of(team.owner), team.alpha), std::nullopt);
  // The teammate still lists Alpha, now as its only member.
  const auto left = find_by_id(projects_of(team.teammate), team.alpha);
  ASSERT_NE(left, std::nullopt);
  EXPECT_EQ(member_ids(*left), std::set<std::string>{team.teammate_id});
  // The last member to leave deletes it.
  EXPECT_EQ(team.teammate.error(std::string(kDelProject), {{"project", team.alpha}}), "");
  // Asked without a session; the not-found answer shows the space is gone once its last member
  // left.
  GraphqlClient anonymous(service);
  EXPECT_EQ(anonymous.error("query B($id: ID!) { getProjectBasic(id: $id) { id } }",
                            {{"id", team.alpha}}),
            "Space not found");
}

TEST(Projects, InvitingANewAddressMakesAnInvitedAccountAndMailsTheLink) {
  ServiceProcess service({"--dev-mail", "--origin", std::string(kOrigin)});
  GraphqlClient owner(service);
  const std::string owner_id = make_account(service, owner, "inviter@example.test");
  // The address is given with spaces and capitals; the users list shows it trimmed and in lower
  // case.
  const auto created =
      owner.run(set_project(), {{"name", "Launch"},
                                {"color", "#47A1ED"},
                                {"newusers", json::array{{{"email", " Guest@Example.test "}}}}});
  ASSERT_FALSE(created.contains("errors")) << json::serialize(created);
  const auto& project = created.at("data").at("setProject");
  const std::string project_id(project.at("id").as_string());
  EXPECT_EQ(project.at("color"), "#47A1ED");
  EXPECT_EQ(project.at("isPersonal"), false);

  // The invited address is a pending member.
  const json::value* guest = nullptr;
  for (const auto& user : project.at("users").as_array()) {
    // Remembers the entry for the invited address; the pointer stays valid while project is alive.
    if (user.at("email") == "guest@example.test") guest = &user;
  }
  ASSERT_NE(guest, nullptr) << json::serialize(project);
  EXPECT_EQ(guest->at("isAuth"), false);
  // ... with an invited account and a team invitation.
  GraphqlClient anonymous(service);
  // The invited address is known to the service before anyone registered with it.
  EXPECT_EQ(anonymous
                .run("query C($email: String!) { checkEmail(email: $email) }",
                     {{"email", "guest@example.test"}})
                .at("data")
                .at("checkEmail"),
            "Pending Registration");
  // The owner's team lists the address among its invitations.
  const auto team = owner.run("{ getTeam { invited { id email } } }");
  bool in_team = false;
  for (const auto& person : team.at("data").at("getTeam").at("invited").as_array()) {
    in_team = in_team || person.at("email") == "guest@example.test";
  }
  EXPECT_TRUE(in_team) << json::serialize(team);

  // The mail carries the invitation link: origin + /signup/invite/ + project + / + inviter.
  const auto mails = mails_to(service, "guest@example.test");
  ASSERT_EQ(mails.size(), 1U);
  // Traced: the origin, then /signup/invite/, then the project id, then / and the inviter's id.
  const std::string link = std::string(kOrigin) + "/signup/invite/" + project_id + "/" + owner_id;
  EXPECT_EQ(mails[0].at("link"), json::value(link));
  EXPECT_NE(std::string(mails[0].at("body").as_string()).find(link), std::string::npos);
  EXPECT_NE(std::string(mails[0].at("body").as_string()).find("Launch"), std::string::npos);

  // An address that does not parse is refused, and the project is not made.
  EXPECT_EQ(owner.error(set_project(), {{"name", "Bad"},
                                        {"newusers", json::array{{{"email", "not-an-address"}}}}}),
            "Email invalid");

  // The invitation page reads the name without a session, and nothing else.
  const auto basic = anonymous.run(
      "query B($id: ID!) { getProjectBasic(id: $id) { id name logo color isPersonal users { id } "
      "} }",
      {{"id", project_id}});
  ASSERT_FALSE(basic.contains("errors")) << json::serialize(basic);
  EXPECT_EQ(basic.at("data").at("getProjectBasic"),
            json::parse(R"({"id":")" + project_id +
                        R"(","name":"Launch","logo":null,"color":null,"isPersonal":null,)"
                        R"("users":null})"));
  EXPECT_EQ(anonymous.error("{ getProjectBasic(id: \"000000000000000000000000\") { id } }"),
            "Space not found");

  // The invited person registers from the link and is a joined member of the project and
  // its team, which becomes their current team.
  GraphqlClient invited(service);
  // Registers the invited address from the link that names this project and the owner.
  const std::string guest_id =
      make_account(service, invited, "guest@example.test", invited_to(project_id, owner_id));
  const auto joined = find_by_id(projects_of(invited), project_id);
  ASSERT_NE(joined, std::nullopt);
  // Only the new member's own entry is checked for isAuth.
  for (const auto& user : joined->at("users").as_array()) {
    if (user.at("id") == json::value(guest_id)) {
      EXPECT_EQ(user.at("isAuth"), true);
    }
  }
  EXPECT_EQ(team_of(invited), team_of(owner));
  // With a personal space in that team too.
  bool personal = false;
  // Joining by invitation also leaves the new member a personal space in that team.
  for (const auto& project_entry : projects_of(invited)) {
    personal = personal || project_entry.at("isPersonal") == true;
  }
  EXPECT_TRUE(personal);
}

TEST(Projects, SignUpFromACopiedLinkJoinsAndAForgedOneDoesNot) {
  ServiceProcess service({"--dev-mail"});
  GraphqlClient owner(service);
  const std::string owner_id = make_account(service, owner, "host@example.test");
  // A shared space whose link the owner could copy: project id and owner id.
  const std::string project = id_of(owner.run(set_project(), {{"name", "Open"}}), "setProject");

  // Until the address is confirmed, whoever signed up shows nowhere in the owner's team: the
  // address is not proven yet. Confirming it joins the space and its team.
  GraphqlClient newcomer(service);
  // Signs up with the project and inviter from the link, but the address is not yet confirmed.
  const auto signed_up = newcomer.run(
      R"(mutation S($email: String, $password: String, $project: ID, $invited: ID) {
        setUserBasic(email: $email, password: $password, project: $project, invited: $invited) {
        user { id } } })",
      {{"email", "newcomer@example.test"},
       {"password", "correct horse"},
       {"project", project},
       {"invited", owner_id}});
  const std::string newcomer_id(
      signed_up.at("data").at("setUserBasic").at("user").at("id").as_string());
  const auto open_space = find_by_id(projects_of(owner), project);
  ASSERT_NE(open_space, std::nullopt);
  // Before confirming, the space still has only its owner.
  EXPECT_EQ(member_ids(*open_space), std::set<std::string>{owner_id});
  const auto people = owner.run("{ getTeam { users { id } invited { id } } }");
  // The newcomer's id appears nowhere in the serialized team listing, neither among users nor
  // among invitations.
  EXPECT_EQ(json::serialize(people).find(newcomer_id), std::string::npos)
      << json::serialize(people);
  // The token comes from the dev mail sent to the address; confirming it is what joins the space.
  const auto verified = newcomer.run(
      R"(query V($email: String!, $token: String!) { verifyAccount(email: $email, token: $token) {
        user { id } } })",
      {{"email", "newcomer@example.test"},
       {"token", mailed_token(service, "newcomer@example.test")}});
  ASSERT_FALSE(verified.contains("errors")) << json::serialize(verified);
  EXPECT_NE(find_by_id(projects_of(newcomer), project), std::nullopt);
  EXPECT_EQ(team_of(newcomer), team_of(owner));

  // A link naming someone who is not a member of the project opens nothing; the account is
  // made all the same.
  GraphqlClient stranger(service);
  // An account that is not a member of the project.
  const std::string stranger_id = make_account(service, stranger, "stranger@example.test");
  GraphqlClient forger(service);
  // The link names the project with the stranger as inviter; since the stranger is no member,
  // joining is refused.
  make_account(service, forger, "forger@example.test", invited_to(project, stranger_id));
  EXPECT_EQ(find_by_id(projects_of(forger), project), std::nullopt);
  // The forger's team is a different one from the owner's.
  EXPECT_NE(team_of(forger), team_of(owner));
}

TEST(Projects, JoiningOnceOrTwiceAndOnSignIn) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // A teammate joins a project of their team; joining again changes nothing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const auto reply = team.teammate.run(kJoinProject, {{"project", team.alpha}});
    ASSERT_FALSE(reply.contains("errors")) << json::serialize(reply);
    EXPECT_EQ(member_ids(reply.at("data").at("joinProject")),
              (std::set<std::string>{team.owner_id, team.member_id, team.teammate_id}));
  }
  // Someone outside the team without an invitation cannot.
  EXPECT_EQ(team.outsider.error(kJoinProject, {{"project", team.alpha}}), "Space not found");
  EXPECT_EQ(team.outsider.error(kJoinProject, {{"project", "000000000000000000000000"}}),
            "Space not found");

  // Invited by address, the outsider joins by signing in from the invitation page, and the
  // session opens in the project's team.
  ASSERT_EQ(team.owner.error(edi_project(),
                             {{"id", team.alpha},
                              {"newusers", json::array{{{"email", "outsider@example.test"}}}}}),
            "");
  EXPECT_EQ(find_by_id(projects_of(team.outsider), team.alpha), std::nullopt);
  // A new session, as the invitation page opens one.
  GraphqlClient page(service);
  const auto signed_in = page.run(
      kLogin,
      {{"email", "outsider@example.test"}, {"password", "correct horse"}, {"project", team.alpha}});
  ASSERT_FALSE(signed_in.contains("errors")) << json::serialize(signed_in);
  // The login reply's team is the owner's team, which the project belongs to.
  EXPECT_EQ(signed_in.at("data").at("login").at("user").at("team").at("id"),
            json::value(team_of(team.owner)));
  // Signing in with the project added the outsider to it.
  const auto joined = find_by_id(projects_of(page), team.alpha);
  ASSERT_NE(joined, std::nullopt);
  EXPECT_TRUE(member_ids(*joined).contains(team.outsider_id));
  // A sign-in naming a project one may not join still signs in.
  GraphqlClient other(service);
  // The refused join does not turn into a sign-in error.
  EXPECT_EQ(other.error(kLogin, {{"email", "member@example.test"},
                                 {"password", "correct horse"},
                                 {"project", "000000000000000000000000"}}),
            "");
}

TEST(Projects, ReorderingIsEachMembersOwn) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // The names of the caller's projects in the order the list returns them.
  const auto order = [](GraphqlClient& client) {
    std::vector<std::string> names;
    for (const auto& project : projects_of(client)) {
      names.emplace_back(project.at("name").as_string());
    }
    return names;
  };
  // Unplaced: the personal project first, then the newest.
  EXPECT_EQ(order(team.owner), (std::vector<std::string>{"Personal", "Beta", "Alpha"}));
  // Alpha at 100 and Beta at 250.5: placed projects sort by ascending position, and the unplaced
  // Personal goes after them.
  ASSERT_EQ(team.owner.error(std::string(kPosition), {{"project", team.alpha}, {"position", 100}}),
            "");
  ASSERT_EQ(team.owner.error(std::string(kPosition), {{"project", team.beta}, {"position", 250.5}}),
            "");
  EXPECT_EQ(order(team.owner), (std::vector<std::string>{"Alpha", "Beta", "Personal"}));
  // The position reads back as the float it was set to.
  EXPECT_EQ(find_by_id(projects_of(team.owner), team.beta)->at("position"), 250.5);
  // The member's own list keeps its order.
  EXPECT_TRUE(find_by_id(projects_of(team.member), team.alpha)->at("position").is_null());
  // The front of the list is a place too: a project dragged before one at 100 stays first.
  ASSERT_EQ(team.owner.error(std::string(kPosition), {{"project", team.beta}, {"position", 0}}),
            "");
  EXPECT_EQ(order(team.owner), (std::vector<std::string>{"Beta", "Alpha", "Personal"}));
}

// Opens a socket the way the page does and subscribes to subProject under `id`.
void subscribe_projects(SocketClient& socket, const GraphqlClient& client, const std::string& id) {
  // The HTTP session's ws-access-token cookie is sent as the bearer token when the socket
  // connects.
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  // The server accepts the connection before any subscription is sent.
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
  socket.send(json::serialize(json::object{
      {"id", id},
      {"type", "subscribe"},
      {"payload",
       {{"query", "subscription SubProject { subProject { id name users { id } } }"}}}}));
  // A pong comes after the subscription was taken in.
  socket.send(R"({"type":"ping"})");
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"pong"})"));
}

TEST(Projects, SubProjectReachesMembersAndNotOutsiders) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // Each subscriber has its own socket, subscribed under its own id.
  SocketClient member(service.port());
  subscribe_projects(member, team.member, "member");
  SocketClient outsider(service.port());
  subscribe_projects(outsider, team.outsider, "outsider");

  ASSERT_EQ(team.owner.error(edi_project(), {{"id", team.alpha}, {"name", "Renamed"}}), "");
  // The member's next message is the event of this rename.
  const auto seen = member.receive();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->at("payload").at("data").at("subProject").at("name"), "Renamed");

  // The outsider's first event is of its own project, so Alpha's event passed it by.
  const std::string own = id_of(team.outsider.run(set_project(), {{"name", "Own"}}), "setProject");
  // Had the rename of Alpha reached the outsider, it would have been received here before this
  // event.
  const auto spied = outsider.receive();
  ASSERT_TRUE(spied);
  EXPECT_EQ(spied->at("payload").at("data").at("subProject").at("id"), json::value(own));

  // A member taken off the list hears of it once more, without themself in the users.
  ASSERT_EQ(
      team.owner.error(edi_project(), {{"id", team.alpha}, {"users", json::array{team.owner_id}}}),
      "");
  const auto removed = member.receive();
  ASSERT_TRUE(removed);
  const auto& project = removed->at("payload").at("data").at("subProject");
  EXPECT_EQ(project.at("id"), json::value(team.alpha));
  // The event shows the owner as the only member, without the removed member.
  EXPECT_EQ(member_ids(project), std::set<std::string>{team.owner_id});
}

}  // namespace
