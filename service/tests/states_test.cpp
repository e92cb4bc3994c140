// Task states against the real service over loopback: the three every space starts with, the
// board's column edits, reordering all or nothing, and who may do what.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "callers.h"
#include "graphql_client.h"
#include "service_process.h"

namespace {

using quorvia::testing::Callers;
using quorvia::testing::GraphqlClient;
using quorvia::testing::ServiceProcess;
namespace json = boost::json;

// Lists a space's states. The four selected fields are exactly what columns() formats and what the
// update test compares as a whole object.
constexpr std::string_view kStates =
    "query GetStates($project: ID) { getStatesProject(project: $project) { id value position "
    "icon } }";
// value, position and project are all optional variables. The tests leave position out to see
// where the service places a new column by default.
constexpr std::string_view kCreate = R"(mutation CreateState($value: String, $position: Int,
  $project: ID) { createState(value: $value, position: $position, project: $project) {
  id value position icon } })";
// Only the state id is required. A field missing from the variables is expected to keep its stored
// value, as the icon-only update further down checks.
constexpr std::string_view kUpdate = R"(mutation UpdateState($state: ID!, $position: Int,
  $icon: Int, $value: String) { updateState(state: $state, position: $position, icon: $icon,
  value: $value) { id value position icon } })";
// Takes two parallel lists: the id at index i gets the position at index i. The mutation answers
// with a bare boolean rather than the states.
constexpr std::string_view kReorder =
    "mutation UpdateStates($ids: [ID], $positions: [Int]) { updateStates(ids: $ids, positions: "
    "$positions) }";
constexpr std::string_view kDelete =
    "mutation DeleteState($state: ID!) { deleteState(state: $state) { id value } }";

// If the reply carries errors, this records a non-fatal failure showing the whole reply and
// returns an empty array. Callers then see no states instead of throwing on a missing "data"
// member.
json::array states_of(GraphqlClient& client, const std::string& project) {
  const auto reply = client.run(kStates, {{"project", project}});
  EXPECT_FALSE(reply.contains("errors")) << json::serialize(reply);
  if (reply.contains("errors")) return {};
  return reply.at("data").at("getStatesProject").as_array();
}

// "name@position" for each state, in the order the service lists them.
std::vector<std::string> columns(GraphqlClient& client, const std::string& project) {
  // Each entry is "value@position", for example "Backlog@1", kept in the order the service listed
  // them. Comparing these vectors therefore checks both the order and the numbers.
  std::vector<std::string> list;
  for (const auto& state : states_of(client, project)) {
    list.push_back(std::string(state.at("value").as_string()) + "@" +
                   std::to_string(state.at("position").as_int64()));
  }
  return list;
}

// Uses at() on purpose: a list shorter than expected throws std::out_of_range and fails the test
// instead of reading past the end.
std::string id_at(const json::array& states, std::size_t index) {
  return std::string(states.at(index).at("id").as_string());
}

// Returns the first project the caller can see whose isPersonal is true. When there is none it
// returns an empty string, which callers assert against.
std::string personal_project(GraphqlClient& client) {
  const auto reply = client.run("{ getProjects { id isPersonal } }");
  for (const auto& project : reply.at("data").at("getProjects").as_array()) {
    if (project.at("isPersonal") == true) return std::string(project.at("id").as_string());
  }
  return {};
}

