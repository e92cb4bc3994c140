// Projects and their member lists on PostgreSQL.
#include <string>

#include "store/postgres/pg_store.h"

namespace quorvia::store {

std::optional<ProjectRow> PgProjectStore::find_project(std::string_view id) {
  const PgResult rows = db_.query(
      "SELECT id, team_id, name, author_id, is_personal FROM projects WHERE id = $1", {id});
  if (rows.empty()) return std::nullopt;
  // A null author_id reads as an empty string.
  return ProjectRow{rows.text(0, 0), rows.text(0, 1), rows.text(0, 2),
                    rows.optional_text(0, 3).value_or(""), rows.boolean(0, 4)};
}

std::optional<ProjectViewRow> PgProjectStore::read_project(std::string_view id,
                                                           std::string_view viewer) {
  // The LEFT JOIN finds the project even when the viewer is not a member; position and viewed_at
  // then come back empty.
  const PgResult rows = db_.query(
      "SELECT p.id, p.name, p.description, p.is_personal, p.logo, p.color, p.letter, "
      "p.last_message, p.created_at, m.position, m.viewed_at FROM projects p "
      "LEFT JOIN project_members m ON m.project_id = p.id AND m.user_id = $2 WHERE p.id = $1",
      {id, viewer});
  if (rows.empty()) return std::nullopt;
  return ProjectViewRow{.id = rows.text(0, 0),
                        .name = rows.text(0, 1),
                        .description = rows.text(0, 2),
                        .personal = rows.boolean(0, 3),
                        .logo = rows.text(0, 4),
                        .color = rows.text(0, 5),
                        .letter = rows.text(0, 6),
                        .last_message = rows.optional_text(0, 7),
                        .created_at = rows.text(0, 8),
                        .position = rows.is_null(0, 9) ? std::nullopt : std::optional(rows.real(0, 9)),
                        .viewed_at = rows.optional_text(0, 10)};
}

std::optional<ProjectRow> PgProjectStore::find_shared_project(std::string_view id) {
  // Personal projects are filtered out, so asking for one reads as not found.
  const PgResult rows =
      db_.query("SELECT id, name FROM projects WHERE id = $1 AND NOT is_personal", {id});
  if (rows.empty()) return std::nullopt;
  // Only id and name are filled; the other fields keep ProjectRow's defaults.
  ProjectRow project;
  project.id = rows.text(0, 0);
  project.name = rows.text(0, 1);
  return project;
}

std::optional<std::string> PgProjectStore::personal_project(std::string_view team_id,
                                                            std::string_view user_id) {
  const PgResult rows =
      db_.query("SELECT id FROM projects WHERE team_id = $1 AND author_id = $2 AND is_personal",
                {team_id, user_id});
  // Empty when the user has no personal project in that team.
  if (rows.empty()) return std::nullopt;
  return rows.text(0, 0);
}

void PgProjectStore::create_project(const NewProject& project) {
  // $10 fills both created_at and updated_at, so a new project starts with the two equal.
  db_.query(
      "INSERT INTO projects (id, team_id, name, description, logo, color, letter, is_personal, "
      "author_id, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $10)",
      {project.id, project.team_id, project.name, project.description, project.logo, project.color,
       project.letter, project.personal, project.author_id, project.created_at});
}

void PgProjectStore::rename(std::string_view id, std::string_view name, std::string_view letter) {
  // The letter changes together with the name; both come from the caller.
  db_.query("UPDATE projects SET name = $1, letter = $2 WHERE id = $3", {name, letter, id});
}

void PgProjectStore::set_description(std::string_view id, std::string_view description) {
  db_.query("UPDATE projects SET description = $1 WHERE id = $2", {description, id});
}

void PgProjectStore::set_logo(std::string_view id, std::string_view logo) {
  db_.query("UPDATE projects SET logo = $1 WHERE id = $2", {logo, id});
}

void PgProjectStore::touch(std::string_view id, std::string_view now) {
  db_.query("UPDATE projects SET updated_at = $1 WHERE id = $2", {now, id});
}

void PgProjectStore::delete_project(std::string_view id) {
  db_.query("DELETE FROM projects WHERE id = $1", {id});
}

// Only the team's projects the user has joined are listed. Positioned ones come first by position,
// because false sorts before true in `position IS NULL`. Then personal projects come before shared
// ones, then newest first. Example: positions 2 and 1 plus two unpositioned projects give 1, 2,
// then any personal one, then the rest newest first.
std::vector<std::string> PgProjectStore::navigation(std::string_view user_id,
                                                    std::string_view team_id) {
  // created_seq grows with each insert: the newest project has the largest.
  return db_
      .query(
          "SELECT p.id FROM projects p JOIN project_members m ON m.project_id = p.id AND "
          "m.user_id = $1 AND m.status = 'joined' WHERE p.team_id = $2 "
          "ORDER BY m.position IS NULL, m.position, p.is_personal DESC, p.created_seq DESC",
          {user_id, team_id})
      .column_texts(0);
}

std::optional<std::string> PgProjectStore::member_status(std::string_view project_id,
                                                         std::string_view user_id) {
  const PgResult rows =
      db_.query("SELECT status FROM project_members WHERE project_id = $1 AND user_id = $2",
                {project_id, user_id});
  // Empty means the pair has no row; otherwise this is the status text, such as 'joined' or
  // 'pending'.
  if (rows.empty()) return std::nullopt;
  return rows.text(0, 0);
}

std::vector<std::string> PgProjectStore::pending_projects(std::string_view user_id) {
  // Ties in created_at fall back to project_id, so the order is stable.
  return db_
      .query(
          "SELECT project_id FROM project_members WHERE user_id = $1 AND status = 'pending' "
          "ORDER BY created_at, project_id",
          {user_id})
      .column_texts(0);
}

void PgProjectStore::add_joined(std::string_view project_id, std::string_view user_id,
                                std::string_view now) {
  // An existing row for the pair, such as a pending invitation, turns into 'joined' and keeps its
  // viewed_at, created_at and invited_by.
  db_.query(
      "INSERT INTO project_members (project_id, user_id, status, viewed_at, created_at) "
      "VALUES ($1, $2, 'joined', $3, $3) "
      "ON CONFLICT (project_id, user_id) DO UPDATE SET status = 'joined'",
      {project_id, user_id, now});
}

void PgProjectStore::add_pending(std::string_view project_id, std::string_view user_id,
                                 std::string_view invited_by, std::string_view now) {
  // No ON CONFLICT here. Since add_joined's conflict target shows (project_id, user_id) is unique,
  // a second row for the pair makes this statement fail.
  db_.query(
      "INSERT INTO project_members (project_id, user_id, status, invited_by, viewed_at, "
      "created_at) VALUES ($1, $2, 'pending', $3, $4, $4)",
      {project_id, user_id, invited_by, now});
}

void PgProjectStore::remove_member(std::string_view project_id, std::string_view user_id) {
  // Deleting a pair that has no row changes nothing.
  db_.query("DELETE FROM project_members WHERE project_id = $1 AND user_id = $2",
            {project_id, user_id});
}

std::vector<std::string> PgProjectStore::joined_members(std::string_view project_id) {
  return db_
      .query(
          "SELECT user_id FROM project_members WHERE project_id = $1 AND status = 'joined' "
          "ORDER BY created_at, user_id",
          {project_id})
      .column_texts(0);
}

std::vector<ProjectMemberRow> PgProjectStore::members(std::string_view project_id) {
  // Lists pending members as well as joined ones, and each row's last field is its status. The
  // inner join drops member rows whose user is missing.
  const PgResult rows = db_.query(
      "SELECT u.id, u.firstname, u.lastname, u.profile_img, u.email, u.state, m.status "
      "FROM project_members m JOIN users u ON u.id = m.user_id WHERE m.project_id = $1 "
      "ORDER BY m.created_at, u.id",
      {project_id});
  std::vector<ProjectMemberRow> members;
  members.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) {
    // profile_img may be null; every other column is read as text.
    members.push_back(ProjectMemberRow{rows.text(row, 0), rows.text(row, 1), rows.text(row, 2),
                                       rows.optional_text(row, 3), rows.text(row, 4),
                                       rows.text(row, 5), rows.text(row, 6)});
  }
  return members;
}

void PgProjectStore::set_position(std::string_view project_id, std::string_view user_id,
                                  double position) {
  // Without a membership row for the pair, nothing is updated.
  db_.query("UPDATE project_members SET position = $1 WHERE project_id = $2 AND user_id = $3",
            {position, project_id, user_id});
}

}  // namespace quorvia::store
