// Users, sessions, link tokens and settings on SQLite.
#include <string>

#include "store/sqlite/shared_statements.h"
#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {

namespace {

// Steps the statement itself, so callers only bind; expects id, email, state and password_hash in
// that order, with the hash allowed to be NULL.
std::optional<AccountRow> account_from(Statement& row) {
  if (!row.step()) return std::nullopt;
  return AccountRow{row.column_text(0), row.column_text(1), row.column_text(2),
                    row.column_optional_text(3)};
}

// Column order is kSettingColumns; active is stored as an integer and any nonzero value reads as
// true.
SettingRow setting_from(const Statement& row) {
  return SettingRow{row.column_text(0), row.column_text(1), row.column_int(2) != 0,
                    row.column_text(3), row.column_text(4)};
}

std::optional<SettingRow> setting_from_step(Statement& row) {
  if (!row.step()) return std::nullopt;
  return setting_from(row);
}

// Shared by the three setting queries, so setting_from() always sees the same column order.
constexpr std::string_view kSettingColumns = "id, name, active, created_at, updated_at";

}  // namespace

// Must follow kUserColumns: column 15 is skipped, created_at and updated_at are 16 and 17, and
// membership stays empty for team queries to fill from column 18.
UserView user_view(const Statement& row) {
  return UserView{.id = row.column_view(0),
                  .email = row.column_view(1),
                  .firstname = row.column_view(2),
                  .lastname = row.column_view(3),
                  .profile_img = row.column_optional_view(4),
                  .state = row.column_view(5),
                  .language = row.column_optional_view(6),
                  .theme = row.column_optional_view(7),
                  .role = row.column_optional_view(8),
                  .description = row.column_optional_view(9),
                  .currency = row.column_optional_view(10),
                  .rate = row.column_optional_int(11),
                  .logged = row.column_int(12) != 0,
                  .login = row.column_view(13),
                  .device_id = row.column_optional_view(14),
                  .created_at = row.column_view(16),
                  .updated_at = row.column_view(17),
                  .membership = {}};
}

bool SqliteUserStore::read_user(std::string_view id, const UserVisitor& visit) {
  // Built once on the first call, so every call prepares the same text.
  static const std::string sql = "SELECT " + std::string(kUserColumns) + " FROM users WHERE id = ?";
  auto row = db_.prepare(sql);
  row.bind(1, id);
  // An unknown id returns false and never calls visit.
  if (!row.step()) return false;
  visit(user_view(row));
  return true;
}

std::optional<AccountRow> SqliteUserStore::find_account_by_email(std::string_view email) {
  // The state is not filtered, so accounts in any state are found.
  auto row = db_.prepare("SELECT id, email, state, password_hash FROM users WHERE email = ?");
  row.bind(1, email);
  return account_from(row);
}

std::optional<AccountRow> SqliteUserStore::find_account(std::string_view id) {
  auto row = db_.prepare("SELECT id, email, state, password_hash FROM users WHERE id = ?");
  row.bind(1, id);
  return account_from(row);
}

// Only state 'active' counts; unknown users and every other state give false.
bool SqliteUserStore::is_active(std::string_view id) {
  auto row = db_.prepare("SELECT 1 FROM users WHERE id = ? AND state = 'active'");
  row.bind(1, id);
  return row.step();
}

std::optional<std::int64_t> SqliteUserStore::sessions_valid_since(std::string_view id) {
  // nullopt both for unknown users and for users who are not 'active', so such a user has no valid
  // session at all; end_sessions() sets the stored time.
  auto row =
      db_.prepare("SELECT credentials_changed_ms FROM users WHERE id = ? AND state = 'active'");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  return row.column_int(0);
}

void SqliteUserStore::create_user(const NewUser& user) {
  // ?9 fills both created_at and updated_at, so a new user starts with the two equal.
  auto insert = db_.prepare(
      "INSERT INTO users (id, email, password_hash, state, firstname, lastname, profile_img, "
      "login, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9)");
  insert.bind(1, user.id).bind(2, user.email).bind(3, user.password_hash).bind(4, user.state);
  insert.bind(5, user.firstname).bind(6, user.lastname).bind(7, user.profile_img);
  insert.bind(8, user.login).bind(9, user.created_at);
  insert.step();
}