TEST(States, EverySpaceStartsWithThreeAndKeepsItsLastOne) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // Every new space is expected to hold these three, numbered from 1.
  const std::vector<std::string> defaults = {"Backlog@1", "In Progress@2", "Completed@3"};
  // A shared space from the form, and the personal one every account gets.
  EXPECT_EQ(columns(team.owner, team.alpha), defaults);
  const std::string personal = personal_project(team.owner);
  ASSERT_FALSE(personal.empty());
  EXPECT_EQ(columns(team.owner, personal), defaults);

  // Without a position a new column goes last, in a colour no other column has.
  const auto made = team.owner.run(kCreate, {{"value", "  Review  "}, {"project", personal}});
  ASSERT_FALSE(made.contains("errors")) << json::serialize(made);
  const auto& review = made.at("data").at("createState");
  EXPECT_EQ(review.at("value"), "Review");
  EXPECT_EQ(review.at("position"), 4);
  EXPECT_EQ(review.at("icon"), 1);
  const std::string review_id(review.at("id").as_string());
  // Positions are kept as sent: a column placed at 0 comes first.
  EXPECT_EQ(team.owner.error(kCreate, {{"value", "Ideas"}, {"position", 0}, {"project", personal}}),
            "");
  EXPECT_EQ(columns(team.owner, personal),
            (std::vector<std::string>{"Ideas@0", "Backlog@1", "In Progress@2", "Completed@3",
                                      "Review@4"}));

  // `what` labels the trace. `error` is the exact message the caller must receive.
  struct Refusal {
    std::string what;
    std::string_view query;
    json::object variables;
    std::string error;
  };
  // Each case sits at a boundary: a name of only spaces counts as no name once trimmed, 201
  // characters is too long, and icons 0 and 13 lie just outside 1 to 12.
  const std::vector<Refusal> refusals = {
      {"a nameless column",
       kCreate,
       {{"value", " "}, {"project", personal}},
       "Give the state a name"},
      {"a rename to nothing",
       kUpdate,
       {{"state", review_id}, {"value", ""}},
       "Give the state a name"},
      {"a name too long",
       kUpdate,
       {{"state", review_id}, {"value", std::string(201, 'x')}},
       "The state's name is too long"},
      {"icon 0",
       kUpdate,
       {{"state", review_id}, {"icon", 0}},
       "A state's icon is a number from 1 to 12"},
      {"icon 13",
       kUpdate,
       {{"state", review_id}, {"icon", 13}},
       "A state's icon is a number from 1 to 12"},
      {"a state that does not exist", kDelete, {{"state", "nope"}}, "State not found"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    EXPECT_EQ(team.owner.error(refusal.query, refusal.variables), refusal.error);
  }
  // Only what was sent changes.
  const auto updated = team.owner.run(kUpdate, {{"state", review_id}, {"icon", 12}});
  EXPECT_EQ(
      updated.at("data").at("updateState"),
      json::parse(R"({"id":")" + review_id + R"(","value":"Review","position":4,"icon":12})"));

  // Deleting down to one column, which stays.
  const auto states = states_of(team.owner, personal);
  for (std::size_t i = 0; i + 1 < states.size(); ++i) {
    EXPECT_EQ(team.owner.error(kDelete, {{"state", id_at(states, i)}}), "");
  }
  EXPECT_EQ(team.owner.error(kDelete, {{"state", id_at(states, states.size() - 1)}}),
            "A space needs at least one state; rename this one instead");
  EXPECT_EQ(columns(team.owner, personal), (std::vector<std::string>{"Review@4"}));
}

