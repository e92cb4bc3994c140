// Projects and their member lists on SQLite.
#include <string>

#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {

// A NULL author_id reads as an empty string, and is_personal is stored as an integer where any
// nonzero value means personal.
std::optional<ProjectRow> SqliteProjectStore::find_project(std::string_view id) {
  auto row =
      db_.prepare("SELECT id, team_id, name, author_id, is_personal FROM projects WHERE id = ?");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  return ProjectRow{row.column_text(0), row.column_text(1), row.column_text(2),
                    row.column_is_null(3) ? std::string() : row.column_text(3),
                    row.column_int(4) != 0};
}

// The viewer appears in the join condition, not in WHERE, so a viewer with no member row still
// gets the project, with position and viewed_at read as NULL. A WHERE test on m.user_id would drop
// the project entirely.
std::optional<ProjectViewRow> SqliteProjectStore::read_project(std::string_view id,
                                                               std::string_view viewer) {
  auto row = db_.prepare(
      "SELECT p.id, p.name, p.description, p.is_personal, p.logo, p.color, p.letter, "
      "p.last_message, p.created_at, m.position, m.viewed_at FROM projects p "
      "LEFT JOIN project_members m ON m.project_id = p.id AND m.user_id = ?2 WHERE p.id = ?1");
  row.bind(1, id).bind(2, viewer);
  if (!row.step()) return std::nullopt;
  // Statement has no optional reader for reals, so position checks for NULL inline.
  return ProjectViewRow{.id = row.column_text(0),
                        .name = row.column_text(1),
                        .description = row.column_text(2),
                        .personal = row.column_int(3) != 0,
                        .logo = row.column_text(4),
                        .color = row.column_text(5),
                        .letter = row.column_text(6),
                        .last_message = row.column_optional_text(7),
                        .created_at = row.column_text(8),
                        .position = row.column_is_null(9) ? std::nullopt : std::optional(row.column_real(9)),
                        .viewed_at = row.column_optional_text(10)};
}

// A personal project's id reads as not found. Fields other than id and name keep their defaults,
// so personal is false and team_id is empty.
std::optional<ProjectRow> SqliteProjectStore::find_shared_project(std::string_view id) {
  auto row = db_.prepare("SELECT id, name FROM projects WHERE id = ? AND is_personal = 0");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  ProjectRow project;
  project.id = row.column_text(0);
  project.name = row.column_text(1);
  return project;
}

// Returns the first matching row, or nullopt when the user has none in the team.
std::optional<std::string> SqliteProjectStore::personal_project(std::string_view team_id,
                                                                std::string_view user_id) {
  auto row = db_.prepare(
      "SELECT id FROM projects WHERE team_id = ? AND author_id = ? AND is_personal = 1");
  row.bind(1, team_id).bind(2, user_id);
  if (!row.step()) return std::nullopt;
  return row.column_text(0);
}

// Binding ?10 twice starts updated_at equal to created_at. The bool is bound as 0 or 1, and a
// duplicate key comes out of step() as ConflictError.
void SqliteProjectStore::create_project(const NewProject& project) {
  auto insert = db_.prepare(
      "INSERT INTO projects (id, team_id, name, description, logo, color, letter, is_personal, "
      "author_id, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?10)");
  insert.bind(1, project.id).bind(2, project.team_id).bind(3, project.name);
  insert.bind(4, project.description).bind(5, project.logo).bind(6, project.color);
  insert.bind(7, project.letter).bind(8, std::int64_t{project.personal});
  insert.bind(9, project.author_id).bind(10, project.created_at);
  // Without RETURNING the insert produces no row, so step()'s false is the normal result.
  insert.step();
}

// Like the other updates here, an unknown id matches no row and raises no error.
void SqliteProjectStore::rename(std::string_view id, std::string_view name,
                                std::string_view letter) {
  auto update = db_.prepare("UPDATE projects SET name = ?, letter = ? WHERE id = ?");
  update.bind(1, name).bind(2, letter).bind(3, id);
  update.step();
}

void SqliteProjectStore::set_description(std::string_view id, std::string_view description) {
  auto update = db_.prepare("UPDATE projects SET description = ? WHERE id = ?");
  update.bind(1, description).bind(2, id);
  update.step();
}

void SqliteProjectStore::set_logo(std::string_view id, std::string_view logo) {
  auto update = db_.prepare("UPDATE projects SET logo = ? WHERE id = ?");
  update.bind(1, logo).bind(2, id);
  update.step();
}

void SqliteProjectStore::touch(std::string_view id, std::string_view now) {
  auto update = db_.prepare("UPDATE projects SET updated_at = ? WHERE id = ?");
  update.bind(1, now).bind(2, id);
  update.step();
}

void SqliteProjectStore::delete_project(std::string_view id) {
  auto drop = db_.prepare("DELETE FROM projects WHERE id = ?");
  drop.bind(1, id);
  drop.step();
}

