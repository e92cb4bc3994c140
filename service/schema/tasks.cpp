// Tasks: resolvers, the task record, and the live task events. The access rules are summed up
// in tasks.h.
#include "schema/tasks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "auth/crypto.h"
#include "graphql/error.h"
#include "schema/arguments.h"
#include "schema/datetime.h"
#include "schema/memberships.h"
#include "schema/projects.h"
#include "schema/records.h"
#include "schema/text.h"

namespace quorvia::schema {
namespace {

namespace json = boost::json;
using api::Access;
using api::Arguments;
using api::ResolverContext;
using graphql::GraphQLError;
using store::StateRow;
using store::TaskRow;

// Person-facing messages; the client shows them in a toast.
constexpr std::string_view kWrongTask = "Wrong Task";
constexpr std::string_view kNoSuchState = "State not found";
constexpr std::string_view kNoSuchSpace = "Space not found";
constexpr std::string_view kNeedName = "Give the task a name";
constexpr std::string_view kNameTooLong = "The task's name is too long";
constexpr std::string_view kBadId = "A task's id is 1 to 64 letters, digits, '-' or '_'";
constexpr std::string_view kIdTaken = "This id belongs to another record";
constexpr std::string_view kBadColour = "The colour must be # and six hexadecimal digits";
constexpr std::string_view kBadPicture = "The picture must be an image address";
constexpr std::string_view kBadDeadline = "The due date must be an ISO 8601 date and time";
constexpr std::string_view kBadPriority = "The priority is a number from 0 to 3";
constexpr std::string_view kBadLength = "An estimate is made of whole numbers from 0 up";
constexpr std::string_view kBadFrequency =
    "A task repeats every \"days\", \"Weekly\", \"Monthly\" or \"Yearly\"";
constexpr std::string_view kBadAmount = "A task repeats every 1 to 1000 units";
constexpr std::string_view kBadPosition = "The position must be a number";
constexpr std::string_view kNotAssignable = "Only members of this space can be assigned";
constexpr std::string_view kOwnParent = "A task cannot be its own parent";
constexpr std::string_view kParentElsewhere = "A subtask must be in its parent's space";
constexpr std::string_view kNoSuchTag = "Tag not found";
constexpr std::string_view kNoSuchList = "List not found";
constexpr std::string_view kNoSuchFile = "File not found";
constexpr std::string_view kDocumentTooLarge = "The document is too large";
constexpr std::string_view kNoTeam = "Choose a team first";

// The limit counts bytes of the trimmed name, not characters, so a name written in three-byte
// UTF-8 characters reaches it at about 333 characters.
constexpr std::size_t kMaxNameBytes = 1000;
constexpr std::size_t kMaxIdBytes = 64;
// 1 << 20 is 1,048,576 bytes. It is measured over the whole address, so an image sent inline as a
// data URL must fit within it, header included.
constexpr std::size_t kMaxPictureBytes = std::size_t{1} << 20;
// 8 << 20 is 8,388,608 bytes. checked_document compares this against the length of the Base64 text
// as sent, not against the decoded size.
constexpr std::size_t kMaxDocumentBytes = std::size_t{8} << 20;
// Upper bound for recurrentAmount, checked by checked_amount together with the lower bound of 1.
constexpr std::int64_t kMaxRepeat = 1000;

// ---- checks of the arguments ----

std::string checked_name(const std::optional<std::string>& value) {
  // A null or absent name becomes "" and is refused. Surrounding whitespace is dropped before both
  // the emptiness and the length checks, so "  " is refused and the trimmed form is what gets
  // stored.
  std::string name = trimmed(value.value_or(""));
  if (name.empty()) throw GraphQLError(std::string(kNeedName));
  if (name.size() > kMaxNameBytes) throw GraphQLError(std::string(kNameTooLong));
  return name;
}

// A client-made id becomes the record's id: it must be fit for addresses and logs.
std::string checked_id(const std::string& id) {
  // The cast to unsigned char keeps std::isalnum defined for bytes above 127. In the C locale only
  // ASCII letters and digits pass, so "tâche" is refused while "task_01-a" passes.
  const bool fit =
      !id.empty() && id.size() <= kMaxIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
      });
  if (!fit) throw GraphQLError(std::string(kBadId));
  return id;
}

// Null or "" is no colour.
std::string checked_colour(const std::optional<std::string>& value) {
  // The colour is returned exactly as given, without case folding. is_hex_colour alone decides
  // which non-empty strings are accepted.
  std::string colour = value.value_or("");
  if (colour.empty()) return colour;
  if (!is_hex_colour(colour)) throw GraphQLError(std::string(kBadColour));
  return colour;
}

// An image address or a data URL of an image; null or "" is none.
std::string checked_picture(const std::optional<std::string>& value) {
  std::string picture = value.value_or("");
  if (picture.empty()) return picture;
  const bool image = picture.starts_with("data:image/") || picture.starts_with("https://") ||
                     picture.starts_with("http://") || picture.starts_with("/");
  if (!image || picture.size() > kMaxPictureBytes) throw GraphQLError(std::string(kBadPicture));
  return picture;
}

