// Tasks on SQLite.
#include <string>

#include "store/sqlite/sqlite_store.h"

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

// Checks for NULL first, so an unset position stays unset instead of becoming a number.
std::optional<double> optional_real(const Statement& row, int column) {
  if (row.column_is_null(column)) return std::nullopt;
  return row.column_real(column);
}

// Column indexes follow kTaskColumns exactly, from 0 for t.id to 28 for t.updated_at; adding or
// moving a column means changing both, and the INSERT, the UPDATE and bind_fields() too.
TaskRow task_from(const Statement& row) {
  return TaskRow{.id = row.column_text(0),
                 .project_id = row.column_text(1),
                 .state_id = row.column_optional_text(2),
                 .id_code = row.column_int(3),
                 .name = row.column_text(4),
                 .color = row.column_text(5),
                 .logo = row.column_text(6),
                 .cover = row.column_text(7),
                 .description = row.column_optional_text(8),
                 .yjs_state = row.column_optional_text(9),
                 .route = row.column_optional_text(10),
                 .position_section = optional_real(row, 11),
                 .position_duedate = optional_real(row, 12),
                 .position_asignee = optional_real(row, 13),
                 .user_position = optional_real(row, 14),
                 .priority = row.column_optional_int(15),
                 .deadline = row.column_optional_text(16),
                 .completed_at = row.column_optional_text(17),
                 .length = {.minutes = row.column_int(18),
                            .hours = row.column_int(19),
                            .days = row.column_int(20),
                            .weeks = row.column_int(21)},
                 .parent_task_id = row.column_optional_text(22),
                 .recurrent_frequency = row.column_optional_text(23),
                 .recurrent_amount = row.column_optional_int(24),
                 .author_id = row.column_optional_text(25),
                 .last_message = row.column_text(26),
                 .created_at = row.column_text(27),
                 .updated_at = row.column_text(28)};
}

// Steps the already bound statement to its end and converts each row in result order; an empty
// result gives an empty vector.
std::vector<TaskRow> all_tasks(Statement& rows) {
  std::vector<TaskRow> tasks;
  while (rows.step()) tasks.push_back(task_from(rows));
  return tasks;
}

// Expects task_id in column 0 and user_id in column 1, as both assignee queries select them.
std::vector<TaskAssignee> all_assignees(Statement& rows) {
  std::vector<TaskAssignee> assignees;
  while (rows.step()) assignees.push_back({rows.column_text(0), rows.column_text(1)});
  return assignees;
}

// Binds the fields update_task() and create_task() both write, from ?3 on: ?1 is the id and
// ?2 the project.
void bind_fields(Statement& statement, const TaskRow& task) {
  // The placeholder numbers here must name the same columns in the INSERT of create_task() and the
  // UPDATE of update_task(), since both rely on this one binder.
  statement.bind(3, task.state_id).bind(4, task.id_code).bind(5, task.name);
  statement.bind(6, task.color).bind(7, task.logo).bind(8, task.cover);
  statement.bind(9, task.description).bind(10, task.yjs_state).bind(11, task.route);
  // The four positions are optional doubles, bound through bind_real when set and as SQL NULL when
  // empty.
  const auto bind_position = [&](int index, const std::optional<double>& position) {
    if (position) {
      statement.bind_real(index, *position);
    } else {
      statement.bind_null(index);
    }
  };
  bind_position(12, task.position_section);
  bind_position(13, task.position_duedate);
  bind_position(14, task.position_asignee);
  bind_position(15, task.user_position);
  statement.bind(16, task.priority).bind(17, task.deadline).bind(18, task.completed_at);
  statement.bind(19, task.length.minutes).bind(20, task.length.hours);
  statement.bind(21, task.length.days).bind(22, task.length.weeks);
  statement.bind(23, task.parent_task_id).bind(24, task.recurrent_frequency);
  statement.bind(25, task.recurrent_amount).bind(26, task.last_message);
  statement.bind(27, task.updated_at);
}

}  // namespace

std::vector<TaskRow> SqliteTaskStore::project_tasks(std::string_view project_id) {
  // rowid order returns the project's tasks in insertion order.
  auto rows = db_.prepare("SELECT " + std::string(kTaskColumns) +
                          " FROM tasks t WHERE t.project_id = ? ORDER BY t.rowid");
  rows.bind(1, project_id);
  return all_tasks(rows);
}

std::vector<TaskRow> SqliteTaskStore::member_tasks(std::string_view user_id,
                                                   std::string_view team_id) {
  // Returns tasks of team ?2's projects that user ?1 has joined; a project_members row with any
  // other status hides that project, and membership of the team itself is not checked here.
  auto rows = db_.prepare("SELECT " + std::string(kTaskColumns) +
                          " FROM tasks t JOIN projects p ON p.id = t.project_id "
                          "JOIN project_members m ON m.project_id = p.id AND m.user_id = ?1 "
                          "AND m.status = 'joined' WHERE p.team_id = ?2 ORDER BY t.rowid");
  rows.bind(1, user_id).bind(2, team_id);
  return all_tasks(rows);
}

std::optional<TaskRow> SqliteTaskStore::find_task(std::string_view id) {
  auto row = db_.prepare("SELECT " + std::string(kTaskColumns) + " FROM tasks t WHERE t.id = ?");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  return task_from(row);
}