// Only joined rows are listed. "position IS NULL" sorts placed rows (0) before unplaced ones (1).
// Example: A at 2.5, B at 1.0, personal unplaced C, and unplaced D older than E give B, A, C, E,
// D.
std::vector<std::string> SqliteProjectStore::navigation(std::string_view user_id,
                                                        std::string_view team_id) {
  // rowid grows with each insert: the newest project has the largest.
  auto rows = db_.prepare(
      "SELECT p.id FROM projects p JOIN project_members m ON m.project_id = p.id AND "
      "m.user_id = ?1 AND m.status = 'joined' WHERE p.team_id = ?2 "
      "ORDER BY m.position IS NULL, m.position, p.is_personal DESC, p.rowid DESC");
  rows.bind(1, user_id).bind(2, team_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.column_text(0));
  return ids;
}

std::optional<std::string> SqliteProjectStore::member_status(std::string_view project_id,
                                                             std::string_view user_id) {
  auto row = db_.prepare("SELECT status FROM project_members WHERE project_id = ? AND user_id = ?");
  row.bind(1, project_id).bind(2, user_id);
  if (!row.step()) return std::nullopt;
  return row.column_text(0);
}

// A tie on created_at falls back to project_id, so the order is the same on each call.
std::vector<std::string> SqliteProjectStore::pending_projects(std::string_view user_id) {
  auto rows = db_.prepare(
      "SELECT project_id FROM project_members WHERE user_id = ? AND status = 'pending' "
      "ORDER BY created_at, project_id");
  rows.bind(1, user_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.column_text(0));
  return ids;
}

// The ON CONFLICT target shows (project_id, user_id) is unique. A pending row only has its status
// changed, keeping its created_at, invited_by, viewed_at and position, while a new row gets now
// for both times.
void SqliteProjectStore::add_joined(std::string_view project_id, std::string_view user_id,
                                    std::string_view now) {
  auto insert = db_.prepare(
      "INSERT INTO project_members (project_id, user_id, status, viewed_at, created_at) "
      "VALUES (?1, ?2, 'joined', ?3, ?3) "
      "ON CONFLICT (project_id, user_id) DO UPDATE SET status = 'joined'");
  insert.bind(1, project_id).bind(2, user_id).bind(3, now);
  insert.step();
}

// With no ON CONFLICT clause, adding someone already on the list, pending or joined, breaks the
// unique (project_id, user_id) key, and step() throws ConflictError.
void SqliteProjectStore::add_pending(std::string_view project_id, std::string_view user_id,
                                     std::string_view invited_by, std::string_view now) {
  auto insert = db_.prepare(
      "INSERT INTO project_members (project_id, user_id, status, invited_by, viewed_at, "
      "created_at) VALUES (?1, ?2, 'pending', ?3, ?4, ?4)");
  insert.bind(1, project_id).bind(2, user_id).bind(3, invited_by).bind(4, now);
  insert.step();
}

// Removing someone not on the list deletes nothing and raises no error.
void SqliteProjectStore::remove_member(std::string_view project_id, std::string_view user_id) {
  auto drop = db_.prepare("DELETE FROM project_members WHERE project_id = ? AND user_id = ?");
  drop.bind(1, project_id).bind(2, user_id);
  drop.step();
}

// A tie on created_at falls back to user_id, so the order is the same on each call.
std::vector<std::string> SqliteProjectStore::joined_members(std::string_view project_id) {
  auto rows = db_.prepare(
      "SELECT user_id FROM project_members WHERE project_id = ? AND status = 'joined' "
      "ORDER BY created_at, user_id");
  rows.bind(1, project_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.column_text(0));
  return ids;
}

// The inner join skips any member row whose user row is missing. u.id equals m.user_id here, so it
// breaks ties as in joined_members.
std::vector<ProjectMemberRow> SqliteProjectStore::members(std::string_view project_id) {
  auto rows = db_.prepare(
      "SELECT u.id, u.firstname, u.lastname, u.profile_img, u.email, u.state, m.status "
      "FROM project_members m JOIN users u ON u.id = m.user_id WHERE m.project_id = ? "
      "ORDER BY m.created_at, u.id");
  rows.bind(1, project_id);
  std::vector<ProjectMemberRow> members;
  while (rows.step()) {
    members.push_back(ProjectMemberRow{
        rows.column_text(0), rows.column_text(1), rows.column_text(2), rows.column_optional_text(3),
        rows.column_text(4), rows.column_text(5), rows.column_text(6)});
  }
  return members;
}

// bind_real keeps the position a double. A user not on the list matches no row and nothing
// happens.
void SqliteProjectStore::set_position(std::string_view project_id, std::string_view user_id,
                                      double position) {
  auto update =
      db_.prepare("UPDATE project_members SET position = ? WHERE project_id = ? AND user_id = ?");
  update.bind_real(1, position).bind(2, project_id).bind(3, user_id);
  update.step();
}

}  // namespace quorvia::store