std::optional<std::string> checked_deadline(const json::value* value) {
  // An absent deadline and a JSON null both mean "no deadline". A number, object or string that
  // normalised_instant rejects all fail with the same message. What is stored is the normalised
  // form, not the text sent.
  if (!value || value->is_null()) return std::nullopt;
  auto instant = value->is_string() ? normalised_instant(value->as_string()) : std::nullopt;
  if (!instant) throw GraphQLError(std::string(kBadDeadline));
  return instant;
}

std::optional<std::int64_t> checked_priority(const std::optional<std::int64_t>& value) {
  // The accepted range is 0 to 3 inclusive. A null priority passes through unchanged, so callers
  // can store "no priority".
  if (value && (*value < 0 || *value > 3)) throw GraphQLError(std::string(kBadPriority));
  return value;
}

std::optional<std::string> checked_frequency(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  // Matching is exact and case-sensitive, and the four words are spelled as listed. So "days"
  // passes while "Days" and "weekly" are refused.
  static constexpr std::array<std::string_view, 4> kFrequencies = {"days", "Weekly", "Monthly",
                                                                   "Yearly"};
  if (std::find(kFrequencies.begin(), kFrequencies.end(), *value) == kFrequencies.end()) {
    throw GraphQLError(std::string(kBadFrequency));
  }
  return value;
}

std::optional<std::int64_t> checked_amount(const std::optional<std::int64_t>& value) {
  // The accepted range is 1 to 1000 inclusive: 0 and 1001 are refused, and a null amount passes.
  if (value && (*value < 1 || *value > kMaxRepeat)) throw GraphQLError(std::string(kBadAmount));
  return value;
}

std::optional<double> checked_position(const std::optional<double>& value) {
  // NaN and ±infinity are refused. NaN compares false with every number, so it could not be placed
  // among the other positions of a column.
  if (value && !std::isfinite(*value)) throw GraphQLError(std::string(kBadPosition));
  return value;
}

// A LengthInput; a missing part counts as 0.
store::TaskLength checked_length(const json::value* value) {
  store::TaskLength length;
  // Null, a string, an array or an absent value all give the default length without an error. Only
  // an object is read part by part.
  if (!value || !value->is_object()) return length;
  const auto& parts = value->as_object();
  const auto part = [&](std::string_view name) -> std::int64_t {
    const json::value* given = parts.if_contains(name);
    if (!given || given->is_null()) return 0;
    // Only whole int64 values pass. 1.5, "2" and -1 are refused. Values are kept as sent, with no
    // carrying: {"minutes": 90} stays 90 minutes, not 1 hour 30.
    if (!given->is_int64() || given->as_int64() < 0) throw GraphQLError(std::string(kBadLength));
    return given->as_int64();
  };
  // Designated initialisers must follow the members' declared order, so this list mirrors
  // store::TaskLength. For {"hours": 2} the result is minutes 0, hours 2, days 0, weeks 0.
  length = {.minutes = part("minutes"),
            .hours = part("hours"),
            .days = part("days"),
            .weeks = part("weeks")};
  return length;
}

// Tags, lists and files are records of their own; until a space has any, no id names one.
void require_no_records(const json::value* value, std::string_view message) {
  // Any id at all is refused with the caller's message. Only a value in which unique_ids finds no
  // id passes.
  if (!unique_ids(value).empty()) throw GraphQLError(std::string(message));
}

// The Base64 collaborative state as sent; absent or null is none.
std::optional<std::string> checked_document(const json::value* value) {
  if (!value || value->is_null()) return std::nullopt;
  // A non-string value gets its own message, which is not among the constants above. The Base64
  // text is neither decoded nor validated here, only measured and copied.
  if (!value->is_string()) throw GraphQLError("The document must be Base64 text");
  if (value->as_string().size() > kMaxDocumentBytes) {
    throw GraphQLError(std::string(kDocumentTooLarge));
  }
  return std::string(value->as_string());
}

// ---- rules of the record ----

bool is_completed_state(std::string_view value) {
  // The name is trimmed and compared case-insensitively. " Completed " and "COMPLETED" match,
  // "Completed!" does not. The size check comes first so that std::equal never reads past the nine
  // letters of the literal.
  const std::string name = trimmed(std::string(value));
  return name.size() == 9 && std::equal(name.begin(), name.end(), "completed", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// completedAt follows the state: set on entering a "completed" state, kept while there,
// cleared on leaving.
void apply_completion(TaskRow& task, const std::optional<StateRow>& state, const std::string& now) {
  // While the task stays in a completed state the first stamp is kept. Re-saving it, or moving it
  // between two columns both named "Completed", does not move completedAt forward.
  if (state && is_completed_state(state->value)) {
    if (!task.completed_at) task.completed_at = now;
  } else {
    // Any other state, or no state at all, clears the stamp.
    task.completed_at.reset();
  }
}

// The avatar text of a name: its first two characters (whole UTF-8 sequences).
std::string letter_of(std::string_view name) {
  // Each pass takes one lead byte and then skips the continuation bytes (10xxxxxx). For "Ärger", Ä
  // spans bytes 0–1 and r is byte 2, so end becomes 3 and the result is "Är". An empty name gives
  // "".
  std::size_t end = 0;
  for (int characters = 0; characters < 2 && end < name.size(); ++characters) {
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0U) == 0x80U) ++end;
  }
  return std::string(name.substr(0, end));
}