std::optional<std::string> SqliteUserStore::current_team(std::string_view user_id) {
  // The join keeps the stored team only while the user is still a 'member' of it; a team the user
  // left or is only invited to gives nullopt, but the stored value itself is not cleared.
  auto row = db_.prepare(
      "SELECT u.current_team_id FROM users u JOIN memberships m ON m.team_id = "
      "u.current_team_id AND m.user_id = u.id AND m.status = 'member' WHERE u.id = ?");
  row.bind(1, user_id);
  if (row.step() && !row.column_is_null(0)) return row.column_text(0);
  return std::nullopt;
}

// No membership check here; current_team() filters at read time.
void SqliteUserStore::set_current_team(std::string_view user_id, std::string_view team_id) {
  auto update = db_.prepare("UPDATE users SET current_team_id = ? WHERE id = ?");
  update.bind(1, team_id).bind(2, user_id);
  update.step();
}

void SqliteUserStore::move_current_team_away(std::string_view user_id, std::string_view team_id) {
  // Changes the row only when the current team is unset or is the team being left; it then becomes
  // the earliest-joined 'member' team, or NULL when none is left. Example: leaving T1 with member
  // rows T2 then T3 picks T2. The membership for team_id must already be gone, or the subquery may
  // pick that same team again.
  auto move = db_.prepare(
      "UPDATE users SET current_team_id = (SELECT team_id FROM memberships WHERE user_id = ?1 "
      "AND status = 'member' ORDER BY created_at LIMIT 1) WHERE id = ?1 AND "
      "(current_team_id IS NULL OR current_team_id = ?2)");
  move.bind(1, user_id).bind(2, team_id);
  move.step();
}

void SqliteUserStore::complete_invited(std::string_view user_id, std::string_view password_hash,
                                       std::string_view firstname, std::string_view lastname,
                                       const std::optional<std::string>& profile_img) {
  // Only affects users still in state 'invited' and does not change the state; COALESCE keeps the
  // current image when none is given, and login is reset to an empty string.
  auto update = db_.prepare(
      "UPDATE users SET password_hash = ?, firstname = ?, lastname = ?, "
      "profile_img = COALESCE(?, profile_img), login = '' WHERE id = ? AND state = 'invited'");
  update.bind(1, password_hash).bind(2, firstname).bind(3, lastname).bind(4, profile_img);
  update.bind(5, user_id);
  update.step();
}

void SqliteUserStore::set_names_and_login(std::string_view user_id, std::string_view firstname,
                                          std::string_view lastname, std::string_view login) {
  auto update = db_.prepare("UPDATE users SET firstname = ?, lastname = ?, login = ? WHERE id = ?");
  update.bind(1, firstname).bind(2, lastname).bind(3, login).bind(4, user_id);
  update.step();
}

// Sets the state whatever it was before; the password hash is kept.
void SqliteUserStore::activate(std::string_view user_id, std::string_view now) {
  auto update = db_.prepare("UPDATE users SET state = 'active', updated_at = ? WHERE id = ?");
  update.bind(1, now).bind(2, user_id);
  update.step();
}

// Also clears password_hash, so the account has no password afterwards.
void SqliteUserStore::activate_without_password(std::string_view user_id, std::string_view now) {
  auto update = db_.prepare(
      "UPDATE users SET state = 'active', password_hash = NULL, updated_at = ? WHERE id = ?");
  update.bind(1, now).bind(2, user_id);
  update.step();
}

// Setting a password also makes the account 'active', whatever its state was.
void SqliteUserStore::reset_password(std::string_view user_id, std::string_view password_hash,
                                     std::string_view now) {
  auto update = db_.prepare(
      "UPDATE users SET password_hash = ?, state = 'active', updated_at = ? WHERE id = ?");
  update.bind(1, password_hash).bind(2, now).bind(3, user_id);
  update.step();
}

