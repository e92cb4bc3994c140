// Users, sessions, link tokens and settings on PostgreSQL.
#include <string>

#include "store/postgres/pg_store.h"
#include "store/postgres/pg_user_view.h"

namespace quorvia::store {

namespace {

// Reads an AccountRow from the first row of a result with columns id, email, state and
// password_hash; an empty result means no matching user. password_hash is optional because it can
// be NULL.
std::optional<AccountRow> account_from(const PgResult& rows) {
  if (rows.empty()) return std::nullopt;
  return AccountRow{rows.text(0, 0), rows.text(0, 1), rows.text(0, 2), rows.optional_text(0, 3)};
}

// Reads the setting at `row`, or returns std::nullopt when `row` is past the end, which with the
// default of 0 is how an empty lookup shows up.
std::optional<SettingRow> setting_from(const PgResult& rows, int row = 0) {
  if (row >= rows.rows()) return std::nullopt;
  return SettingRow{rows.text(row, 0), rows.text(row, 1), rows.boolean(row, 2), rows.text(row, 3),
                    rows.text(row, 4)};
}

}  // namespace

// Column 15, current_team_id, is selected but not read here, and membership stays empty;
// read_team_users fills it for team listings. Every view points into `rows`, so the UserView must
// not outlive the result.
UserView pg_user_view(const PgResult& rows, int row) {
  return UserView{.id = rows.view(row, 0),
                  .email = rows.view(row, 1),
                  .firstname = rows.view(row, 2),
                  .lastname = rows.view(row, 3),
                  .profile_img = rows.optional_view(row, 4),
                  .state = rows.view(row, 5),
                  .language = rows.optional_view(row, 6),
                  .theme = rows.optional_view(row, 7),
                  .role = rows.optional_view(row, 8),
                  .description = rows.optional_view(row, 9),
                  .currency = rows.optional_view(row, 10),
                  .rate = rows.optional_integer(row, 11),
                  .logged = rows.boolean(row, 12),
                  .login = rows.view(row, 13),
                  .device_id = rows.optional_view(row, 14),
                  .created_at = rows.view(row, 16),
                  .updated_at = rows.view(row, 17),
                  .membership = {}};
}

// Calls visit with the user and returns true, or returns false without calling it when no user has
// that id; the view is valid only during the call, since `rows` is local.
bool PgUserStore::read_user(std::string_view id, const UserVisitor& visit) {
  static const std::string sql =
      "SELECT " + std::string(kPgUserColumns) + " FROM users u WHERE u.id = $1";
  const PgResult rows = db_.query(sql, {id});
  if (rows.empty()) return false;
  visit(pg_user_view(rows, 0));
  return true;
}

std::optional<AccountRow> PgUserStore::find_account_by_email(std::string_view email) {
  return account_from(db_.query(
      "SELECT id, email, state, password_hash FROM users WHERE lower(email) = lower($1)", {email}));
}

std::optional<AccountRow> PgUserStore::find_account(std::string_view id) {
  return account_from(
      db_.query("SELECT id, email, state, password_hash FROM users WHERE id = $1", {id}));
}

// True only for an existing user whose state is 'active'; a missing user and any other state both
// give false.
bool PgUserStore::is_active(std::string_view id) {
  return !db_.query("SELECT 1 FROM users WHERE id = $1 AND state = 'active'", {id}).empty();
}

// Returns credentials_changed_ms for an active user, the time end_sessions last stamped; a missing
// or non-active user gives std::nullopt.
std::optional<std::int64_t> PgUserStore::sessions_valid_since(std::string_view id) {
  const PgResult rows = db_.query(
      "SELECT credentials_changed_ms FROM users WHERE id = $1 AND state = 'active'", {id});
  if (rows.empty()) return std::nullopt;
  return rows.integer(0, 0);
}

// $9 fills both created_at and updated_at, so a new user starts with the two equal.
void PgUserStore::create_user(const NewUser& user) {
  db_.query(
      "INSERT INTO users (id, email, password_hash, state, firstname, lastname, profile_img, "
      "login, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $9)",
      {user.id, user.email, user.password_hash, user.state, user.firstname, user.lastname,
       user.profile_img, user.login, user.created_at});
}

// The join matches only while the user is still a 'member' of the current team, so a current team
// the user left or was only invited to yields std::nullopt, as does a NULL current_team_id.
std::optional<std::string> PgUserStore::current_team(std::string_view user_id) {
  const PgResult rows = db_.query(
      "SELECT u.current_team_id FROM users u JOIN memberships m ON m.team_id = "
      "u.current_team_id AND m.user_id = u.id AND m.status = 'member' WHERE u.id = $1",
      {user_id});
  if (rows.empty()) return std::nullopt;
  return rows.optional_text(0, 0);
}

void PgUserStore::set_current_team(std::string_view user_id, std::string_view team_id) {
  db_.query("UPDATE users SET current_team_id = $1 WHERE id = $2", {team_id, user_id});
}

// Moves the user to their earliest full membership, ordered by created_at then team_id, but only
// when the current team is NULL or is team_id; any other current team is left alone. The subquery
// does not exclude team_id, so the user moves away only once that membership is gone or no longer
// 'member'. With no membership left, the current team becomes NULL.
void PgUserStore::move_current_team_away(std::string_view user_id, std::string_view team_id) {
  db_.query(
      "UPDATE users SET current_team_id = (SELECT team_id FROM memberships WHERE user_id = $1 "
      "AND status = 'member' ORDER BY created_at, team_id LIMIT 1) WHERE id = $1 AND "
      "(current_team_id IS NULL OR current_team_id = $2)",
      {user_id, team_id});
}

// Fills in an invited account: it sets the password hash and names, keeps the old profile_img when
// none is given, and clears login. It changes nothing for a user not in state 'invited', and it
// does not change the state; activate does that.
void PgUserStore::complete_invited(std::string_view user_id, std::string_view password_hash,
                                   std::string_view firstname, std::string_view lastname,
                                   const std::optional<std::string>& profile_img) {
  db_.query(
      "UPDATE users SET password_hash = $1, firstname = $2, lastname = $3, "
      "profile_img = COALESCE($4, profile_img), login = '' WHERE id = $5 AND state = 'invited'",
      {password_hash, firstname, lastname, profile_img, user_id});
}

void PgUserStore::set_names_and_login(std::string_view user_id, std::string_view firstname,
                                      std::string_view lastname, std::string_view login) {
  db_.query("UPDATE users SET firstname = $1, lastname = $2, login = $3 WHERE id = $4",
            {firstname, lastname, login, user_id});
}

// Sets state 'active' and stamps updated_at, leaving the password as it is.
void PgUserStore::activate(std::string_view user_id, std::string_view now) {
  db_.query("UPDATE users SET state = 'active', updated_at = $1 WHERE id = $2", {now, user_id});
}

// Same as activate, but also clears password_hash to NULL, leaving the account with no password.
void PgUserStore::activate_without_password(std::string_view user_id, std::string_view now) {
  db_.query(
      "UPDATE users SET state = 'active', password_hash = NULL, updated_at = $1 WHERE id = $2",
      {now, user_id});
}

// Replacing the hash also sets state 'active', so a reset works for an account in any state.
void PgUserStore::reset_password(std::string_view user_id, std::string_view password_hash,
                                 std::string_view now) {
  db_.query("UPDATE users SET password_hash = $1, state = 'active', updated_at = $2 WHERE id = $3",
            {password_hash, now, user_id});
}

// A change that is given but empty writes NULL, and an absent one keeps the old value. For
// example, rate given as an empty optional sets rate to NULL, while rate absent keeps it.
// updated_at is always set to now, even when nothing else changes.
void PgUserStore::update_profile(std::string_view user_id, const ProfileChanges& changes,
                                 std::string_view now) {
  // One statement: each column keeps its value unless its "set" flag says otherwise. The
  // flags and values are bound; the text never changes, so it is prepared once.
  const auto flag = [](const auto& change) { return change.has_value(); };
  const auto value = [](const auto& change) { return change ? *change : std::nullopt; };
  // The ::bigint cast on $17 gives the rate parameter a definite type even when it is bound as
  // NULL.
  db_.query(
      "UPDATE users SET "
      "firstname = CASE WHEN $2 THEN $3 ELSE firstname END, "
      "lastname = CASE WHEN $4 THEN $5 ELSE lastname END, "
      "profile_img = CASE WHEN $6 THEN $7 ELSE profile_img END, "
      "role = CASE WHEN $8 THEN $9 ELSE role END, "
      "theme = CASE WHEN $10 THEN $11 ELSE theme END, "
      "currency = CASE WHEN $12 THEN $13 ELSE currency END, "
      "description = CASE WHEN $14 THEN $15 ELSE description END, "
      "rate = CASE WHEN $16 THEN $17::bigint ELSE rate END, "
      "password_hash = CASE WHEN $18 THEN $19 ELSE password_hash END, "
      "updated_at = $20 WHERE id = $1",
      {user_id,
       flag(changes.firstname),
       value(changes.firstname),
       flag(changes.lastname),
       value(changes.lastname),
       flag(changes.profile_img),
       value(changes.profile_img),
       flag(changes.role),
       value(changes.role),
       flag(changes.theme),
       value(changes.theme),
       flag(changes.currency),
       value(changes.currency),
       flag(changes.description),
       value(changes.description),
       flag(changes.rate),
       value(changes.rate),
       flag(changes.password_hash),
       changes.password_hash,
       now});
}

void PgUserStore::set_language(std::string_view user_id, std::string_view language,
                               std::string_view now) {
  db_.query("UPDATE users SET language = $1, updated_at = $2 WHERE id = $3",
            {language, now, user_id});
}

void PgUserStore::set_device(std::string_view user_id,
                             const std::optional<std::string>& device_id) {
  db_.query("UPDATE users SET device_id = $1 WHERE id = $2", {device_id, user_id});
}

// Returns true only for the call that flips logged from false to true; once it is set, the NOT
// logged test matches no row and every later call returns false.
bool PgUserStore::mark_logged(std::string_view user_id) {
  return db_.query("UPDATE users SET logged = TRUE WHERE id = $1 AND NOT logged", {user_id})
             .affected() > 0;
}

void PgUserStore::delete_user(std::string_view user_id) {
  // Memberships, invitations, settings, link tokens and sessions go by their foreign keys.
  db_.query("DELETE FROM users WHERE id = $1", {user_id});
}

// Like find_account, but an existing user who is no longer 'invited' gives std::nullopt.
std::optional<AccountRow> PgUserStore::find_invited(std::string_view id) {
  return account_from(db_.query(
      "SELECT id, email, state, password_hash FROM users WHERE id = $1 AND state = 'invited'",
      {id}));
}

void PgUserStore::add_refresh_token(std::string_view token_hash, std::string_view user_id,
                                    std::int64_t expires_at, std::int64_t created_at) {
  db_.query(
      "INSERT INTO refresh_tokens (token_hash, user_id, expires_at, created_at) "
      "VALUES ($1, $2, $3, $4)",
      {token_hash, user_id, expires_at, created_at});
}

// The join on active users means a token whose owner is not active is treated as not found.
// rotated_at is optional and stays NULL until the token is rotated.
std::optional<RefreshTokenRow> PgUserStore::find_refresh_token(std::string_view token_hash) {
  const PgResult rows = db_.query(
      "SELECT t.user_id, t.expires_at, t.rotated_at FROM refresh_tokens t JOIN users u ON "
      "u.id = t.user_id AND u.state = 'active' WHERE t.token_hash = $1",
      {token_hash});
  if (rows.empty()) return std::nullopt;
  return RefreshTokenRow{rows.text(0, 0), rows.integer(0, 1), rows.optional_integer(0, 2)};
}

void PgUserStore::mark_rotated(std::string_view token_hash, std::int64_t now) {
  // The first rotation's time stands: two instances rotating the same token at once agree on
  // when its grace window ends.
  db_.query("UPDATE refresh_tokens SET rotated_at = COALESCE(rotated_at, $1) WHERE token_hash = $2",
            {now, token_hash});
}

// Deletes the user's tokens that have expired (expires_at at or before now) or were rotated before
// rotated_before. With now at 1000 and rotated_before at 900, a token expiring at 1000 goes, one
// rotated at 850 goes, one rotated at 950 stays, and an unrotated one is kept because its
// rotated_at is NULL.
void PgUserStore::prune_refresh_tokens(std::string_view user_id, std::int64_t now,
                                       std::int64_t rotated_before) {
  db_.query(
      "DELETE FROM refresh_tokens WHERE user_id = $1 AND (expires_at <= $2 OR rotated_at < $3)",
      {user_id, now, rotated_before});
}

void PgUserStore::revoke_refresh_tokens(std::string_view user_id) {
  db_.query("DELETE FROM refresh_tokens WHERE user_id = $1", {user_id});
}

// Deleting the refresh tokens stops renewals, and the new credentials_changed_ms is the value
// sessions_valid_since returns for callers to compare against.
void PgUserStore::end_sessions(std::string_view user_id, std::int64_t now_ms) {
  revoke_refresh_tokens(user_id);
  db_.query("UPDATE users SET credentials_changed_ms = $1 WHERE id = $2", {now_ms, user_id});
}

void PgUserStore::drop_refresh_token(std::string_view token_hash) {
  db_.query("DELETE FROM refresh_tokens WHERE token_hash = $1", {token_hash});
}

// Leaves this new token as the only unused one for the user and purpose: unused ones are deleted
// first, while used ones stay as a record. add_link_token skips the delete and lets several exist
// at once.
void PgUserStore::replace_link_token(std::string_view token_hash, std::string_view user_id,
                                     std::string_view purpose, std::int64_t expires_at) {
  db_.query("DELETE FROM account_tokens WHERE user_id = $1 AND purpose = $2 AND used_at IS NULL",
            {user_id, purpose});
  db_.query(
      "INSERT INTO account_tokens (token_hash, user_id, purpose, expires_at) "
      "VALUES ($1, $2, $3, $4)",
      {token_hash, user_id, purpose, expires_at});
}

void PgUserStore::add_link_token(std::string_view token_hash, std::string_view user_id,
                                 std::string_view purpose, std::int64_t expires_at) {
  db_.query(
      "INSERT INTO account_tokens (token_hash, user_id, purpose, expires_at) "
      "VALUES ($1, $2, $3, $4)",
      {token_hash, user_id, purpose, expires_at});
}

// Matches hash, user and purpose together, so a token presented for another user or purpose is not
// found; the caller gets back its expiry and used time to check.
std::optional<LinkTokenRow> PgUserStore::find_link_token(std::string_view token_hash,
                                                         std::string_view user_id,
                                                         std::string_view purpose) {
  const PgResult rows = db_.query(
      "SELECT expires_at, used_at FROM account_tokens WHERE token_hash = $1 AND user_id = $2 "
      "AND purpose = $3",
      {token_hash, user_id, purpose});
  if (rows.empty()) return std::nullopt;
  return LinkTokenRow{rows.integer(0, 0), rows.optional_integer(0, 1)};
}

// Stamps used_at without a condition, even if the token was already used.
void PgUserStore::mark_link_token_used(std::string_view token_hash, std::int64_t now) {
  db_.query("UPDATE account_tokens SET used_at = $1 WHERE token_hash = $2", {now, token_hash});
}

// Marks every unused token of this user and purpose as used at `now`, whereas drop_link_tokens
// deletes the same rows.
void PgUserStore::spend_link_tokens(std::string_view user_id, std::string_view purpose,
                                    std::int64_t now) {
  db_.query(
      "UPDATE account_tokens SET used_at = $1 WHERE user_id = $2 AND purpose = $3 AND used_at "
      "IS NULL",
      {now, user_id, purpose});
}

void PgUserStore::drop_link_tokens(std::string_view user_id, std::string_view purpose) {
  db_.query("DELETE FROM account_tokens WHERE user_id = $1 AND purpose = $2 AND used_at IS NULL",
            {user_id, purpose});
}

// Returns the user's settings oldest first, with id breaking ties; the dereference always has a
// value because row stays below rows.rows().
std::vector<SettingRow> PgUserStore::settings(std::string_view user_id) {
  const PgResult rows = db_.query(
      "SELECT id, name, active, created_at, updated_at FROM settings WHERE user_id = $1 "
      "ORDER BY created_at, id",
      {user_id});
  std::vector<SettingRow> settings;
  settings.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) settings.push_back(*setting_from(rows, row));
  return settings;
}