// ---- access ----

// The task `id` when the caller may read it; otherwise the answer for a task that does not
// exist, so that ids of other teams' tasks reveal nothing.
TaskRow require_task(api::Services& s, const std::string& id, const std::string& user_id) {
  // A missing task and a task whose project the caller may not read both end in "Wrong Task". Only
  // GraphQLError is translated; any other exception from the membership check passes through
  // unchanged.
  auto task = s.store.tasks().find_task(id);
  if (!task) throw GraphQLError(std::string(kWrongTask));
  try {
    require_project_member(s, task->project_id, user_id);
  } catch (const GraphQLError&) {
    throw GraphQLError(std::string(kWrongTask));
  }
  return *task;
}

// The state `id` of the project; "State not found" for any other.
StateRow require_state_of(api::Services& s, const std::string& id, const std::string& project) {
  auto state = s.store.states().find_state(id);
  // A state that exists but belongs to another project is answered as if it did not exist.
  if (!state || state->project_id != project) throw GraphQLError(std::string(kNoSuchState));
  return *state;
}

std::optional<StateRow> first_state(api::Services& s, const std::string& project) {
  // "First" means the front of the list project_states returns. With no states the result is
  // empty, and callers then leave the task without a column.
  const auto states = s.store.states().project_states(project);
  if (states.empty()) return std::nullopt;
  return states.front();
}

// Every assignee must be a joined member of the project.
void require_assignable(api::Services& s, const store::ProjectRow& project,
                        const std::vector<std::string>& users) {
  // Each id must pass two checks: it must be among the project's joined members, and its team
  // membership must be exactly "member". An empty list always passes. The joined members are
  // loaded once per call.
  const auto joined = s.store.projects().joined_members(project.id);
  for (const auto& id : users) {
    if (std::find(joined.begin(), joined.end(), id) == joined.end() ||
        s.store.teams().membership(project.team_id, id) != "member") {
      throw GraphQLError(std::string(kNotAssignable));
    }
  }
}

// The parent of a subtask: a task of the same project, other than the task itself.
void require_parent(const TaskRow& parent, const TaskRow& task) {
  // Both checks need task.project_id to be set already. Callers therefore assign the project
  // before calling.
  if (parent.id == task.id) throw GraphQLError(std::string(kOwnParent));
  if (parent.project_id != task.project_id) throw GraphQLError(std::string(kParentElsewhere));
}

// ---- the record ----

// Builds task records for one answer or one event, loading each user, project, state and
// parent once however many tasks name it. Everything in a record is the same for every reader,
// so that one event's payload can be shared by all its subscribers.
class TaskRecords {
 public:
  // An empty storage_ptr means Boost.JSON's default memory resource. task_list passes the
  // request's record storage instead.
  explicit TaskRecords(store::Store& store, json::storage_ptr storage = {})
      : store_(store), storage_(std::move(storage)) {}

  json::value task(const TaskRow& row, const std::vector<std::string>& assignees) {
    json::object task(storage_);
    // 40 slots cover the 39 keys written below, so filling the object never grows it.
    task.reserve(40);
    task["__typename"] = "Task";
    task["id"] = row.id;
    task["idCode"] = std::to_string(row.id_code);
    task["name"] = row.name;
    task["letter"] = letter_of(row.name);
    task["color"] = row.color;
    task["logo"] = row.logo;
    task["cover"] = row.cover;
    task["description"] = nullable_text(row.description);
    // The record only says whether a collaborative document exists. The Base64 text itself is
    // never sent in a task record.
    task["hasYjsState"] = row.yjs_state.has_value();
    task["route"] = nullable_text(row.route);
    task["project"] = project(row.project_id);
    // The state is looked up only among the task's own project's states. A state_id naming a
    // removed or foreign state gives a null stateProject, while "state" still carries the raw id.
    const StateRow* state = row.state_id ? find_state(row.project_id, *row.state_id) : nullptr;
    task["stateProject"] = state ? state_json(*state) : json::value(nullptr);
    task["state"] = nullable_text(row.state_id);
    task["positionSection"] = number(row.position_section);
    task["positionDuedate"] = number(row.position_duedate);
    task["positionAsignee"] = number(row.position_asignee);
    task["userPosition"] = number(row.user_position);
    task["priority"] = row.priority ? json::value(*row.priority) : json::value(nullptr);
    task["deadline"] = nullable_text(row.deadline);
    task["completedAt"] = nullable_text(row.completed_at);
    task["length"] = json::object{{"__typename", "Length"},
                                  {"minutes", row.length.minutes},
                                  {"hours", row.length.hours},
                                  {"days", row.length.days},
                                  {"weeks", row.length.weeks}};
    json::array users(storage_);
    for (const auto& id : assignees) {
      // Assignees whose account is gone come back null and are left out. So "users" can be shorter
      // than the assignee list.
      const json::value& user = person(id);
      if (!user.is_null()) users.push_back(user);
    }
    task["users"] = std::move(users);
    task["author"] = row.author_id ? person(*row.author_id) : json::value(nullptr);
    // A parent found neither in the list nor in the store comes back null.
    task["parentTask"] = row.parent_task_id ? parent(*row.parent_task_id) : json::value(nullptr);
    task["recurrentFrequency"] = nullable_text(row.recurrent_frequency);
    task["recurrentAmount"] =
        row.recurrent_amount ? json::value(*row.recurrent_amount) : json::value(nullptr);
    // Filled by the modules that bring tags, followers, files, time entries and code links.
    task["followers"] = json::array(storage_);
    task["tags"] = json::array(storage_);
    task["sprint"] = nullptr;
    task["files"] = json::array(storage_);
    task["githubLinks"] = json::array(storage_);
    task["trackingTimes"] = json::array(storage_);
    task["totalTrackedTime"] = 0;
    task["lastMessage"] = row.last_message;
    // The reader's own view of the task's conversation arrives with the conversations.
    task["updated"] = nullptr;
    task["unread"] = 0;
    task["updatedAt"] = row.updated_at;
    task["createdAt"] = row.created_at;
    return task;
  }

