// Tasks against the real service over loopback: making and changing them, their numbers and
// states, who may read them, and who hears of them live.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "callers.h"
#include "graphql_client.h"
#include "service_process.h"
#include "socket_client.h"

namespace {

using quorvia::testing::Callers;
using quorvia::testing::GraphqlClient;
using quorvia::testing::ServiceProcess;
using quorvia::testing::SocketClient;
namespace json = boost::json;

// One selection set is shared by all four task operations, so every reply has the same keys. The
// tests can then compare a created record with an edited one key by key, as the edit test does.
constexpr std::string_view kTaskFields =
    "id idCode name letter state stateProject { id value } project { id name } users { id } "
    "author { id } parentTask { id name } deadline priority completedAt recurrentFrequency "
    "recurrentAmount positionSection positionDuedate positionAsignee userPosition lastMessage "
    "createdAt tags { id } followers { id } files { id } sprint { id } trackingTimes { id } "
    "length { minutes hours days weeks } hasYjsState";

// $name is the only required variable. $id is optional, so the caller may choose the task's id
// ("client-made-1" below). Sending the same id again answers the existing task instead of making a
// second one.
std::string set_task() {
  return R"(mutation SetTask($id: ID, $stateProject: ID, $name: String!, $project: ID,
    $users: [ID!], $deadline: DateTime, $priority: Int, $parentTask: ID, $positionSection: Float,
    $recurrentFrequency: String, $recurrentAmount: Int, $tags: [ID]) {
    setTask(id: $id, stateProject: $stateProject, name: $name, project: $project, users: $users,
      deadline: $deadline, priority: $priority, parentTask: $parentTask,
      positionSection: $positionSection, recurrentFrequency: $recurrentFrequency,
      recurrentAmount: $recurrentAmount, tags: $tags) { )" +
         std::string(kTaskFields) + " } }";
}

// Only $id is required, so an edit can carry just the fields that change. $newproject moves the
// task to another space; $project does not.
std::string edi_task() {
  return R"(mutation EdiTask($id: ID!, $stateProject: ID, $name: String, $project: ID,
    $newproject: ID, $users: [ID], $deadline: DateTime, $priority: Int, $parentTask: ID,
    $sprint: ID, $recurrentFrequency: String, $recurrentAmount: Int, $positionSection: Float) {
    ediTask(id: $id, stateProject: $stateProject, name: $name, project: $project,
      newproject: $newproject, users: $users, deadline: $deadline, priority: $priority,
      parentTask: $parentTask, sprint: $sprint, recurrentFrequency: $recurrentFrequency,
      recurrentAmount: $recurrentAmount, positionSection: $positionSection) { )" +
         std::string(kTaskFields) + " } }";
}

// $project may be left out. The authorisation test does this to list the tasks of every space the
// caller can see.
std::string get_tasks() {
  return "query GetTasks($project: ID) { getTasks(project: $project) { " +
         std::string(kTaskFields) + " } }";
}

std::string get_task() {
  return "query GetTask($id: ID!) { getTask(id: $id) { " + std::string(kTaskFields) + " } }";
}

constexpr std::string_view kTaskUsers =
    "query GetUsers($task: ID) { getUsers(task: $task) { id } }";
constexpr std::string_view kStates =
    "query GetStates($project: ID) { getStatesProject(project: $project) { id value } }";
constexpr std::string_view kDeleteState =
    "mutation DeleteState($state: ID!) { deleteState(state: $state) { id } }";

// Runs the operation and returns the named field of "data" as an object. A reply with "errors" is
// recorded as a non-fatal failure along with the whole reply. That case, or a field that is not an
// object such as null, gives an empty object, so the helper never calls as_object() on a
// non-object.
json::object answer(GraphqlClient& client, const std::string& query, const json::object& variables,
                    std::string_view field) {
  const auto reply = client.run(query, variables);
  EXPECT_FALSE(reply.contains("errors")) << json::serialize(reply);
  if (reply.contains("errors") || !reply.at("data").at(field).is_object()) return {};
  return reply.at("data").at(field).as_object();
}

// Returns column ids in the order the service lists them. The tests rely on that order: index 0 is
// "Backlog", index 1 is "In Progress", and index 2 sets completedAt.
std::vector<std::string> state_ids(GraphqlClient& client, const std::string& project) {
  std::vector<std::string> ids;
  const auto reply = client.run(kStates, {{"project", project}});
  for (const auto& state : reply.at("data").at("getStatesProject").as_array()) {
    ids.emplace_back(state.at("id").as_string());
  }
  return ids;
}

// Null, and any other non-string value, comes back as "". Two absent values therefore compare
// equal as text.
std::string text(const json::object& record, std::string_view field) {
  const auto& value = record.at(field);
  return value.is_string() ? std::string(value.as_string()) : std::string();
}

TEST(Tasks, ANewTaskGetsItsNumberColumnAndCompletionFromItsState) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // A new space is expected to hold exactly three columns, and the indexes below depend on it.
  const auto states = state_ids(team.owner, team.alpha);
  ASSERT_EQ(states.size(), 3U);