void SqliteUserStore::update_profile(std::string_view user_id, const ProfileChanges& changes,
                                     std::string_view now) {
  // One statement per column, each a fixed text: the compiled statements are reused.
  const auto set_text = [&](std::string_view sql,
                            const std::optional<std::optional<std::string>>& value) {
    // The outer optional chooses whether the column is written at all; the inner one is what gets
    // bound as the new value.
    if (!value) return;
    auto update = db_.prepare(sql);
    update.bind(1, *value).bind(2, user_id);
    update.step();
  };
  set_text("UPDATE users SET firstname = ? WHERE id = ?", changes.firstname);
  set_text("UPDATE users SET lastname = ? WHERE id = ?", changes.lastname);
  set_text("UPDATE users SET profile_img = ? WHERE id = ?", changes.profile_img);
  set_text("UPDATE users SET role = ? WHERE id = ?", changes.role);
  set_text("UPDATE users SET theme = ? WHERE id = ?", changes.theme);
  set_text("UPDATE users SET currency = ? WHERE id = ?", changes.currency);
  set_text("UPDATE users SET description = ? WHERE id = ?", changes.description);
  if (changes.rate) {
    auto update = db_.prepare("UPDATE users SET rate = ? WHERE id = ?");
    update.bind(1, *changes.rate).bind(2, user_id);
    update.step();
  }
  if (changes.password_hash) {
    auto update = db_.prepare("UPDATE users SET password_hash = ? WHERE id = ?");
    update.bind(1, *changes.password_hash).bind(2, user_id);
    update.step();
  }
  // updated_at is stamped on every call, even when changes holds nothing.
  auto touch = db_.prepare("UPDATE users SET updated_at = ? WHERE id = ?");
  touch.bind(1, now).bind(2, user_id);
  touch.step();
}

void SqliteUserStore::set_language(std::string_view user_id, std::string_view language,
                                   std::string_view now) {
  auto update = db_.prepare("UPDATE users SET language = ?, updated_at = ? WHERE id = ?");
  update.bind(1, language).bind(2, now).bind(3, user_id);
  update.step();
}

void SqliteUserStore::set_device(std::string_view user_id,
                                 const std::optional<std::string>& device_id) {
  auto update = db_.prepare("UPDATE users SET device_id = ? WHERE id = ?");
  // Unlike set_language(), this does not touch updated_at.
  update.bind(1, device_id).bind(2, user_id);
  update.step();
}

bool SqliteUserStore::mark_logged(std::string_view user_id) {
  // The logged = 0 condition lets only the first call change a row; changes() then reports 1, and
  // later calls return false.
  auto mark = db_.prepare("UPDATE users SET logged = 1 WHERE id = ? AND logged = 0");
  mark.bind(1, user_id);
  mark.step();
  return db_.changes() > 0;
}

void SqliteUserStore::delete_user(std::string_view user_id) {
  // Memberships, invitations, settings, link tokens and sessions go by their foreign keys.
  auto drop = db_.prepare("DELETE FROM users WHERE id = ?");
  drop.bind(1, user_id);
  drop.step();
}

std::optional<AccountRow> SqliteUserStore::find_invited(std::string_view id) {
  // Only state 'invited' matches, so an account that has left that state gives nullopt.
  auto row = db_.prepare(
      "SELECT id, email, state, password_hash FROM users WHERE id = ? AND state = 'invited'");
  row.bind(1, id);
  return account_from(row);
}

void SqliteUserStore::add_refresh_token(std::string_view token_hash, std::string_view user_id,
                                        std::int64_t expires_at, std::int64_t created_at) {
  auto insert = db_.prepare(
      "INSERT INTO refresh_tokens (token_hash, user_id, expires_at, created_at) "
      "VALUES (?, ?, ?, ?)");
  insert.bind(1, token_hash).bind(2, user_id).bind(3, expires_at).bind(4, created_at);
  insert.step();
}