  // A list's subtasks mostly have their parent in the same list: it is read from there, and
  // from the store only when it is elsewhere.
  void know(const std::vector<TaskRow>& rows) {
    // Only pointers are kept, so `rows` must outlive every later task() call. If two rows share an
    // id, the first one wins.
    for (const auto& row : rows) known_.emplace(row.id, &row);
  }

 private:
  static json::value number(const std::optional<double>& value) {
    return value ? json::value(*value) : json::value(nullptr);
  }

  static json::object state_json(const StateRow& state) {
    return {{"__typename", "StateProject"},
            {"id", state.id},
            {"value", state.value},
            {"position", state.position},
            {"icon", state.icon}};
  }

  const StateRow* find_state(const std::string& project_id, const std::string& state_id) {
    // Each project's states are loaded at most once, even when the project has none, because an
    // empty vector is cached as well. The pointer handed out stays valid: values in an
    // unordered_map do not move when it rehashes.
    auto [entry, added] = states_.try_emplace(project_id);
    if (added) entry->second = store_.states().project_states(project_id);
    for (const auto& state : entry->second) {
      if (state.id == state_id) return &state;
    }
    return nullptr;
  }

  const json::value& project(const std::string& id) {
    auto [entry, added] = projects_.try_emplace(id);
    // The summary is built once per project and shared by every task of that project in this
    // builder.
    if (added) entry->second = project_summary(store_, id);
    return entry->second;
  }

  // What anyone may see of a person; null for an account that is gone.
  const json::value& person(const std::string& id) {
    // The entry starts out null. If read_user never calls back, it stays null and is cached that
    // way, so a missing account is looked up once.
    const auto [entry, added] = people_.try_emplace(id);
    json::value& person = entry->second;
    if (added) {
      store_.users().read_user(id, [&person, this](const store::UserView& row) {
        person = Records::public_user(row, storage_);
      });
    }
    return person;
  }

  // Only a short summary of the parent is written. A full record would drag in the parent's own
  // parent and its whole record.
  static json::value parent_json(const TaskRow& row) {
    return json::object{{"__typename", "Task"},
                        {"id", row.id},
                        {"idCode", std::to_string(row.id_code)},
                        {"name", row.name},
                        {"letter", letter_of(row.name)}};
  }

  json::value parent(const std::string& id) {
    // Parents already passed to know() are summarised without a store read. A parent not found
    // anywhere is cached as null and returned as such.
    auto [entry, added] = parents_.try_emplace(id);
    if (added) {
      if (const auto found = known_.find(id); found != known_.end()) {
        entry->second = parent_json(*found->second);
      } else if (const auto row = store_.tasks().find_task(id)) {
        entry->second = parent_json(*row);
      }
    }
    return entry->second;
  }

  store::Store& store_;
  json::storage_ptr storage_;
  std::unordered_map<std::string, std::vector<StateRow>> states_;
  std::unordered_map<std::string, json::value> projects_;
  std::unordered_map<std::string, json::value> people_;
  std::unordered_map<std::string, json::value> parents_;
  std::unordered_map<std::string, const TaskRow*> known_;
};