  // Without a column a task goes into the first; codes count per space.
  const auto first = answer(team.owner, set_task(),
                            {{"id", "client-made-1"},
                             {"name", "  Write the plan  "},
                             {"project", team.alpha},
                             {"users", json::array{team.member_id}}},
                            "setTask");
  EXPECT_EQ(text(first, "id"), "client-made-1");
  EXPECT_EQ(text(first, "idCode"), "1");
  // The name is trimmed of outer spaces: "  Write the plan  " becomes "Write the plan".
  EXPECT_EQ(text(first, "name"), "Write the plan");
  // The expected letter is the first two characters of the trimmed name.
  EXPECT_EQ(text(first, "letter"), "Wr");
  EXPECT_EQ(text(first, "state"), states[0]);
  EXPECT_EQ(first.at("stateProject").at("value"), "Backlog");
  EXPECT_EQ(first.at("project").at("name"), "Alpha");
  EXPECT_EQ(first.at("users"), (json::array{{{"id", team.member_id}}}));
  EXPECT_EQ(first.at("author").at("id"), json::value(team.owner_id));
  // lastMessage starts out equal to createdAt.
  EXPECT_EQ(text(first, "lastMessage"), text(first, "createdAt"));
  EXPECT_TRUE(first.at("completedAt").is_null());
  // Parts later modules fill are there from the start.
  for (const char* list : {"tags", "followers", "files", "trackingTimes"}) {
    EXPECT_EQ(first.at(list), json::array()) << list;
  }
  EXPECT_EQ(first.at("length").at("hours"), 0);

  // The member creates in the same space, so the code counts on from 1 to 2. Choosing states[2]
  // directly sets completedAt at creation, not only on a later move.
  const auto second = answer(
      team.member, set_task(),
      {{"name", "Ship it"}, {"project", team.alpha}, {"stateProject", states[2]}}, "setTask");
  EXPECT_EQ(text(second, "idCode"), "2");
  EXPECT_FALSE(second.at("completedAt").is_null());

  // A retry of the same creation answers the same task; someone else's id is refused.
  const auto retried = answer(team.owner, set_task(),
                              {{"id", "client-made-1"}, {"name", "Write the plan"}}, "setTask");
  // This retry sends neither project nor users, yet it still answers the first task's number 1. It
  // neither re-validates nor creates.
  EXPECT_EQ(text(retried, "idCode"), "1");
  // The same client id sent by a different caller is refused rather than answered.
  EXPECT_EQ(team.member.error(set_task(), {{"id", "client-made-1"}, {"name", "Mine"}}),
            "This id belongs to another record");

  // completedAt follows the column: set on entering "Completed", cleared on leaving it.
  const auto done = answer(team.member, edi_task(),
                           {{"id", "client-made-1"}, {"stateProject", states[2]}}, "ediTask");
  EXPECT_FALSE(done.at("completedAt").is_null());
  const auto reopened = answer(team.member, edi_task(),
                               {{"id", "client-made-1"}, {"stateProject", states[1]}}, "ediTask");
  EXPECT_TRUE(reopened.at("completedAt").is_null());