std::optional<RefreshTokenRow> SqliteUserStore::find_refresh_token(std::string_view token_hash) {
  // The join drops tokens whose user is not 'active' or no longer exists; expiry and rotation are
  // only returned, not checked here.
  auto row = db_.prepare(
      "SELECT t.user_id, t.expires_at, t.rotated_at FROM refresh_tokens t JOIN users u ON "
      "u.id = t.user_id AND u.state = 'active' WHERE t.token_hash = ?");
  row.bind(1, token_hash);
  if (!row.step()) return std::nullopt;
  // rotated_at is nullopt for a token that was never rotated.
  return RefreshTokenRow{row.column_text(0), row.column_int(1), row.column_optional_int(2)};
}

void SqliteUserStore::mark_rotated(std::string_view token_hash, std::int64_t now) {
  auto mark = db_.prepare("UPDATE refresh_tokens SET rotated_at = ? WHERE token_hash = ?");
  mark.bind(1, now).bind(2, token_hash);
  mark.step();
}

void SqliteUserStore::prune_refresh_tokens(std::string_view user_id, std::int64_t now,
                                           std::int64_t rotated_before) {
  // Removes the user's tokens that have expired or were rotated before rotated_before; a
  // never-rotated token has a NULL rotated_at, which fails the comparison, so it stays until it
  // expires. Example: with now 1000 and rotated_before 900, a token expiring at 1000 goes, one
  // rotated at 850 goes, and one rotated at 950 that expires at 2000 stays.
  auto prune = db_.prepare(
      "DELETE FROM refresh_tokens WHERE user_id = ? AND (expires_at <= ? OR rotated_at < ?)");
  prune.bind(1, user_id).bind(2, now).bind(3, rotated_before);
  prune.step();
}

void SqliteUserStore::revoke_refresh_tokens(std::string_view user_id) {
  auto revoke = db_.prepare("DELETE FROM refresh_tokens WHERE user_id = ?");
  revoke.bind(1, user_id);
  revoke.step();
}

void SqliteUserStore::end_sessions(std::string_view user_id, std::int64_t now_ms) {
  // Removing every refresh token stops renewal, and the new credentials_changed_ms is the time
  // sessions_valid_since() reports from then on.
  revoke_refresh_tokens(user_id);
  auto mark = db_.prepare("UPDATE users SET credentials_changed_ms = ? WHERE id = ?");
  mark.bind(1, now_ms).bind(2, user_id);
  mark.step();
}

void SqliteUserStore::drop_refresh_token(std::string_view token_hash) {
  // Drops one token by its hash, whichever user holds it.
  auto drop = db_.prepare("DELETE FROM refresh_tokens WHERE token_hash = ?");
  drop.bind(1, token_hash);
  drop.step();
}

void SqliteUserStore::replace_link_token(std::string_view token_hash, std::string_view user_id,
                                         std::string_view purpose, std::int64_t expires_at) {
  // Unused tokens of the same purpose are removed first while used ones stay, so a user keeps at
  // most one open token per purpose when every token comes through here.
  auto drop = db_.prepare(
      "DELETE FROM account_tokens WHERE user_id = ? AND purpose = ? AND used_at IS NULL");
  drop.bind(1, user_id).bind(2, purpose);
  drop.step();
  auto insert = db_.prepare(
      "INSERT INTO account_tokens (token_hash, user_id, purpose, expires_at) VALUES (?,?,?,?)");
  insert.bind(1, token_hash).bind(2, user_id).bind(3, purpose).bind(4, expires_at);
  insert.step();
}

void SqliteUserStore::add_link_token(std::string_view token_hash, std::string_view user_id,
                                     std::string_view purpose, std::int64_t expires_at) {
  // Unlike replace_link_token(), earlier open tokens of this purpose are kept.
  auto insert = db_.prepare(
      "INSERT INTO account_tokens (token_hash, user_id, purpose, expires_at) VALUES (?,?,?,?)");
  insert.bind(1, token_hash).bind(2, user_id).bind(3, purpose).bind(4, expires_at);
  insert.step();
}