json::array task_list(store::Store& store, const std::vector<TaskRow>& rows,
                      const std::vector<store::TaskAssignee>& assignees,
                      const json::storage_ptr& storage) {
  // The assignee pairs are grouped by task, keeping their input order.
  std::unordered_map<std::string, std::vector<std::string>> by_task;
  for (const auto& assignee : assignees) by_task[assignee.task_id].push_back(assignee.user_id);
  TaskRecords records(store, storage);
  records.know(rows);
  // Tasks with no assignee get a reference to this shared empty vector, so nothing is allocated
  // for them.
  static const std::vector<std::string> kNobody;
  json::array tasks(storage);
  tasks.reserve(rows.size());
  for (const auto& row : rows) {
    const auto found = by_task.find(row.id);
    tasks.push_back(records.task(row, found == by_task.end() ? kNobody : found->second));
  }
  return tasks;
}

json::value task_json(store::Store& store, const TaskRow& row) {
  // A fresh builder with default storage and no known rows. The parent is therefore always read
  // from the store.
  return TaskRecords(store).task(row, store.tasks().assignees(row.id));
}

// ---- live events ----

// Announces the task to the members of its project and to `former` (the members of the space it
// just left), inside the change's transaction.
void publish_task(api::Services& s, const TaskRow& task, const std::string& team_id,
                  const std::vector<std::string>& former = {}) {
  // The event carries ids only, never task content. Receivers reload the task, and former members
  // are compared as JSON strings in audience_of.
  json::array audience;
  for (const auto& id : former) audience.push_back(json::value(id));
  s.announcer.announce("subTask", json::object{{"taskId", task.id},
                                               {"projectId", task.project_id},
                                               {"teamId", team_id},
                                               {"former", std::move(audience)}});
}

// Who may read the tasks of a project: its joined members who still belong to its team.
std::vector<std::string> readers_of(api::Services& s, const std::string& project_id) {
  // A project that cannot be found yields no readers. A joined member whose team membership is
  // anything but exactly "member" is left out.
  std::vector<std::string> readers;
  const auto project = s.store.projects().find_project(project_id);
  if (!project) return readers;
  for (auto& id : s.store.projects().joined_members(project_id)) {
    if (s.store.teams().membership(project->team_id, id) == "member") {
      readers.push_back(std::move(id));
    }
  }
  return readers;
}

// none hears nothing, reader gets the full record, and former gets only enough to drop the task
// from its boards.
enum class Audience { none, reader, former };

// Whether the subscriber hears the event, and how much of the task it gets. `claimed_team` is
// the subscription's team: it must be the event's, and the socket's user one of its members.
Audience audience_of(api::Services& s, const Memberships& members, const json::value& event,
                     const std::optional<std::string>& claimed_team,
                     const ResolverContext& context) {
  // The subscriber must be signed in, the event must be an object, and the subscription must name
  // a team. Otherwise the event is not heard.
  if (!context.signed_in() || !event.is_object() || !claimed_team) return Audience::none;
  const auto& fields = event.as_object();
  const json::value* team = fields.if_contains("teamId");
  // The event's team must equal the subscription's team exactly. A subscription to one team never
  // hears another team's tasks.
  if (!team || !team->is_string() || team->as_string() != *claimed_team) return Audience::none;
  if (!members.is_member(*claimed_team, context.user_id(), context.event_memo())) {
    return Audience::none;
  }
  const std::string project(fields.at("projectId").as_string());
  // The reader list is looked up in the event's memo under a key per project, with readers_of
  // supplying it.
  const auto& readers = context.event_memo()->get<std::vector<std::string>>(
      "task-readers:" + project, [&] { return readers_of(s, project); });
  // Readers are checked before former members. Someone who was a reader of the old space and is
  // one of the new space gets the full record.
  if (std::find(readers.begin(), readers.end(), context.user_id()) != readers.end()) {
    return Audience::reader;
  }
  const auto& former = fields.at("former").as_array();
  if (std::find(former.begin(), former.end(), json::value(context.user_id())) != former.end()) {
    return Audience::former;
  }
  return Audience::none;
}

// Moves `task` into another project: a new number there, the target's first state when its
// column is not one of the target's, and only the target's members as assignees.
void move_to_project(api::Services& s, TaskRow& task, const store::ProjectRow& target,
                     std::vector<std::string>& assignees) {
  task.project_id = target.id;
  // The task gets a new number in the target project, and its old number is not kept.
  task.id_code = s.store.tasks().next_code(target.id);
  // The column is kept only when it already belongs to the target. Otherwise the task goes to the
  // target's first state, or to none if the target has no states.
  const auto state = task.state_id ? s.store.states().find_state(*task.state_id) : std::nullopt;
  if (!state || state->project_id != target.id) {
    const auto first = first_state(s, target.id);
    task.state_id = first ? std::optional(first->id) : std::nullopt;
  }
  // A parent stays behind in the old space; the subtask stands on its own in the new one.
  task.parent_task_id.reset();
  // Assignees not joined to the target are dropped quietly rather than refused. Their team
  // membership is checked later by require_assignable.
  const auto joined = s.store.projects().joined_members(target.id);
  std::erase_if(assignees, [&](const std::string& id) {
    return std::find(joined.begin(), joined.end(), id) == joined.end();
  });
}

}  // namespace

