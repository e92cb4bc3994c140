// Teams, memberships and invitations on SQLite.
#include <string>

#include "store/sqlite/shared_statements.h"
#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {

namespace {

// Collects the text of column 0 from every row, in result order.
std::vector<std::string> first_column(Statement& rows) {
  std::vector<std::string> values;
  while (rows.step()) values.push_back(rows.column_text(0));
  return values;
}

}  // namespace

std::optional<TeamRow> SqliteTeamStore::find_team(std::string_view id) {
  auto row = db_.prepare(
      "SELECT id, name, logo, url, author_id, ambient_answers, brain_mention, reports_ai, "
      "created_at FROM teams WHERE id = ?");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  // The three flags are stored as integers; any nonzero value reads as true.
  return TeamRow{.id = row.column_text(0),
                 .name = row.column_text(1),
                 .logo = row.column_optional_text(2),
                 .url = row.column_optional_text(3),
                 .author_id = row.column_optional_text(4),
                 .ambient_answers = row.column_int(5) != 0,
                 .brain_mention = row.column_int(6) != 0,
                 .reports_ai = row.column_int(7) != 0,
                 .created_at = row.column_text(8)};
}

void SqliteTeamStore::create_team(std::string_view id, std::string_view name,
                                  std::string_view author_id, std::string_view created_at) {
  // Only these four columns are written; logo, url and the flags take whatever defaults the table
  // gives them.
  auto insert = db_.prepare("INSERT INTO teams (id, name, author_id, created_at) VALUES (?,?,?,?)");
  insert.bind(1, id).bind(2, name).bind(3, author_id).bind(4, created_at);
  insert.step();
}

// Each field present in changes runs its own fixed statement and absent fields are left alone, so
// empty changes issue no statement; this method does not group the updates into one.
void SqliteTeamStore::update_team(std::string_view id, const TeamChanges& changes) {
  if (changes.name) {
    auto update = db_.prepare("UPDATE teams SET name = ? WHERE id = ?");
    update.bind(1, *changes.name).bind(2, id);
    update.step();
  }
  if (changes.url) {
    auto update = db_.prepare("UPDATE teams SET url = ? WHERE id = ?");
    update.bind(1, *changes.url).bind(2, id);
    update.step();
  }
  if (changes.logo) {
    auto update = db_.prepare("UPDATE teams SET logo = ? WHERE id = ?");
    update.bind(1, *changes.logo).bind(2, id);
    update.step();
  }
  // Skips an unset flag; a set one is stored as 1 or 0.
  const auto set_flag = [&](std::string_view sql, const std::optional<bool>& value) {
    if (!value) return;
    auto update = db_.prepare(sql);
    update.bind(1, std::int64_t{*value}).bind(2, id);
    update.step();
  };
  set_flag("UPDATE teams SET ambient_answers = ? WHERE id = ?", changes.ambient_answers);
  set_flag("UPDATE teams SET brain_mention = ? WHERE id = ?", changes.brain_mention);
  set_flag("UPDATE teams SET reports_ai = ? WHERE id = ?", changes.reports_ai);
}

// Excludes except_team so a team can keep its own address when it saves it again; any other team's
// row with this url means the address is taken.
bool SqliteTeamStore::address_taken(std::string_view url, std::string_view except_team) {
  auto taken = db_.prepare("SELECT 1 FROM teams WHERE url = ? AND id <> ?");
  taken.bind(1, url).bind(2, except_team);
  return taken.step();
}

// Only the teams row is deleted by this statement.
void SqliteTeamStore::delete_team(std::string_view id) {
  auto drop = db_.prepare("DELETE FROM teams WHERE id = ?");
  drop.bind(1, id);
  drop.step();
}

// Clears authorship on every team the user created while keeping those teams.
void SqliteTeamStore::forget_author(std::string_view user_id) {
  auto update = db_.prepare("UPDATE teams SET author_id = NULL WHERE author_id = ?");
  update.bind(1, user_id);
  update.step();
}