std::optional<LinkTokenRow> SqliteUserStore::find_link_token(std::string_view token_hash,
                                                             std::string_view user_id,
                                                             std::string_view purpose) {
  // Hash, user and purpose must all match; expiry and use are returned for the caller to judge.
  auto row = db_.prepare(
      "SELECT expires_at, used_at FROM account_tokens WHERE token_hash = ? AND user_id = ? "
      "AND purpose = ?");
  row.bind(1, token_hash).bind(2, user_id).bind(3, purpose);
  if (!row.step()) return std::nullopt;
  // used_at is nullopt while the token is unused.
  return LinkTokenRow{row.column_int(0), row.column_optional_int(1)};
}

void SqliteUserStore::mark_link_token_used(std::string_view token_hash, std::int64_t now) {
  // Matches by hash alone and overwrites any earlier used_at.
  auto mark = db_.prepare("UPDATE account_tokens SET used_at = ? WHERE token_hash = ?");
  mark.bind(1, now).bind(2, token_hash);
  mark.step();
}

void SqliteUserStore::spend_link_tokens(std::string_view user_id, std::string_view purpose,
                                        std::int64_t now) {
  // Marks every still-open token of this purpose instead of deleting it; tokens already used keep
  // their first used_at.
  auto spend = db_.prepare(
      "UPDATE account_tokens SET used_at = ? WHERE user_id = ? AND purpose = ? AND used_at IS "
      "NULL");
  spend.bind(1, now).bind(2, user_id).bind(3, purpose);
  spend.step();
}

void SqliteUserStore::drop_link_tokens(std::string_view user_id, std::string_view purpose) {
  // Same removal as the first step of replace_link_token().
  auto drop = db_.prepare(
      "DELETE FROM account_tokens WHERE user_id = ? AND purpose = ? AND used_at IS NULL");
  drop.bind(1, user_id).bind(2, purpose);
  drop.step();
}

std::vector<SettingRow> SqliteUserStore::settings(std::string_view user_id) {
  // Settings come back oldest first by created_at.
  static const std::string sql = "SELECT " + std::string(kSettingColumns) +
                                 " FROM settings WHERE user_id = ? ORDER BY created_at";
  auto rows = db_.prepare(sql);
  rows.bind(1, user_id);
  std::vector<SettingRow> settings;
  while (rows.step()) settings.push_back(setting_from(rows));
  return settings;
}

std::optional<SettingRow> SqliteUserStore::find_setting(std::string_view user_id,
                                                        std::string_view id) {
  // Filtering by user_id as well means another user's setting id gives nullopt.
  static const std::string sql =
      "SELECT " + std::string(kSettingColumns) + " FROM settings WHERE id = ? AND user_id = ?";
  auto row = db_.prepare(sql);
  row.bind(1, id).bind(2, user_id);
  return setting_from_step(row);
}

std::optional<SettingRow> SqliteUserStore::find_setting_by_name(std::string_view user_id,
                                                                std::string_view name) {
  // Looks up a name for one user; if several rows share it, the first row stepped is returned.
  static const std::string sql =
      "SELECT " + std::string(kSettingColumns) + " FROM settings WHERE name = ? AND user_id = ?";
  auto row = db_.prepare(sql);
  row.bind(1, name).bind(2, user_id);
  return setting_from_step(row);
}

void SqliteUserStore::add_setting(std::string_view user_id, const SettingRow& setting) {
  auto insert = db_.prepare(
      "INSERT INTO settings (id, user_id, name, active, created_at, updated_at) VALUES "
      "(?,?,?,?,?,?)");
  // active is bound as 1 or 0.
  insert.bind(1, setting.id).bind(2, user_id).bind(3, setting.name);
  insert.bind(4, std::int64_t{setting.active}).bind(5, setting.created_at);
  insert.bind(6, setting.updated_at);
  insert.step();
}

void SqliteUserStore::update_setting(std::string_view user_id, std::string_view id,
                                     std::string_view name, bool active, std::string_view now) {
  // Both id and user_id must match, so another user's setting is not changed; created_at stays as
  // inserted.
  auto update = db_.prepare(
      "UPDATE settings SET name = ?, active = ?, updated_at = ? WHERE id = ? AND user_id = ?");
  update.bind(1, name).bind(2, std::int64_t{active}).bind(3, now).bind(4, id).bind(5, user_id);
  update.step();
}

}  // namespace quorvia::store