  // One row per invalid creation. Each row differs from a valid call by a single variable, and
  // `what` names the row in failure output.
  struct Refusal {
    std::string what;
    json::object variables;
    std::string error;
  };
  const std::vector<Refusal> refused = {
      {"a blank name", {{"name", "   "}, {"project", team.alpha}}, "Give the task a name"},
      {"an assignee outside the space",
       {{"name", "X"}, {"project", team.alpha}, {"users", json::array{team.teammate_id}}},
       "Only members of this space can be assigned"},
      {"a column of another space",
       {{"name", "X"},
        {"project", team.alpha},
        {"stateProject", state_ids(team.owner, team.beta)[0]}},
       "State not found"},
      {"a due date without a zone",
       {{"name", "X"}, {"project", team.alpha}, {"deadline", "2026-03-01T10:00:00"}},
       "The due date must be an ISO 8601 date and time"},
      {"a priority of 7",
       {{"name", "X"}, {"project", team.alpha}, {"priority", 7}},
       "The priority is a number from 0 to 3"},
      {"an unknown repetition",
       {{"name", "X"}, {"project", team.alpha}, {"recurrentFrequency", "hourly"}},
       "A task repeats every \"days\", \"Weekly\", \"Monthly\" or \"Yearly\""},
      {"a tag that does not exist",
       {{"name", "X"}, {"project", team.alpha}, {"tags", json::array{"nope"}}},
       "Tag not found"},
      {"an id unfit for an address",
       {{"id", "../x"}, {"name", "X"}, {"project", team.alpha}},
       "A task's id is 1 to 64 letters, digits, '-' or '_'"},
  };
  // SCOPED_TRACE adds the row's label to any failure inside this iteration.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(team.owner.error(set_task(), c.variables), c.error);
  }
  // Only `first` and `second` exist. The retry and every refused call added nothing, so the count
  // is 2.
  const auto listed = team.owner.run(get_tasks(), {{"project", team.alpha}});
  EXPECT_EQ(listed.at("data").at("getTasks").as_array().size(), 2U);
}

// An edit carries only what changes: absent leaves a field, null clears it.
TEST(Tasks, AnEditLeavesAbsentFieldsAndClearsNullOnes) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  const auto parent =
      answer(team.owner, set_task(), {{"name", "Parent"}, {"project", team.alpha}}, "setTask");
  const auto made = answer(team.owner, set_task(),
                           {{"name", "Child"},
                            {"project", team.alpha},
                            {"deadline", "2026-03-01T09:30:00+01:00"},
                            {"priority", 2},
                            {"parentTask", text(parent, "id")},
                            {"recurrentFrequency", "Weekly"},
                            {"recurrentAmount", 2},
                            {"positionSection", 0}},
                           "setTask");
  const std::string id = text(made, "id");
  // "09:30+01:00" is stored as UTC with milliseconds: 09:30 minus one hour gives 08:30:00.000Z.
  EXPECT_EQ(text(made, "deadline"), "2026-03-01T08:30:00.000Z");
  // A position of 0 is kept as 0, not treated as if it were absent.
  EXPECT_EQ(made.at("positionSection").to_number<double>(), 0.0);
  EXPECT_TRUE(made.at("userPosition").is_null());

  const auto renamed = answer(team.owner, edi_task(), {{"id", id}, {"name", "Renamed"}}, "ediTask");
  const std::vector<std::string> clearable = {"deadline", "priority", "parentTask",
                                              "recurrentFrequency", "recurrentAmount"};
  for (const auto& field : clearable) {
    // The rename carried only the name, so each clearable field must still match the value it was
    // created with.
    EXPECT_EQ(renamed.at(field), made.at(field)) << field << " changed by an edit without it";
  }
  // Each field is cleared alone, in turn. The name staying "Renamed" shows that a null on one
  // field leaves the others alone.
  for (const auto& field : clearable) {
    SCOPED_TRACE(field);
    const auto cleared = answer(team.owner, edi_task(), {{"id", id}, {field, nullptr}}, "ediTask");
    EXPECT_TRUE(cleared.at(field).is_null());
    EXPECT_EQ(text(cleared, "name"), "Renamed");
  }
  // A null list clears nothing there is yet; an unknown one is refused.
  EXPECT_EQ(team.owner.error(edi_task(), {{"id", id}, {"sprint", nullptr}}), "");
  EXPECT_EQ(team.owner.error(edi_task(), {{"id", id}, {"sprint", "nope"}}), "List not found");
  EXPECT_EQ(team.owner.error(edi_task(), {{"id", id}, {"parentTask", id}}),
            "A task cannot be its own parent");
}

