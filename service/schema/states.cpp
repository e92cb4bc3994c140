// Task states: the columns of a project's board.
#include "schema/states.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "auth/crypto.h"
#include "graphql/error.h"
#include "schema/projects.h"
#include "schema/tasks.h"
#include "schema/text.h"

namespace quorvia::schema {
namespace {

namespace json = boost::json;
using api::Access;
using api::Arguments;
using api::ResolverContext;
using graphql::GraphQLError;
using store::StateRow;

constexpr std::string_view kNoSuchState = "State not found";
constexpr std::string_view kNeedValue = "Give the state a name";
constexpr std::string_view kValueTooLong = "The state's name is too long";
constexpr std::string_view kBadIcon = "A state's icon is a number from 1 to 12";
constexpr std::string_view kLastState = "A space needs at least one state; rename this one instead";
constexpr std::string_view kUnevenLists = "Give one position for each state";
constexpr std::string_view kOneSpace = "The states to reorder must all belong to one space";
// The limit is in bytes of the trimmed text, not in characters: 100 two-byte letters already reach
// it.
constexpr std::size_t kMaxValueBytes = 200;
// Icons run from 1 to this value; unused_icon and the updateState check share it.
constexpr int kIcons = 12;

struct DefaultState {
  std::string_view value;
  int icon;
};
// Analytics counts the first and the last of these by name.
constexpr std::array<DefaultState, 3> kDefaultStates = {
    DefaultState{"Backlog", 9}, DefaultState{"In Progress", 8}, DefaultState{"Completed", 4}};

json::object state_json(const StateRow& state) {
  return {{"__typename", "StateProject"},
          {"id", state.id},
          {"value", state.value},
          {"position", state.position},
          {"icon", state.icon}};
}

std::string checked_value(const std::optional<std::string>& value) {
  // An absent value trims to empty and fails like a blank name. Trimming comes before the length
  // check, so surrounding spaces do not count toward the limit.
  std::string name = trimmed(value.value_or(""));
  if (name.empty()) throw GraphQLError(std::string(kNeedValue));
  if (name.size() > kMaxValueBytes) throw GraphQLError(std::string(kValueTooLong));
  return name;
}

int checked_position(std::int64_t position) {
  // An Int of GraphQL is 32-bit already; the check keeps the narrowing honest.
  return static_cast<int>(std::clamp<std::int64_t>(position, INT32_MIN, INT32_MAX));
}

// The first icon no state of the project uses, so that a new column stands out; 1 when all
// twelve are taken.
int unused_icon(const std::vector<StateRow>& states) {
  // Example: icons 1, 2 and 4 in use give 3.
  for (int icon = 1; icon <= kIcons; ++icon) {
    if (std::none_of(states.begin(), states.end(),
                     [icon](const StateRow& state) { return state.icon == icon; })) {
      return icon;
    }
  }
  return 1;
}

// The state `id` when the caller is a joined member of its project; otherwise the answer for a
// state that does not exist, so that ids of other teams' states reveal nothing.
StateRow require_state(api::Services& s, const std::string& id, const std::string& user_id) {
  auto state = s.store.states().find_state(id);
  if (!state) throw GraphQLError(std::string(kNoSuchState));
  // Only GraphQLError is turned into the missing-state answer; other exceptions from the
  // membership check pass through unchanged.
  try {
    require_project_member(s, state->project_id, user_id);
  } catch (const GraphQLError&) {
    throw GraphQLError(std::string(kNoSuchState));
  }
  return *state;
}

std::vector<std::string> text_list(const json::value* value) {
  std::vector<std::string> items;
  // Missing or non-array input gives an empty list. If positions is empty as well, updateStates
  // then succeeds without changing anything.
  if (!value || !value->is_array()) return items;
  for (const auto& item : value->as_array()) {
    // A non-string id is answered as a missing state.
    if (!item.is_string()) throw GraphQLError(std::string(kNoSuchState));
    items.emplace_back(item.as_string());
  }
  return items;
}

std::vector<int> position_list(const json::value* value) {
  std::vector<int> positions;
  if (!value || !value->is_array()) return positions;
  for (const auto& item : value->as_array()) {
    // A non-integer position is reported as uneven lists.
    if (!item.is_int64()) throw GraphQLError(std::string(kUnevenLists));
    positions.push_back(checked_position(item.as_int64()));
  }
  return positions;
}

}  // namespace

void create_default_states(api::Services& s, const std::string& project_id) {
  int position = 0;
  // Positions come out as 1, 2 and 3 in list order, the same 1-based numbering createState
  // continues from.
  for (const auto& state : kDefaultStates) {
    s.store.states().create_state({.id = auth::new_object_id(),
                                   .project_id = project_id,
                                   .value = std::string(state.value),
                                   .position = ++position,
                                   .icon = state.icon});
  }
}

void register_states(api::OperationRegistry& registry, api::Services& services) {
  api::Services* const s = &services;
  // Both checks keep a pointer to services, so services must outlive every field registered here.
  const api::RecordCheck project_member = [s](const std::string& id, ResolverContext& context) {
    require_project_member(*s, id, context.user_id());
  };
  const api::RecordCheck state_member = [s](const std::string& id, ResolverContext& context) {
    require_state(*s, id, context.user_id());
  };

  {
    auto field = registry.query(
        "getStatesProject",
        {.access = Access::record_member, .scope = "project", .record_check = project_member});
    const auto project_arg = field.text("project");
    field.resolve([=](const Arguments& args, ResolverContext&) -> json::value {
      json::array states;
      for (const auto& state : s->store.states().project_states(args[project_arg].value_or(""))) {
        states.push_back(state_json(state));
      }
      return states;
    });
  }

  {
    auto field = registry.mutation(
        "createState",
        {.access = Access::record_member, .scope = "project", .record_check = project_member});
    const auto value_arg = field.text("value");
    const auto position_arg = field.integer("position");
    const auto project_arg = field.text("project");
    field.resolve([=](const Arguments& args, ResolverContext&) -> json::value {
      const std::string project = args[project_arg].value_or("");
      StateRow state{.id = auth::new_object_id(),
                     .project_id = project,
                     .value = checked_value(args[value_arg])};
      // The states are read and the new one is inserted in one transaction, so the default
      // position and icon come from the list being written to.
      const auto transaction = s->store.begin();
      const auto states = s->store.states().project_states(project);
      // Without a position the new column goes last.
      state.position = args[position_arg] ? checked_position(*args[position_arg])
                                          : (states.empty() ? 1 : states.back().position + 1);
      state.icon = unused_icon(states);
      s->store.states().create_state(state);
      transaction->commit();
      return state_json(state);
    });
  }

  {
    auto field = registry.mutation(
        "updateState",
        {.access = Access::record_member, .scope = "state", .record_check = state_member});
    const auto state_arg = field.text("state");
    const auto position_arg = field.integer("position");
    const auto icon_arg = field.integer("icon");
    const auto value_arg = field.text("value");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      // Absent and null both leave a field as it is: a state always has all three.
      const auto icon = args[icon_arg];
      // The icon and the name are validated before the transaction opens. An icon outside 1 to 12
      // is refused, and a missing icon leaves the stored one.
      if (icon && (*icon < 1 || *icon > kIcons)) throw GraphQLError(std::string(kBadIcon));
      const auto value =
          args[value_arg] ? std::optional(checked_value(args[value_arg])) : std::nullopt;
      const auto transaction = s->store.begin();
      // The state is loaded inside the transaction and written back whole, so fields that were not
      // given keep their stored values.
      StateRow state = require_state(*s, args[state_arg].value_or(""), context.user_id());
      if (value) state.value = *value;
      if (args[position_arg]) state.position = checked_position(*args[position_arg]);
      // The range check above guarantees the narrowing is exact.
      if (icon) state.icon = static_cast<int>(*icon);
      s->store.states().update_state(state);
      transaction->commit();
      return state_json(state);
    });
  }

  {
    // Reorders a board's columns in one go: all of them move or none does.
    auto field = registry.mutation("updateStates", {.access = Access::session});
    const auto ids_arg = field.value("ids");
    const auto positions_arg = field.value("positions");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const auto ids = text_list(args[ids_arg]);
      const auto positions = position_list(args[positions_arg]);
      // Example: three ids with two positions are refused before anything is read.
      if (ids.size() != positions.size()) throw GraphQLError(std::string(kUnevenLists));
      const auto transaction = s->store.begin();
      std::vector<StateRow> states;
      states.reserve(ids.size());
      for (std::size_t i = 0; i < ids.size(); ++i) {
        StateRow state = require_state(*s, ids[i], context.user_id());
        // Each state is compared with the first one, so a list spanning two projects fails.
        // Nothing has been written yet, because the updates come after this loop.
        if (!states.empty() && state.project_id != states.front().project_id) {
          throw GraphQLError(std::string(kOneSpace));
        }
        state.position = positions[i];
        states.push_back(std::move(state));
      }
      // The updates run only after every id has passed, and they are committed together.
      for (const auto& state : states) s->store.states().update_state(state);
      transaction->commit();
      return true;
    });
  }

  {
    auto field = registry.mutation(
        "deleteState",
        {.access = Access::record_member, .scope = "state", .record_check = state_member});
    const auto state_arg = field.text("state");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const auto transaction = s->store.begin();
      const StateRow state = require_state(*s, args[state_arg].value_or(""), context.user_id());
      const auto states = s->store.states().project_states(state.project_id);
      // A board's only state cannot be removed.
      if (states.size() < 2) throw GraphQLError(std::string(kLastState));
      // Its tasks stay on the board, in the first column that remains.
      const StateRow& first = states.front().id == state.id ? states[1] : states.front();
      move_tasks_between_states(*s, state, first);
      s->store.states().delete_state(state.id);
      transaction->commit();
      // Returns the state as it was just before deletion.
      return state_json(state);
    });
  }
}

}  // namespace quorvia::schema