// Both lookups are scoped by user_id, so a setting id or name belonging to another user is not
// found.
std::optional<SettingRow> PgUserStore::find_setting(std::string_view user_id, std::string_view id) {
  return setting_from(
      db_.query("SELECT id, name, active, created_at, updated_at FROM settings WHERE id = $1 AND "
                "user_id = $2",
                {id, user_id}));
}

std::optional<SettingRow> PgUserStore::find_setting_by_name(std::string_view user_id,
                                                            std::string_view name) {
  return setting_from(
      db_.query("SELECT id, name, active, created_at, updated_at FROM settings WHERE name = $1 AND "
                "user_id = $2",
                {name, user_id}));
}

void PgUserStore::add_setting(std::string_view user_id, const SettingRow& setting) {
  db_.query(
      "INSERT INTO settings (id, user_id, name, active, created_at, updated_at) VALUES "
      "($1, $2, $3, $4, $5, $6)",
      {setting.id, user_id, setting.name, setting.active, setting.created_at, setting.updated_at});
}

// The user_id condition means an id from another user's settings changes nothing.
void PgUserStore::update_setting(std::string_view user_id, std::string_view id,
                                 std::string_view name, bool active, std::string_view now) {
  db_.query(
      "UPDATE settings SET name = $1, active = $2, updated_at = $3 WHERE id = $4 AND "
      "user_id = $5",
      {name, active, now, id, user_id});
}

}  // namespace quorvia::store