// Returns the stored status text, or nullopt when the user has no row in that team.
std::optional<std::string> SqliteTeamStore::membership(std::string_view team_id,
                                                       std::string_view user_id) {
  auto row = db_.prepare("SELECT status FROM memberships WHERE team_id = ? AND user_id = ?");
  row.bind(1, team_id).bind(2, user_id);
  if (!row.step()) return std::nullopt;
  return row.column_text(0);
}

void SqliteTeamStore::add_member(std::string_view team_id, std::string_view user_id,
                                 std::string_view status, std::string_view now) {
  // Upsert on (team_id, user_id): a new pair is stored with the given status, while an existing
  // one changes only to 'member'. An invited row given 'member' is promoted, but a member given
  // 'invited' stays a member, and the first created_at is kept.
  auto insert = db_.prepare(
      "INSERT INTO memberships (team_id, user_id, status, created_at) VALUES (?,?,?,?) "
      "ON CONFLICT (team_id, user_id) DO UPDATE SET status = CASE WHEN excluded.status = "
      "'member' THEN 'member' ELSE memberships.status END");
  insert.bind(1, team_id).bind(2, user_id).bind(3, status).bind(4, now);
  insert.step();
}

// Clears the membership, the invitations for the same pair and the user's project memberships in
// that team's projects, in three statements.
void SqliteTeamStore::remove_member(std::string_view team_id, std::string_view user_id) {
  auto drop = db_.prepare("DELETE FROM memberships WHERE team_id = ? AND user_id = ?");
  drop.bind(1, team_id).bind(2, user_id);
  drop.step();
  auto invitation = db_.prepare("DELETE FROM invitations WHERE team_id = ? AND user_id = ?");
  invitation.bind(1, team_id).bind(2, user_id);
  invitation.step();
  // Numbered placeholders let team and user be bound in the same order as the two deletes above,
  // while the SQL uses them the other way round.
  auto projects = db_.prepare(
      "DELETE FROM project_members WHERE user_id = ?2 AND project_id IN "
      "(SELECT id FROM projects WHERE team_id = ?1)");
  projects.bind(1, team_id).bind(2, user_id);
  projects.step();
}

void SqliteTeamStore::read_team_users(std::string_view team_id, const UserVisitor& visit) {
  // Rows carry the user columns that user_view() reads, with the membership status in column 18.
  auto rows = db_.prepare(kTeamUsersInJoinOrder);
  rows.bind(1, team_id);
  while (rows.step()) {
    UserView user = user_view(rows);
    user.membership = rows.column_view(18);
    // The views refer to the row being stepped, so a visitor must copy whatever it keeps past its
    // own call.
    visit(user);
  }
}

std::vector<std::string> SqliteTeamStore::member_ids(std::string_view team_id) {
  // Only status 'member' counts, so invited users are left out; the query gives no ORDER BY.
  auto rows =
      db_.prepare("SELECT user_id FROM memberships WHERE team_id = ? AND status = 'member'");
  rows.bind(1, team_id);
  return first_column(rows);
}

void SqliteTeamStore::read_people(std::string_view team_id, const TeamPersonVisitor& visit) {
  auto rows = db_.prepare(kTeamPeopleInJoinOrder);
  rows.bind(1, team_id);
  while (rows.step()) {
    // Reads the seven columns of the shared people query by index; profile_img may be NULL.
    visit(TeamPersonView{.id = rows.column_view(0),
                         .email = rows.column_view(1),
                         .firstname = rows.column_view(2),
                         .lastname = rows.column_view(3),
                         .profile_img = rows.column_optional_view(4),
                         .status = rows.column_view(5),
                         .state = rows.column_view(6)});
  }
}

std::vector<std::string> SqliteTeamStore::people_ids(std::string_view team_id) {
  // Unlike member_ids(), every status is returned, invited users included.
  auto rows = db_.prepare("SELECT user_id FROM memberships WHERE team_id = ?");
  rows.bind(1, team_id);
  return first_column(rows);
}

bool SqliteTeamStore::has_members(std::string_view team_id) {
  // Stepping once is enough: any member row answers yes.
  auto row = db_.prepare("SELECT 1 FROM memberships WHERE team_id = ? AND status = 'member'");
  row.bind(1, team_id);
  return row.step();
}

