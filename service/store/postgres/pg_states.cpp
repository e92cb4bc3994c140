// Task states on PostgreSQL.
#include <string>

#include "store/postgres/pg_store.h"

namespace quorvia::store {
namespace {

// Reads one row of either SELECT below, both of which list id, project_id, value, position and
// icon in that order. Position and icon narrow from the 64-bit reader to int.
StateRow state_from(const PgResult& rows, int row) {
  return StateRow{.id = rows.text(row, 0),
                  .project_id = rows.text(row, 1),
                  .value = rows.text(row, 2),
                  .position = static_cast<int>(rows.integer(row, 3)),
                  .icon = static_cast<int>(rows.integer(row, 4))};
}

}  // namespace

std::vector<StateRow> PgStateStore::project_states(std::string_view project_id) {
  // Equal positions fall back to created_seq, so states sharing a place keep their creation order.
  const PgResult rows = db_.query(
      "SELECT id, project_id, value, position, icon FROM task_states WHERE project_id = $1 "
      "ORDER BY position, created_seq",
      {project_id});
  std::vector<StateRow> states;
  states.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) states.push_back(state_from(rows, row));
  return states;
}

std::optional<StateRow> PgStateStore::find_state(std::string_view id) {
  const PgResult rows = db_.query(
      "SELECT id, project_id, value, position, icon FROM task_states WHERE id = $1", {id});
  // An unknown id yields nullopt.
  if (rows.empty()) return std::nullopt;
  return state_from(rows, 0);
}

void PgStateStore::create_state(const StateRow& state) {
  db_.query(
      "INSERT INTO task_states (id, project_id, value, position, icon) VALUES ($1, $2, $3, $4, $5)",
      {state.id, state.project_id, state.value, state.position, state.icon});
}

void PgStateStore::update_state(const StateRow& state) {
  // project_id is left alone, so a state stays in the project it was created in.
  db_.query("UPDATE task_states SET value = $2, position = $3, icon = $4 WHERE id = $1",
            {state.id, state.value, state.position, state.icon});
}

void PgStateStore::delete_state(std::string_view id) {
  // Deleting an unknown id changes nothing.
  db_.query("DELETE FROM task_states WHERE id = $1", {id});
}

}  // namespace quorvia::store
