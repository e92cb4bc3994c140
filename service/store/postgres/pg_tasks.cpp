// Tasks on PostgreSQL.
#include <string>

#include "store/postgres/pg_store.h"

namespace quorvia::store {
namespace {

// The columns task_from() reads, in its order, for "t" the tasks table.
constexpr std::string_view kTaskColumns =
    "t.id, t.project_id, t.state_id, t.id_code, t.name, t.color, t.logo, t.cover, "
    "t.description, t.yjs_state, t.route, t.position_section, t.position_duedate, "
    "t.position_asignee, t.user_position, t.priority, t.deadline, t.completed_at, "
    "t.length_minutes, t.length_hours, t.length_days, t.length_weeks, t.parent_task_id, "
    "t.recurrent_frequency, t.recurrent_amount, t.author_id, t.last_message, t.created_at, "
    "t.updated_at";

// Turns a NULL column into std::nullopt, so an unset position reads as absent rather than as a
// number; any other value goes through real().
std::optional<double> optional_real(const PgResult& rows, int row, int column) {
  if (rows.is_null(row, column)) return std::nullopt;
  return rows.real(row, column);
}

// Builds one TaskRow from row `row`, reading columns by index in the order kTaskColumns lists
// them, so adding, removing or moving a column there means renumbering every index here. Nullable
// columns use the optional readers, and columns 18 to 21 fill the four parts of length.
TaskRow task_from(const PgResult& rows, int row) {
  return TaskRow{.id = rows.text(row, 0),
                 .project_id = rows.text(row, 1),
                 .state_id = rows.optional_text(row, 2),
                 .id_code = rows.integer(row, 3),
                 .name = rows.text(row, 4),
                 .color = rows.text(row, 5),
                 .logo = rows.text(row, 6),
                 .cover = rows.text(row, 7),
                 .description = rows.optional_text(row, 8),
                 .yjs_state = rows.optional_text(row, 9),
                 .route = rows.optional_text(row, 10),
                 .position_section = optional_real(rows, row, 11),
                 .position_duedate = optional_real(rows, row, 12),
                 .position_asignee = optional_real(rows, row, 13),
                 .user_position = optional_real(rows, row, 14),
                 .priority = rows.optional_integer(row, 15),
                 .deadline = rows.optional_text(row, 16),
                 .completed_at = rows.optional_text(row, 17),
                 .length = {.minutes = rows.integer(row, 18),
                            .hours = rows.integer(row, 19),
                            .days = rows.integer(row, 20),
                            .weeks = rows.integer(row, 21)},
                 .parent_task_id = rows.optional_text(row, 22),
                 .recurrent_frequency = rows.optional_text(row, 23),
                 .recurrent_amount = rows.optional_integer(row, 24),
                 .author_id = rows.optional_text(row, 25),
                 .last_message = rows.text(row, 26),
                 .created_at = rows.text(row, 27),
                 .updated_at = rows.text(row, 28)};
}

// Maps every row of a kTaskColumns result to a TaskRow in result order; an empty result gives an
// empty vector.
std::vector<TaskRow> all_tasks(const PgResult& rows) {
  std::vector<TaskRow> tasks;
  // Reserving the row count up front keeps the loop from reallocating.
  tasks.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) tasks.push_back(task_from(rows, row));
  return tasks;
}

// Expects two text columns per row, task id first and user id second, as the assignee queries
// below select them; each row becomes one TaskAssignee in result order.
std::vector<TaskAssignee> all_assignees(const PgResult& rows) {
  std::vector<TaskAssignee> assignees;
  assignees.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) {
    assignees.push_back({rows.text(row, 0), rows.text(row, 1)});
  }
  return assignees;
}

}  // namespace

// Returns every task of the project, oldest first by created_seq, which orders the rows without
// being one of the selected columns; an unknown project id gives an empty vector.
std::vector<TaskRow> PgTaskStore::project_tasks(std::string_view project_id) {
  return all_tasks(db_.query("SELECT " + std::string(kTaskColumns) +
                                 " FROM tasks t WHERE t.project_id = $1 ORDER BY t.created_seq",
                             {project_id}));
}

// Returns the tasks of the projects in team `team_id` on which `user_id` has a project_members row
// with status 'joined', ordered by created_seq; a project without such a row contributes nothing.
std::vector<TaskRow> PgTaskStore::member_tasks(std::string_view user_id, std::string_view team_id) {
  return all_tasks(
      db_.query("SELECT " + std::string(kTaskColumns) +
                    " FROM tasks t JOIN projects p ON p.id = t.project_id "
                    "JOIN project_members m ON m.project_id = p.id AND m.user_id = $1 "
                    "AND m.status = 'joined' WHERE p.team_id = $2 ORDER BY t.created_seq",
                {user_id, team_id}));
}

// Looks a task up by id; an empty result means no such task and gives std::nullopt, otherwise the
// first row is read.
std::optional<TaskRow> PgTaskStore::find_task(std::string_view id) {
  const PgResult rows =
      db_.query("SELECT " + std::string(kTaskColumns) + " FROM tasks t WHERE t.id = $1", {id});
  if (rows.empty()) return std::nullopt;
  return task_from(rows, 0);
}

// Returns only the ids of the tasks in a state, oldest first, for callers that need no other
// column.
std::vector<std::string> PgTaskStore::tasks_in_state(std::string_view state_id) {
  return db_.query("SELECT id FROM tasks WHERE state_id = $1 ORDER BY created_seq", {state_id})
      .column_texts(0);
}