std::vector<std::string> SqliteTeamStore::teams_of(std::string_view user_id) {
  // Any status is included; created_at then team_id gives a stable order even for rows created at
  // the same moment.
  auto rows =
      db_.prepare("SELECT team_id FROM memberships WHERE user_id = ? ORDER BY created_at, team_id");
  rows.bind(1, user_id);
  return first_column(rows);
}

std::vector<std::string> SqliteTeamStore::member_teams_of(std::string_view user_id) {
  auto rows = db_.prepare(
      "SELECT team_id FROM memberships WHERE user_id = ? AND status = 'member' "
      "ORDER BY created_at, team_id");
  rows.bind(1, user_id);
  return first_column(rows);
}

std::size_t SqliteTeamStore::count_member_teams(std::string_view user_id) {
  auto count =
      db_.prepare("SELECT COUNT(*) FROM memberships WHERE user_id = ? AND status = 'member'");
  count.bind(1, user_id);
  // COUNT(*) always yields one row, so the value is read without checking step().
  count.step();
  return static_cast<std::size_t>(count.column_int(0));
}

std::vector<std::string> SqliteTeamStore::invited_teams(std::string_view user_id) {
  auto rows = db_.prepare(
      "SELECT team_id FROM memberships WHERE user_id = ? AND status = 'invited' "
      "ORDER BY created_at, team_id");
  rows.bind(1, user_id);
  return first_column(rows);
}

void SqliteTeamStore::accept_invitations(std::string_view user_id) {
  // Promotes every pending invitation of the user at once, in any team.
  auto promote = db_.prepare(
      "UPDATE memberships SET status = 'member' WHERE user_id = ? AND status = 'invited'");
  promote.bind(1, user_id);
  promote.step();
}

std::optional<std::string> SqliteTeamStore::first_member_team(std::string_view user_id) {
  // Same filter and order as member_teams_of(), so this is that list's first entry, or nullopt
  // when the list is empty.
  auto first = db_.prepare(
      "SELECT team_id FROM memberships WHERE user_id = ? AND status = 'member' "
      "ORDER BY created_at, team_id LIMIT 1");
  first.bind(1, user_id);
  if (!first.step()) return std::nullopt;
  return first.column_text(0);
}

std::optional<TeammateRow> SqliteTeamStore::find_teammate(std::string_view id,
                                                          std::string_view viewer) {
  // Returns user ?1 only if some team holds a row for them and a 'member' row for the viewer.
  // Their own status is not checked, so an invited user is visible, and viewers find themselves in
  // any team they are a member of.
  auto row = db_.prepare(
      "SELECT u.id, u.email FROM users u WHERE u.id = ?1 AND EXISTS (SELECT 1 FROM "
      "memberships theirs JOIN memberships mine ON mine.team_id = theirs.team_id AND "
      "mine.user_id = ?2 AND mine.status = 'member' WHERE theirs.user_id = u.id)");
  row.bind(1, id).bind(2, viewer);
  if (!row.step()) return std::nullopt;
  return TeammateRow{row.column_text(0), row.column_text(1)};
}

void SqliteTeamStore::add_invitation(std::string_view id, std::string_view team_id,
                                     std::string_view user_id, std::string_view invited_by,
                                     const std::optional<std::string>& message,
                                     std::string_view now) {
  auto invitation = db_.prepare(
      "INSERT INTO invitations (id, team_id, user_id, invited_by, message, created_at) "
      "VALUES (?,?,?,?,?,?)");
  // Each call adds a separate row, so count_invitations() grows with repeated invitations to the
  // same pair.
  invitation.bind(1, id).bind(2, team_id).bind(3, user_id).bind(4, invited_by);
  invitation.bind(5, message).bind(6, now);
  invitation.step();
}

std::size_t SqliteTeamStore::count_invitations(std::string_view team_id, std::string_view user_id) {
  auto count = db_.prepare("SELECT COUNT(*) FROM invitations WHERE team_id = ? AND user_id = ?");
  count.bind(1, team_id).bind(2, user_id);
  count.step();
  return static_cast<std::size_t>(count.column_int(0));
}

}  // namespace quorvia::store
