// Teams, memberships and invitations on PostgreSQL.
#include <string>

#include "store/postgres/pg_store.h"
#include "store/postgres/pg_user_view.h"

namespace quorvia::store {

// Reads one team by id; the three flags come back as booleans, and logo, url and author_id come
// back as optionals because they may be NULL.
std::optional<TeamRow> PgTeamStore::find_team(std::string_view id) {
  const PgResult rows = db_.query(
      "SELECT id, name, logo, url, author_id, ambient_answers, brain_mention, reports_ai, "
      "created_at FROM teams WHERE id = $1",
      {id});
  if (rows.empty()) return std::nullopt;
  return TeamRow{.id = rows.text(0, 0),
                 .name = rows.text(0, 1),
                 .logo = rows.optional_text(0, 2),
                 .url = rows.optional_text(0, 3),
                 .author_id = rows.optional_text(0, 4),
                 .ambient_answers = rows.boolean(0, 5),
                 .brain_mention = rows.boolean(0, 6),
                 .reports_ai = rows.boolean(0, 7),
                 .created_at = rows.text(0, 8)};
}

// Creates a team with only its id, name, author and creation time; the statement names no other
// column, so the rest take the table's defaults.
void PgTeamStore::create_team(std::string_view id, std::string_view name,
                              std::string_view author_id, std::string_view created_at) {
  db_.query("INSERT INTO teams (id, name, author_id, created_at) VALUES ($1, $2, $3, $4)",
            {id, name, author_id, created_at});
}

// Each text column gets a pair of parameters: a flag saying whether the change is present and the
// value to write. The value lambda flattens the optional-of-optional to its inner optional, so url
// given as an empty inner optional sets url to NULL, while url not given keeps it.
void PgTeamStore::update_team(std::string_view id, const TeamChanges& changes) {
  // One statement: each column keeps its value unless its "set" flag says otherwise.
  const auto value = [](const auto& change) { return change ? *change : std::nullopt; };
  // The three flags use COALESCE instead: a null parameter keeps the stored value, so these
  // columns can be switched on or off but never set to NULL.
  db_.query(
      "UPDATE teams SET "
      "name = CASE WHEN $2 THEN $3 ELSE name END, "
      "url = CASE WHEN $4 THEN $5 ELSE url END, "
      "logo = CASE WHEN $6 THEN $7 ELSE logo END, "
      "ambient_answers = COALESCE($8::boolean, ambient_answers), "
      "brain_mention = COALESCE($9::boolean, brain_mention), "
      "reports_ai = COALESCE($10::boolean, reports_ai) WHERE id = $1",
      {id, changes.name.has_value(), changes.name, changes.url.has_value(), value(changes.url),
       changes.logo.has_value(), value(changes.logo), changes.ambient_answers,
       changes.brain_mention, changes.reports_ai});
}

// True when some other team already uses this url; except_team lets a team keep its own url on
// update.
bool PgTeamStore::address_taken(std::string_view url, std::string_view except_team) {
  return !db_.query("SELECT 1 FROM teams WHERE url = $1 AND id <> $2", {url, except_team}).empty();
}

void PgTeamStore::delete_team(std::string_view id) {
  db_.query("DELETE FROM teams WHERE id = $1", {id});
}

// Clears author_id on every team the user authored, leaving the teams themselves in place.
void PgTeamStore::forget_author(std::string_view user_id) {
  db_.query("UPDATE teams SET author_id = NULL WHERE author_id = $1", {user_id});
}

// Returns the user's status in the team, or std::nullopt when there is no membership row at all.
std::optional<std::string> PgTeamStore::membership(std::string_view team_id,
                                                   std::string_view user_id) {
  const PgResult rows = db_.query(
      "SELECT status FROM memberships WHERE team_id = $1 AND user_id = $2", {team_id, user_id});
  if (rows.empty()) return std::nullopt;
  return rows.text(0, 0);
}

// Inserts a membership or, if the pair already exists, only ever raises it to 'member': an
// existing 'invited' row given 'member' becomes 'member', while an existing 'member' row given
// 'invited' stays 'member'. created_at keeps its first value on conflict.
void PgTeamStore::add_member(std::string_view team_id, std::string_view user_id,
                             std::string_view status, std::string_view now) {
  db_.query(
      "INSERT INTO memberships (team_id, user_id, status, created_at) VALUES ($1, $2, $3, $4) "
      "ON CONFLICT (team_id, user_id) DO UPDATE SET status = CASE WHEN excluded.status = "
      "'member' THEN 'member' ELSE memberships.status END",
      {team_id, user_id, status, now});
}

// Removes the user from the team in three steps: the membership, their invitations to the team,
// and their project_members rows on every project of that team.
void PgTeamStore::remove_member(std::string_view team_id, std::string_view user_id) {
  db_.query("DELETE FROM memberships WHERE team_id = $1 AND user_id = $2", {team_id, user_id});
  db_.query("DELETE FROM invitations WHERE team_id = $1 AND user_id = $2", {team_id, user_id});
  db_.query(
      "DELETE FROM project_members WHERE user_id = $2 AND project_id IN "
      "(SELECT id FROM projects WHERE team_id = $1)",
      {team_id, user_id});
}

// Calls visit once per person with any membership status in the team, oldest membership first,
// with user_id breaking ties. The view borrows from `rows`, so it is valid only during the visit
// call.
void PgTeamStore::read_team_users(std::string_view team_id, const UserVisitor& visit) {
  // Built once, on first use; the text never depends on the arguments.
  static const std::string sql =
      "SELECT " + std::string(kPgUserColumns) +
      ", m.status FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = $1 "
      "ORDER BY m.created_at, m.user_id";
  const PgResult rows = db_.query(sql, {team_id});
  for (int row = 0; row < rows.rows(); ++row) {
    UserView user = pg_user_view(rows, row);
    // Column 18 is m.status, the first column after the 18 from kPgUserColumns at indices 0 to 17.
    user.membership = rows.view(row, 18);
    visit(user);
  }
}

// Only rows with status 'member' count, so invited users are left out; people_ids returns both.
std::vector<std::string> PgTeamStore::member_ids(std::string_view team_id) {
  return db_
      .query("SELECT user_id FROM memberships WHERE team_id = $1 AND status = 'member'", {team_id})
      .column_texts(0);
}

// Same people and order as read_team_users with fewer columns; each TeamPersonView borrows from
// `rows` and lives only for its visit call.
void PgTeamStore::read_people(std::string_view team_id, const TeamPersonVisitor& visit) {
  const PgResult rows = db_.query(
      "SELECT u.id, u.email, u.firstname, u.lastname, u.profile_img, m.status, u.state "
      "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = $1 "
      "ORDER BY m.created_at, m.user_id",
      {team_id});
  for (int row = 0; row < rows.rows(); ++row) {
    visit(TeamPersonView{.id = rows.view(row, 0),
                         .email = rows.view(row, 1),
                         .firstname = rows.view(row, 2),
                         .lastname = rows.view(row, 3),
                         .profile_img = rows.optional_view(row, 4),
                         .status = rows.view(row, 5),
                         .state = rows.view(row, 6)});
  }
}

std::vector<std::string> PgTeamStore::people_ids(std::string_view team_id) {
  return db_.query("SELECT user_id FROM memberships WHERE team_id = $1", {team_id}).column_texts(0);
}

// LIMIT 1 stops at the first full member found, which is enough to answer yes or no.
bool PgTeamStore::has_members(std::string_view team_id) {
  return !db_.query("SELECT 1 FROM memberships WHERE team_id = $1 AND status = 'member' LIMIT 1",
                    {team_id})
              .empty();
}

// All of a user's teams with any status, in the order the memberships were created.
std::vector<std::string> PgTeamStore::teams_of(std::string_view user_id) {
  return db_
      .query("SELECT team_id FROM memberships WHERE user_id = $1 ORDER BY created_at, team_id",
             {user_id})
      .column_texts(0);
}

std::vector<std::string> PgTeamStore::member_teams_of(std::string_view user_id) {
  return db_
      .query(
          "SELECT team_id FROM memberships WHERE user_id = $1 AND status = 'member' "
          "ORDER BY created_at, team_id",
          {user_id})
      .column_texts(0);
}

// COUNT(*) always yields one row, so reading row 0 works even when the user belongs nowhere, and
// the count is then 0.
std::size_t PgTeamStore::count_member_teams(std::string_view user_id) {
  return static_cast<std::size_t>(
      db_.query("SELECT COUNT(*) FROM memberships WHERE user_id = $1 AND status = 'member'",
                {user_id})
          .integer(0, 0));
}

std::vector<std::string> PgTeamStore::invited_teams(std::string_view user_id) {
  return db_
      .query(
          "SELECT team_id FROM memberships WHERE user_id = $1 AND status = 'invited' "
          "ORDER BY created_at, team_id",
          {user_id})
      .column_texts(0);
}

// Turns each pending 'invited' membership of the user into 'member' in one statement; other
// statuses are untouched.
void PgTeamStore::accept_invitations(std::string_view user_id) {
  db_.query("UPDATE memberships SET status = 'member' WHERE user_id = $1 AND status = 'invited'",
            {user_id});
}

// Same order as member_teams_of, but returns only the first team, or std::nullopt if the user is a
// full member nowhere.
std::optional<std::string> PgTeamStore::first_member_team(std::string_view user_id) {
  const PgResult rows = db_.query(
      "SELECT team_id FROM memberships WHERE user_id = $1 AND status = 'member' "
      "ORDER BY created_at, team_id LIMIT 1",
      {user_id});
  if (rows.empty()) return std::nullopt;
  return rows.text(0, 0);
}

// Returns user `id` only if `viewer` is a 'member' of at least one team where `id` has any
// membership row, an invitation included; otherwise std::nullopt, so a viewer gets no match for
// users outside their teams.
std::optional<TeammateRow> PgTeamStore::find_teammate(std::string_view id,
                                                      std::string_view viewer) {
  const PgResult rows = db_.query(
      "SELECT u.id, u.email FROM users u WHERE u.id = $1 AND EXISTS (SELECT 1 FROM "
      "memberships theirs JOIN memberships mine ON mine.team_id = theirs.team_id AND "
      "mine.user_id = $2 AND mine.status = 'member' WHERE theirs.user_id = u.id)",
      {id, viewer});
  if (rows.empty()) return std::nullopt;
  return TeammateRow{rows.text(0, 0), rows.text(0, 1)};
}

// Records one invitation row along with who sent it; message is bound as an optional, so
// std::nullopt stores NULL.
void PgTeamStore::add_invitation(std::string_view id, std::string_view team_id,
                                 std::string_view user_id, std::string_view invited_by,
                                 const std::optional<std::string>& message, std::string_view now) {
  db_.query(
      "INSERT INTO invitations (id, team_id, user_id, invited_by, message, created_at) "
      "VALUES ($1, $2, $3, $4, $5, $6)",
      {id, team_id, user_id, invited_by, message, now});
}

// Counts the invitation rows for this user and team; like count_member_teams, it always reads one
// row.
std::size_t PgTeamStore::count_invitations(std::string_view team_id, std::string_view user_id) {
  return static_cast<std::size_t>(
      db_.query("SELECT COUNT(*) FROM invitations WHERE team_id = $1 AND user_id = $2",
                {team_id, user_id})
          .integer(0, 0));
}

}  // namespace quorvia::store