// Bumps the project's task_code_seq and returns the new value, so each call hands out the next
// code: a counter at 41 returns 42 and leaves 42 stored.
std::int64_t PgTaskStore::next_code(std::string_view project_id) {
  // The row lock holds a concurrent insert into the same project until this one commits.
  const PgResult rows = db_.query(
      "UPDATE projects SET task_code_seq = task_code_seq + 1 WHERE id = $1 "
      "RETURNING task_code_seq",
      {project_id});
  // No row back means no project had that id; throwing here keeps a task from getting a code for a
  // project that does not exist.
  if (rows.empty()) throw DatabaseError("no project " + std::string(project_id) + " to count in");
  return rows.integer(0, 0);
}

// Inserts all 29 task fields. The bound values follow the INSERT column list, not kTaskColumns:
// the tail runs last_message, updated_at, author_id, created_at, so a new column must go into both
// lists at the same place.
void PgTaskStore::create_task(const TaskRow& task) {
  db_.query(
      "INSERT INTO tasks (id, project_id, state_id, id_code, name, color, logo, cover, "
      "description, yjs_state, route, position_section, position_duedate, position_asignee, "
      "user_position, priority, deadline, completed_at, length_minutes, length_hours, "
      "length_days, length_weeks, parent_task_id, recurrent_frequency, recurrent_amount, "
      "last_message, updated_at, author_id, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
      "$9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, "
      "$26, $27, $28, $29)",
      {task.id,
       task.project_id,
       task.state_id,
       task.id_code,
       task.name,
       task.color,
       task.logo,
       task.cover,
       task.description,
       task.yjs_state,
       task.route,
       task.position_section,
       task.position_duedate,
       task.position_asignee,
       task.user_position,
       task.priority,
       task.deadline,
       task.completed_at,
       task.length.minutes,
       task.length.hours,
       task.length.days,
       task.length.weeks,
       task.parent_task_id,
       task.recurrent_frequency,
       task.recurrent_amount,
       task.last_message,
       task.updated_at,
       task.author_id,
       task.created_at});
}

// Overwrites every column except id, author_id and created_at for the row whose id is $1; those
// three never change through this method. The method does not check whether any row matched.
void PgTaskStore::update_task(const TaskRow& task) {
  db_.query(
      "UPDATE tasks SET project_id = $2, state_id = $3, id_code = $4, name = $5, color = $6, "
      "logo = $7, cover = $8, description = $9, yjs_state = $10, route = $11, "
      "position_section = $12, position_duedate = $13, position_asignee = $14, "
      "user_position = $15, priority = $16, deadline = $17, completed_at = $18, "
      "length_minutes = $19, length_hours = $20, length_days = $21, length_weeks = $22, "
      "parent_task_id = $23, recurrent_frequency = $24, recurrent_amount = $25, "
      "last_message = $26, updated_at = $27 WHERE id = $1",
      {task.id,
       task.project_id,
       task.state_id,
       task.id_code,
       task.name,
       task.color,
       task.logo,
       task.cover,
       task.description,
       task.yjs_state,
       task.route,
       task.position_section,
       task.position_duedate,
       task.position_asignee,
       task.user_position,
       task.priority,
       task.deadline,
       task.completed_at,
       task.length.minutes,
       task.length.hours,
       task.length.days,
       task.length.weeks,
       task.parent_task_id,
       task.recurrent_frequency,
       task.recurrent_amount,
       task.last_message,
       task.updated_at});
}

// Returns the user ids assigned to a task in the order they were added, by created_seq.
std::vector<std::string> PgTaskStore::assignees(std::string_view task_id) {
  return db_
      .query("SELECT user_id FROM task_assignees WHERE task_id = $1 ORDER BY created_seq",
             {task_id})
      .column_texts(0);
}

// Returns every (task, user) assignee pair for the tasks of one project, joined through tasks so
// that only that project's assignments come back, in the order they were added.
std::vector<TaskAssignee> PgTaskStore::project_assignees(std::string_view project_id) {
  return all_assignees(
      db_.query("SELECT a.task_id, a.user_id FROM task_assignees a JOIN tasks t ON "
                "t.id = a.task_id WHERE t.project_id = $1 ORDER BY a.created_seq",
                {project_id}));
}

// Returns the assignee pairs for the same tasks member_tasks returns: tasks in team `team_id`
// whose project has `user_id` as a 'joined' project member.
std::vector<TaskAssignee> PgTaskStore::member_assignees(std::string_view user_id,
                                                        std::string_view team_id) {
  return all_assignees(db_.query(
      "SELECT a.task_id, a.user_id FROM task_assignees a JOIN tasks t ON t.id = a.task_id "
      "JOIN projects p ON p.id = t.project_id JOIN project_members m ON m.project_id = p.id "
      "AND m.user_id = $1 AND m.status = 'joined' WHERE p.team_id = $2 ORDER BY a.created_seq",
      {user_id, team_id}));
}

// Replaces a task's assignees: every existing row for the task is deleted, then one row is
// inserted per entry of user_ids, in list order. An empty list leaves the task with no assignees.
void PgTaskStore::set_assignees(std::string_view task_id,
                                const std::vector<std::string>& user_ids) {
  // Deleting first means users missing from the new list lose their assignment instead of
  // lingering next to the new ones.
  db_.query("DELETE FROM task_assignees WHERE task_id = $1", {task_id});
  for (const auto& user_id : user_ids) {
    db_.query("INSERT INTO task_assignees (task_id, user_id) VALUES ($1, $2)", {task_id, user_id});
  }
}

}  // namespace quorvia::store