// Two clients create 50 tasks each at the same time in one space. The numbers they receive must be
// unique and contiguous.
TEST(Tasks, TwoWritersGetEveryNumberOnce) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  constexpr int kEach = 50;
  // Each thread uses its own client. Replies are not checked here; the listing afterwards is what
  // is judged.
  const auto make_tasks = [&](GraphqlClient& client, const std::string& prefix) {
    for (int i = 0; i < kEach; ++i) {
      client.run(set_task(), {{"name", prefix + std::to_string(i)}, {"project", team.alpha}});
    }
  };
  std::thread owner([&] { make_tasks(team.owner, "owner "); });
  std::thread member([&] { make_tasks(team.member, "member "); });
  owner.join();
  member.join();
  std::set<int> codes;
  const auto listed = team.owner.run(get_tasks(), {{"project", team.alpha}});
  for (const auto& task : listed.at("data").at("getTasks").as_array()) {
    codes.insert(std::stoi(std::string(task.at("idCode").as_string())));
  }
  // 100 distinct codes whose smallest is 1 and largest is 100 must be exactly 1 to 100: no
  // duplicates and no gaps.
  EXPECT_EQ(codes.size(), 2U * kEach);
  EXPECT_EQ(*codes.begin(), 1);
  EXPECT_EQ(*codes.rbegin(), 2 * kEach);
}

TEST(Tasks, ADeletedColumnsTasksMoveToTheFirstThatRemains) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  const auto states = state_ids(team.owner, team.alpha);
  const auto task = answer(
      team.owner, set_task(),
      {{"name", "Keep me"}, {"project", team.alpha}, {"stateProject", states[0]}}, "setTask");
  // Deleting the task's column has to succeed; ASSERT stops the test before the follow-up read
  // otherwise.
  ASSERT_EQ(team.owner.error(kDeleteState, {{"state", states[0]}}), "");
  const auto moved = answer(team.owner, get_task(), {{"id", text(task, "id")}}, "getTask");
  // The task lands in the column that was second, now the first that remains.
  EXPECT_EQ(text(moved, "state"), states[1]);
  EXPECT_EQ(moved.at("stateProject").at("value"), "In Progress");
}

TEST(Tasks, AuthorisesEveryOperationByCaller) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // Three clients for invitations that are pending, accepted and removed. None of them counts as a
  // member.
  auto& invited = team.invitation_states();
  // This client has no login, so every case must answer "No access token".
  GraphqlClient anonymous(service);
  const auto task =
      answer(team.owner, set_task(),
             {{"name", "Secret"}, {"project", team.alpha}, {"users", json::array{team.owner_id}}},
             "setTask");
  const std::string id = text(task, "id");

  struct Case {
    std::string what;
    std::string query;
    json::object variables;
    std::string refusal;  // what everyone but a member of the space gets
  };
  const std::string space = "Space not found";
  const std::string wrong = "Wrong Task";
  // The member runs every case successfully, in order. That adds "Added" and "Sub" and renames the
  // task, which the checks after the loop count on.
  const std::vector<Case> cases = {
      {"list the space's tasks", get_tasks(), {{"project", team.alpha}}, space},
      {"read the task", get_task(), {{"id", id}}, wrong},
      {"read its assignees", std::string(kTaskUsers), {{"task", id}}, wrong},
      {"add a task", set_task(), {{"name", "Added"}, {"project", team.alpha}}, space},
      {"add a subtask", set_task(), {{"name", "Sub"}, {"parentTask", id}}, wrong},
      {"rename the task", edi_task(), {{"id", id}, {"name", "Renamed"}}, wrong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(anonymous.error(c.query, c.variables), "No access token");
    // Each stranger must get exactly the case's refusal. Had any of them succeeded, the counts
    // after the loop would differ.
    for (GraphqlClient* stranger :
         {&team.outsider, &team.teammate, &invited.pending, &invited.accepted, &invited.removed}) {
      EXPECT_EQ(stranger->error(c.query, c.variables), c.refusal);
    }
    EXPECT_EQ(team.member.error(c.query, c.variables), "");
  }
  // Tasks of all one's spaces hold none of the others'.
  for (GraphqlClient* stranger : {&team.outsider, &team.teammate}) {
    const auto listed = stranger->run(get_tasks());
    for (const auto& seen : listed.at("data").at("getTasks").as_array()) {
      EXPECT_NE(seen.at("id"), json::value(id));
    }
  }
  const auto users = team.member.run(kTaskUsers, {{"task", id}});
  // Only the owner was assigned at creation, and the member's calls did not change that.
  EXPECT_EQ(users.at("data").at("getUsers"), (json::array{{{"id", team.owner_id}}}));
  // Exactly the member's changes.
  const auto after = answer(team.owner, get_task(), {{"id", id}}, "getTask");
  EXPECT_EQ(text(after, "name"), "Renamed");
  // Secret, Added and Sub make 3. None of the strangers' "add" attempts got through.
  EXPECT_EQ(team.owner.run(get_tasks(), {{"project", team.alpha}})
                .at("data")
                .at("getTasks")
                .as_array()
                .size(),
            3U);
}