TEST(States, AReorderMovesEveryColumnOrNone) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // A fresh team's spaces each hold the three default states, in the order Backlog, In Progress,
  // Completed.
  const auto alpha = states_of(team.owner, team.alpha);
  const auto beta = states_of(team.owner, team.beta);
  const auto outsiders = states_of(team.outsider, personal_project(team.outsider));
  // Fatal here, because the id_at calls below index into alpha.
  ASSERT_EQ(alpha.size(), 3U);
  // Turns a braced list of ids into the json::array that the "ids" variable needs.
  const auto ids = [](std::initializer_list<std::string> list) {
    json::array array;
    for (const auto& id : list) array.emplace_back(id);
    return array;
  };
  const std::vector<std::string> unchanged = {"Backlog@1", "In Progress@2", "Completed@3"};
  struct Case {
    std::string what;
    json::array ids;
    json::array positions;
    std::string error;
  };
  // Each request is broken in one way: two ids with one position, a state from the outsider's
  // personal space mixed in, and states from two spaces. The foreign state is reported as not
  // found rather than as forbidden.
  const std::vector<Case> refused = {
      {"fewer positions than states",
       ids({id_at(alpha, 0), id_at(alpha, 1)}),
       {5},
       "Give one position for each state"},
      {"another team's state among them",
       ids({id_at(alpha, 0), id_at(outsiders, 0)}),
       {3, 1},
       "State not found"},
      {"states of two spaces",
       ids({id_at(alpha, 0), id_at(beta, 0)}),
       {3, 1},
       "The states to reorder must all belong to one space"},
  };
  // After every refusal, both the team's space and the outsider's personal space must still show
  // their defaults. A reorder that moved even one column before failing would show up here.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(team.owner.error(kReorder, {{"ids", c.ids}, {"positions", c.positions}}), c.error);
    EXPECT_EQ(columns(team.owner, team.alpha), unchanged);
    EXPECT_EQ(columns(team.outsider, personal_project(team.outsider)), unchanged);
  }
  // Sent by the member, not the owner. The ids are taken in the order Completed, Backlog, In
  // Progress and given positions 1, 2, 3, which gives Completed@1, Backlog@2, In Progress@3.
  const auto reordered =
      team.member.run(kReorder, {{"ids", ids({id_at(alpha, 2), id_at(alpha, 0), id_at(alpha, 1)})},
                                 {"positions", {1, 2, 3}}});
  EXPECT_EQ(reordered.at("data").at("updateStates"), true) << json::serialize(reordered);
  EXPECT_EQ(columns(team.owner, team.alpha),
            (std::vector<std::string>{"Completed@1", "Backlog@2", "In Progress@3"}));
}

TEST(States, AuthorisesEveryOperationByCaller) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // One client each for an invitation that is pending, one that was accepted and one that was
  // removed. All three are expected to be refused like strangers.
  auto& invited = team.invitation_states();
  GraphqlClient anonymous(service);
  const auto alpha = states_of(team.owner, team.alpha);
  ASSERT_EQ(alpha.size(), 3U);
  // A fourth column, created by the owner, gives the delete case a target. With no position it
  // becomes Doomed@4.
  const auto doomed = team.owner.run(kCreate, {{"value", "Doomed"}, {"project", team.alpha}});
  const std::string doomed_id(doomed.at("data").at("createState").at("id").as_string());

  struct Case {
    std::string what;
    std::string_view query;
    json::object variables;
    // Space-level operations (list, add) are refused with "Space not found". Operations that name
    // a state are refused with "State not found".
    std::string refusal;  // what everyone but a member of the space gets
  };
  const std::string space = "Space not found";
  const std::string state = "State not found";
  const std::vector<Case> cases = {
      {"list", kStates, {{"project", team.alpha}}, space},
      {"add", kCreate, {{"value", "Added"}, {"project", team.alpha}}, space},
      {"rename", kUpdate, {{"state", id_at(alpha, 1)}, {"value", "Doing"}}, state},
      {"reorder",
       kReorder,
       {{"ids", json::array{id_at(alpha, 1), id_at(alpha, 0)}}, {"positions", json::array{1, 2}}},
       state},
      {"delete", kDelete, {{"state", doomed_id}}, state},
  };
  // The member goes last in each case, so every refusal is checked while its target still exists.
  // Had the member deleted Doomed first, every stranger would get "State not found" whatever the
  // access rules.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(anonymous.error(c.query, c.variables), "No access token");
    for (GraphqlClient* stranger :
         {&team.outsider, &team.teammate, &invited.pending, &invited.accepted, &invited.removed}) {
      EXPECT_EQ(stranger->error(c.query, c.variables), c.refusal);
    }
    EXPECT_EQ(team.member.error(c.query, c.variables), "");
  }
  // Exactly the member's changes, once each.
  EXPECT_EQ(columns(team.owner, team.alpha),
            (std::vector<std::string>{"Doing@1", "Backlog@2", "Completed@3", "Added@5"}));
}

}  // namespace