// Unlike TaskRecords, this list is built with user_from_row for `viewer`, so it may differ from
// reader to reader. Accounts for which read_user gives no row are left out.
json::array task_assignees(api::Services& s, const std::string& task_id,
                           const std::string& viewer) {
  const TaskRow task = require_task(s, task_id, viewer);
  const Records records(s.store);
  json::array users;
  for (const auto& id : s.store.tasks().assignees(task.id)) {
    s.store.users().read_user(id, [&](const store::UserView& row) {
      users.push_back(records.user_from_row(row, viewer));
    });
  }
  return users;
}

void move_tasks_between_states(api::Services& s, const StateRow& from, const StateRow& to) {
  // If the project of `from` cannot be found, nothing is moved.
  const auto project = s.store.projects().find_project(from.project_id);
  if (!project) return;
  const std::string now = s.clock.iso_now();
  // Every task of `from` moves to `to` with the same timestamp. Completion is recomputed from
  // `to`, and each moved task is announced on its own.
  for (const auto& id : s.store.tasks().tasks_in_state(from.id)) {
    auto task = s.store.tasks().find_task(id);
    // A task listed in the state but no longer found is skipped.
    if (!task) continue;
    task->state_id = to.id;
    apply_completion(*task, to, now);
    task->updated_at = now;
    s.store.tasks().update_task(*task);
    publish_task(s, *task, project->team_id);
  }
}