std::vector<std::string> SqliteTaskStore::tasks_in_state(std::string_view state_id) {
  // Returns ids only, in insertion order; a state that no task uses gives an empty list.
  auto rows = db_.prepare("SELECT id FROM tasks WHERE state_id = ? ORDER BY rowid");
  rows.bind(1, state_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.column_text(0));
  return ids;
}

std::int64_t SqliteTaskStore::next_code(std::string_view project_id) {
  // The counter is bumped and read back in one statement with RETURNING, so nothing can run
  // between the increment and the read; a project at task_code_seq 41 yields 42 and stores 42.
  auto count = db_.prepare(
      "UPDATE projects SET task_code_seq = task_code_seq + 1 WHERE id = ? RETURNING task_code_seq");
  count.bind(1, project_id);
  // No returned row means no project has this id, so there is no counter to hand out.
  if (!count.step()) throw DatabaseError("no project " + std::string(project_id) + " to count in");
  return count.column_int(0);
}

// author_id (?28) and created_at (?29) are written only on insert; update_task() leaves them as
// first stored.
void SqliteTaskStore::create_task(const TaskRow& task) {
  auto insert = db_.prepare(
      "INSERT INTO tasks (id, project_id, state_id, id_code, name, color, logo, cover, "
      "description, yjs_state, route, position_section, position_duedate, position_asignee, "
      "user_position, priority, deadline, completed_at, length_minutes, length_hours, "
      "length_days, length_weeks, parent_task_id, recurrent_frequency, recurrent_amount, "
      "last_message, updated_at, author_id, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
      "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, "
      "?26, ?27, ?28, ?29)");
  insert.bind(1, task.id).bind(2, task.project_id);
  bind_fields(insert, task);
  insert.bind(28, task.author_id).bind(29, task.created_at);
  insert.step();
}

void SqliteTaskStore::update_task(const TaskRow& task) {
  // project_id is rewritten from the row, so passing a different project moves the task; an
  // unknown id matches no row and nothing is reported.
  auto update = db_.prepare(
      "UPDATE tasks SET project_id = ?2, state_id = ?3, id_code = ?4, name = ?5, color = ?6, "
      "logo = ?7, cover = ?8, description = ?9, yjs_state = ?10, route = ?11, "
      "position_section = ?12, position_duedate = ?13, position_asignee = ?14, "
      "user_position = ?15, priority = ?16, deadline = ?17, completed_at = ?18, "
      "length_minutes = ?19, length_hours = ?20, length_days = ?21, length_weeks = ?22, "
      "parent_task_id = ?23, recurrent_frequency = ?24, recurrent_amount = ?25, "
      "last_message = ?26, updated_at = ?27 WHERE id = ?1");
  update.bind(1, task.id).bind(2, task.project_id);
  bind_fields(update, task);
  update.step();
}

std::vector<std::string> SqliteTaskStore::assignees(std::string_view task_id) {
  // Insertion order, which set_assignees() makes the order of its user_ids argument.
  auto rows = db_.prepare("SELECT user_id FROM task_assignees WHERE task_id = ? ORDER BY rowid");
  rows.bind(1, task_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.column_text(0));
  return ids;
}

std::vector<TaskAssignee> SqliteTaskStore::project_assignees(std::string_view project_id) {
  // Only tasks of the given project contribute, ordered by when each assignment was inserted.
  auto rows = db_.prepare(
      "SELECT a.task_id, a.user_id FROM task_assignees a JOIN tasks t ON t.id = a.task_id "
      "WHERE t.project_id = ? ORDER BY a.rowid");
  rows.bind(1, project_id);
  return all_assignees(rows);
}

std::vector<TaskAssignee> SqliteTaskStore::member_assignees(std::string_view user_id,
                                                            std::string_view team_id) {
  // Applies the same joined-member filter as member_tasks(), so these assignees belong to the
  // tasks that query returns.
  auto rows = db_.prepare(
      "SELECT a.task_id, a.user_id FROM task_assignees a JOIN tasks t ON t.id = a.task_id "
      "JOIN projects p ON p.id = t.project_id JOIN project_members m ON m.project_id = p.id "
      "AND m.user_id = ?1 AND m.status = 'joined' WHERE p.team_id = ?2 ORDER BY a.rowid");
  rows.bind(1, user_id).bind(2, team_id);
  return all_assignees(rows);
}

void SqliteTaskStore::set_assignees(std::string_view task_id,
                                    const std::vector<std::string>& user_ids) {
  // Replaces the whole list: all current rows for the task go first, so an empty user_ids clears
  // the assignees; the delete and the inserts are separate statements and are all-or-nothing only
  // inside a caller's transaction.
  db_.prepare("DELETE FROM task_assignees WHERE task_id = ?").bind(1, task_id).step();
  auto insert = db_.prepare("INSERT INTO task_assignees (task_id, user_id) VALUES (?, ?)");
  for (const auto& user_id : user_ids) {
    // reset() lets the one prepared insert be stepped again with new values on each pass.
    insert.reset();
    insert.bind(1, task_id).bind(2, user_id);
    insert.step();
  }
}

}  // namespace quorvia::store
