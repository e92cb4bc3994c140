// Task states on SQLite.
#include <string>

#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {
namespace {

// Reads the five columns in the order every SELECT in this file lists them; position and icon are
// narrowed from the 64-bit column values to int.
StateRow state_from(Statement& row) {
  return StateRow{.id = row.column_text(0),
                  .project_id = row.column_text(1),
                  .value = row.column_text(2),
                  .position = static_cast<int>(row.column_int(3)),
                  .icon = static_cast<int>(row.column_int(4))};
}

}  // namespace

std::vector<StateRow> SqliteStateStore::project_states(std::string_view project_id) {
  // Sorting by position, then rowid, keeps states that share a position in the order they were
  // inserted.
  auto rows = db_.prepare(
      "SELECT id, project_id, value, position, icon FROM task_states WHERE project_id = ? "
      "ORDER BY position, rowid");
  rows.bind(1, project_id);
  std::vector<StateRow> states;
  while (rows.step()) states.push_back(state_from(rows));
  return states;
}

std::optional<StateRow> SqliteStateStore::find_state(std::string_view id) {
  auto row =
      db_.prepare("SELECT id, project_id, value, position, icon FROM task_states WHERE id = ?");
  row.bind(1, id);
  // An unknown id gives no row and so nullopt, not an error.
  if (!row.step()) return std::nullopt;
  return state_from(row);
}

void SqliteStateStore::create_state(const StateRow& state) {
  auto insert = db_.prepare(
      "INSERT INTO task_states (id, project_id, value, position, icon) VALUES (?, ?, ?, ?, ?)");
  insert.bind(1, state.id).bind(2, state.project_id).bind(3, state.value);
  insert.bind(4, std::int64_t{state.position}).bind(5, std::int64_t{state.icon});
  insert.step();
}

void SqliteStateStore::update_state(const StateRow& state) {
  // project_id is not in the SET list, so an update never moves a state to another project; an
  // unknown id changes no row.
  auto update =
      db_.prepare("UPDATE task_states SET value = ?, position = ?, icon = ? WHERE id = ?");
  update.bind(1, state.value).bind(2, std::int64_t{state.position});
  update.bind(3, std::int64_t{state.icon}).bind(4, state.id);
  update.step();
}

void SqliteStateStore::delete_state(std::string_view id) {
  // Only the state row is deleted by this statement.
  db_.prepare("DELETE FROM task_states WHERE id = ?").bind(1, id).step();
}

}  // namespace quorvia::store