void register_tasks(api::OperationRegistry& registry, api::Services& services) {
  // The resolvers keep this pointer, so `services` must outlive the registry's operations.
  api::Services* const s = &services;
  const Memberships members(services);
  const api::RecordCheck project_member = [s](const std::string& id, ResolverContext& context) {
    require_project_member(*s, id, context.user_id());
  };
  // This check is given as the record check of getTask and ediTask, with their `id` argument as
  // the scope.
  const api::RecordCheck task_reader = [s](const std::string& id, ResolverContext& context) {
    require_task(*s, id, context.user_id());
  };

  {
    // With a project, that project's tasks; without, the tasks of every space the caller has
    // joined in their current team. Subtasks included.
    auto field = registry.query("getTasks", {.access = Access::session});
    const auto project_arg = field.text("project");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      if (const auto project = args[project_arg]) {
        require_project_member(*s, *project, user_id);
        return task_list(s->store, s->store.tasks().project_tasks(*project),
                         s->store.tasks().project_assignees(*project), context.record_storage());
      }
      const std::string team = members.current_team(user_id);
      // A caller without a current team gets an empty list rather than an error.
      if (team.empty()) return json::array(context.record_storage());
      return task_list(s->store, s->store.tasks().member_tasks(user_id, team),
                       s->store.tasks().member_assignees(user_id, team), context.record_storage());
    });
  }

  {
    auto field = registry.query(
        "getTask", {.access = Access::record_member, .scope = "id", .record_check = task_reader});
    const auto id_arg = field.text("id");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      // A missing id becomes "", which is not found and answers "Wrong Task".
      return task_json(s->store, require_task(*s, args[id_arg].value_or(""), context.user_id()));
    });
  }

  {
    auto field = registry.mutation("setTask", {.access = Access::session});
    const auto id_arg = field.text("id");
    const auto state_arg = field.text("stateProject");
    const auto name_arg = field.text("name");
    const auto document_arg = field.value("yjsState");
    const auto project_arg = field.text("project");
    const auto color_arg = field.text("color");
    const auto sprint_arg = field.text("sprint");
    const auto users_arg = field.value("users");
    const auto logo_arg = field.text("logo");
    const auto cover_arg = field.text("cover");
    const auto length_arg = field.value("length");
    const auto files_arg = field.value("files");
    const auto deadline_arg = field.value("deadline");
    const auto priority_arg = field.integer("priority");
    const auto tags_arg = field.value("tags");
    const auto parent_arg = field.text("parentTask");
    const auto section_arg = field.number("positionSection");
    const auto assignee_arg = field.number("positionAsignee");
    const auto duedate_arg = field.number("positionDuedate");
    const auto frequency_arg = field.text("recurrentFrequency");
    const auto amount_arg = field.integer("recurrentAmount");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string now = s->clock.iso_now();
      TaskRow task;
      // Every argument is checked before the transaction opens, so malformed input fails without
      // touching the store.
      task.id = args[id_arg] ? checked_id(*args[id_arg]) : auth::new_object_id();
      task.name = checked_name(args[name_arg]);
      task.color = checked_colour(args[color_arg]);
      task.logo = checked_picture(args[logo_arg]);
      task.cover = checked_picture(args[cover_arg]);
      task.yjs_state = checked_document(args[document_arg]);
      task.position_section = checked_position(args[section_arg]);
      task.position_duedate = checked_position(args[duedate_arg]);
      task.position_asignee = checked_position(args[assignee_arg]);
      task.priority = checked_priority(args[priority_arg]);
      task.deadline = checked_deadline(args[deadline_arg]);
      task.length = checked_length(args[length_arg]);
      task.recurrent_frequency = checked_frequency(args[frequency_arg]);
      task.recurrent_amount = checked_amount(args[amount_arg]);
      task.author_id = user_id;
      task.last_message = now;
      task.created_at = now;
      task.updated_at = now;

      const std::vector<std::string> users = unique_ids(args[users_arg]);
      require_no_records(args[tags_arg], kNoSuchTag);
      require_no_records(args[files_arg], kNoSuchFile);
      // Any sprint value at all is refused, the empty string included.
      if (args[sprint_arg]) throw GraphQLError(std::string(kNoSuchList));

      const auto transaction = s->store.begin();
      // A retry of a creation that went through answers the task it made.
      if (const auto existing = s->store.tasks().find_task(task.id)) {
        if (existing->author_id != user_id) throw GraphQLError(std::string(kIdTaken));
        return task_json(s->store, require_task(*s, existing->id, user_id));
      }
      // A parent the caller may not read fails here with "Wrong Task".
      const auto parent = args[parent_arg]
                              ? std::optional(require_task(*s, *args[parent_arg], user_id))
                              : std::nullopt;
      // The space: the one named, else the parent's, else the caller's personal one.
      std::string project_id;
      // Precedence example: project "p1" together with parentTask "t9" goes to p1. With only
      // parentTask it goes to t9's project. With neither it goes to the personal space in the
      // current team.
      if (args[project_arg]) {
        project_id = *args[project_arg];
      } else if (parent) {
        project_id = parent->project_id;
      } else {
        const std::string team = members.current_team(user_id);
        if (team.empty()) throw GraphQLError(std::string(kNoTeam));
        project_id = ensure_personal_project(*s, team, user_id);
      }
      // Membership is checked for every source of the project, including the parent's project.
      const store::ProjectRow project = require_project_member(*s, project_id, user_id);
      task.project_id = project.id;
      if (parent) {
        task.parent_task_id = parent->id;
        // If a project was named and differs from the parent's, this fails with kParentElsewhere.
        require_parent(*parent, task);
      }
      // A task made without a column goes into the first; a subtask may stay in none.
      std::optional<StateRow> state;
      // A named column must belong to the chosen project. Without one, a top-level task goes to
      // the first state, while a subtask keeps no state.
      if (args[state_arg]) {
        state = require_state_of(*s, *args[state_arg], project.id);
      } else if (!parent) {
        state = first_state(*s, project.id);
      }
      task.state_id = state ? std::optional(state->id) : std::nullopt;
      // A task created straight into a "Completed" column gets completedAt set to now.
      apply_completion(task, state, now);
      require_assignable(*s, project, users);
      // The number is taken only after every check has passed.
      task.id_code = s->store.tasks().next_code(project.id);
      s->store.tasks().create_task(task);
      s->store.tasks().set_assignees(task.id, users);
      // The announcement is made before commit, inside the same transaction as the change.
      publish_task(*s, task, project.team_id);
      transaction->commit();
      return task_json(s->store, task);
    });
  }

  {
    // Only the fields given change; null clears the due date, priority, list, parent and
    // repetition.
    auto field = registry.mutation(
        "ediTask", {.access = Access::record_member, .scope = "id", .record_check = task_reader});
    const auto id_arg = field.text("id");
    const auto state_arg = field.text("stateProject");
    const auto name_arg = field.text("name");
    const auto color_arg = field.text("color");
    const auto project_arg = field.text("project");
    const auto newproject_arg = field.text("newproject");
    const auto users_arg = field.value("users");
    const auto logo_arg = field.text("logo");
    const auto cover_arg = field.text("cover");
    const auto length_arg = field.value("length");
    const auto deadline_arg = field.value("deadline");
    const auto priority_arg = field.integer("priority");
    const auto section_arg = field.number("positionSection");
    const auto assignee_arg = field.number("positionAsignee");
    const auto duedate_arg = field.number("positionDuedate");
    const auto files_arg = field.value("files");
    const auto tags_arg = field.value("tags");
    const auto sprint_arg = field.text("sprint");
    const auto parent_arg = field.text("parentTask");
    const auto frequency_arg = field.text("recurrentFrequency");
    const auto amount_arg = field.integer("recurrentAmount");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string now = s->clock.iso_now();
      // The tag, file and sprint checks run before any store access.
      require_no_records(args[tags_arg], kNoSuchTag);
      require_no_records(args[files_arg], kNoSuchFile);
      if (args[sprint_arg]) throw GraphQLError(std::string(kNoSuchList));

      const auto transaction = s->store.begin();
      TaskRow task = require_task(*s, args[id_arg].value_or(""), user_id);
      std::vector<std::string> assignees = s->store.tasks().assignees(task.id);
      // Assignees are replaced only by an array. null or any other value keeps the current ones.
      const bool set_users = args[users_arg] && args[users_arg]->is_array();
      if (set_users) assignees = unique_ids(args[users_arg]);

      // A non-null value is required to change a field checked this way, while given() also lets
      // null through. So name: null leaves the name, and color: null clears the colour to "".
      // length and the positions likewise ignore null.
      if (args[name_arg]) task.name = checked_name(args[name_arg]);
      if (args.given(color_arg)) task.color = checked_colour(args[color_arg]);
      if (args.given(logo_arg)) task.logo = checked_picture(args[logo_arg]);
      if (args.given(cover_arg)) task.cover = checked_picture(args[cover_arg]);
      if (args[length_arg]) task.length = checked_length(args[length_arg]);
      if (args.given(deadline_arg)) task.deadline = checked_deadline(args[deadline_arg]);
      if (args.given(priority_arg)) task.priority = checked_priority(args[priority_arg]);
      if (args[section_arg]) task.position_section = checked_position(args[section_arg]);
      if (args[assignee_arg]) task.position_asignee = checked_position(args[assignee_arg]);
      if (args[duedate_arg]) task.position_duedate = checked_position(args[duedate_arg]);
      if (args.given(frequency_arg)) {
        task.recurrent_frequency = checked_frequency(args[frequency_arg]);
      }
      if (args.given(amount_arg)) task.recurrent_amount = checked_amount(args[amount_arg]);

      // Another space: `newproject`, else `project` when it differs.
      std::vector<std::string> former;
      // `newproject` wins over `project`. For example, project "a" with newproject "b" moves the
      // task to b.
      const auto target = args[newproject_arg] ? args[newproject_arg] : args[project_arg];
      if (target && *target != task.project_id) {
        const store::ProjectRow project = require_project_member(*s, *target, user_id);
        // The old project's readers are collected before the move. This lets them hear that the
        // task has left.
        former = readers_of(*s, task.project_id);
        move_to_project(*s, task, project, assignees);
      }
      // A given parentTask replaces whatever the move left. null clears it, and an id must name a
      // readable task in the task's current, possibly new, project.
      if (args.given(parent_arg)) {
        task.parent_task_id = args[parent_arg];
        if (task.parent_task_id) {
          require_parent(require_task(*s, *task.parent_task_id, user_id), task);
        }
      }
      std::optional<StateRow> state;
      // A named column must be in the task's current project. Otherwise the stored state is
      // reloaded; if it is gone, the state is empty and completion is cleared.
      if (args[state_arg]) {
        state = require_state_of(*s, *args[state_arg], task.project_id);
        task.state_id = state->id;
      } else if (task.state_id) {
        state = s->store.states().find_state(*task.state_id);
      }
      apply_completion(task, state, now);
      const auto project = s->store.projects().find_project(task.project_id);
      if (!project) throw GraphQLError(std::string(kNoSuchSpace));
      // The kept assignees are checked too. Every assignee must still be a joined member and a
      // team member for any edit to pass.
      require_assignable(*s, *project, assignees);
      task.updated_at = now;
      s->store.tasks().update_task(task);
      s->store.tasks().set_assignees(task.id, assignees);
      publish_task(*s, task, project->team_id, former);
      transaction->commit();
      return task_json(s->store, task);
    });
  }

  {
    auto field = registry.subscription("subTask", {.access = Access::team_member, .scope = "team"});
    const auto team_arg = field.text("team");
    field.view([=](const json::value& event, const Arguments& args,
                   ResolverContext& context) -> graphql::EventView {
      // Subscribers get one of two shared payloads, "reader" or "former". That works because
      // TaskRecords puts nothing reader-specific in a record.
      switch (audience_of(*s, members, event, args[team_arg], context)) {
        case Audience::reader:
          return {.visible = true, .shared_key = "reader"};
        case Audience::former:
          return {.visible = true, .shared_key = "former"};
        case Audience::none:
          break;
      }
      return {.visible = false, .shared_key = {}};
    });
    field.resolve([=](const json::value& event, const Arguments& args,
                      ResolverContext& context) -> json::value {
      // The audience is worked out again here. The memo keeps the project's readers from being
      // loaded once per subscriber.
      const Audience audience = audience_of(*s, members, event, args[team_arg], context);
      if (audience == Audience::none) return nullptr;
      const auto& fields = event.as_object();
      const std::string task_id(fields.at("taskId").as_string());
      const std::string project_id(fields.at("projectId").as_string());
      // The project sent to former members is the task's new project, taken from the event.
      if (audience == Audience::former) {
        // Enough for their boards to drop the task, and nothing of what it now holds.
        return json::object{
            {"__typename", "Task"},
            {"id", task_id},
            {"project", json::object{{"__typename", "Project"}, {"id", project_id}}}};
      }
      const auto task = s->store.tasks().find_task(task_id);
      // If the task was deleted, or has moved on since the event, the subscriber gets null instead
      // of a stale record.
      if (!task || task->project_id != project_id) return nullptr;
      // The record is built fresh from the store, so it shows the task as it is when the event is
      // delivered.
      return TaskRecords(s->store).task(*task, s->store.tasks().assignees(task->id));
    });
  }
}

}  // namespace quorvia::schema