// Opens a subscription to task events for a team. The connection is authorised with the bearer
// token from the client's "ws-access-token" cookie, and the connection_ack must arrive before
// subscribing. The subscribe gets no reply of its own. The pong is awaited so the service has read
// the subscribe before the test acts.
void subscribe_tasks(SocketClient& socket, const GraphqlClient& client, const std::string& team) {
  socket.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + client.cookies.at("ws-access-token")}}}}));
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"connection_ack"})"));
  socket.send(json::serialize(json::object{
      {"id", "tasks"},
      {"type", "subscribe"},
      {"payload",
       {{"query",
         "subscription SubTask($team: ID!) { subTask(team: $team) { id name project { id } } }"},
        {"variables", {{"team", team}}}}}}));
  socket.send(R"({"type":"ping"})");
  EXPECT_EQ(socket.receive(), json::parse(R"({"type":"pong"})"));
}

// Returns the subTask payload of the next message, or an empty object when nothing arrived. Any
// message whose type is not "next" is recorded as a failure, with the message shown.
json::object next_task(SocketClient& socket) {
  const auto message = socket.receive();
  EXPECT_TRUE(message);
  if (!message) return {};
  EXPECT_EQ(message->at("type"), "next") << json::serialize(*message);
  return message->at("payload").at("data").at("subTask").as_object();
}

// Members of the task's space hear of it; a teammate outside the space does not, until the
// task moves into a space of theirs; the old space's members then learn only where it went.
TEST(Tasks, SubTaskReachesTheSpacesMembersAndMovesWithTheTask) {
  ServiceProcess service({"--dev-mail"});
  Callers team(service);
  // Both sockets subscribe to the same team. Only the member belongs to Alpha, the space the task
  // starts in.
  SocketClient member(service.port());
  subscribe_tasks(member, team.member, team.team);
  SocketClient teammate(service.port());
  subscribe_tasks(teammate, team.teammate, team.team);

  const auto task =
      answer(team.owner, set_task(), {{"name", "In Alpha"}, {"project", team.alpha}}, "setTask");
  const std::string id = text(task, "id");
  // The teammate is not read here. Their queue must still be empty when the move is checked.
  EXPECT_EQ(next_task(member).at("name"), "In Alpha");

  // The move uses newproject and must succeed before any events are read.
  ASSERT_EQ(team.owner.error(edi_task(), {{"id", id}, {"newproject", team.beta}}), "");
  // The teammate's first event is the move into Beta: Alpha's creation passed them by.
  const auto arrived = next_task(teammate);
  EXPECT_EQ(arrived.at("name"), "In Alpha");
  EXPECT_EQ(arrived.at("project").at("id"), json::value(team.beta));
  const auto left = next_task(member);
  EXPECT_EQ(left.at("id"), json::value(id));
  EXPECT_EQ(left.at("project").at("id"), json::value(team.beta));
  // The old space's members get the task's id and new space, but a null name.
  EXPECT_TRUE(left.at("name").is_null());
  // Moved, it is Beta's: a new number there, and out of the member's reach.
  EXPECT_EQ(team.member.error(get_task(), {{"id", id}}), "Wrong Task");

  // A subscription for a team the socket's user is not in is refused at once.
  SocketClient outsider(service.port());
  // The outsider's connection itself is acknowledged; only the subscribe that follows must fail.
  outsider.send(json::serialize(json::object{
      {"type", "connection_init"},
      {"payload", {{"authorization", "Bearer " + team.outsider.cookies.at("ws-access-token")}}}}));
  EXPECT_EQ(outsider.receive(), json::parse(R"({"type":"connection_ack"})"));
  outsider.send(json::serialize(
      json::object{{"id", "spy"},
                   {"type", "subscribe"},
                   {"payload",
                    {{"query", "subscription S($team: ID!) { subTask(team: $team) { id } }"},
                     {"variables", {{"team", team.team}}}}}}));
  // The refusal must arrive as a message of type "error". The test stops if nothing is received at
  // all.
  const auto refused = outsider.receive();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("type"), "error") << json::serialize(*refused);
}

}  // namespace
