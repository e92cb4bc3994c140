#pragma once

// Users and what belongs to one user alone: sessions (refresh tokens), mailed link tokens and
// settings.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::store {

// A user record as read, borrowed from the store: valid only while the visitor runs. The hot
// reads (a team's members) hand out views so that a record goes straight into its answer
// without a copy.
struct UserView {
  std::string_view id;
  std::string_view email;
  std::string_view firstname;
  std::string_view lastname;
  std::optional<std::string_view> profile_img;
  std::string_view state;  // "invited", "unverified" or "active"
  std::optional<std::string_view> language;
  std::optional<std::string_view> theme;
  std::optional<std::string_view> role;
  std::optional<std::string_view> description;
  std::optional<std::string_view> currency;
  std::optional<std::int64_t> rate;
  bool logged = false;  // has had a first session
  std::string_view login;
  std::optional<std::string_view> device_id;
  std::string_view created_at;
  std::string_view updated_at;
  // Read through a team's list: "member" or "invited"; empty otherwise.
  std::string_view membership;
};
using UserVisitor = std::function<void(const UserView&)>;

// What signing in needs of an account.
struct AccountRow {
  std::string id;
  std::string email;
  std::string state;
  std::optional<std::string> password_hash;
};

struct NewUser {
  std::string id;
  std::string email;
  std::string state;
  std::optional<std::string> password_hash;
  std::string firstname;
  std::string lastname;
  std::optional<std::string> profile_img;
  std::string login;
  std::string created_at;
};

// A change to the profile fields of a user: an absent member leaves the field as it is; a
// present one sets it (nullopt inside clears it).
struct ProfileChanges {
  std::optional<std::optional<std::string>> firstname;
  std::optional<std::optional<std::string>> lastname;
  std::optional<std::optional<std::string>> profile_img;
  std::optional<std::optional<std::string>> role;
  std::optional<std::optional<std::string>> theme;
  std::optional<std::optional<std::string>> currency;
  std::optional<std::optional<std::string>> description;
  std::optional<std::optional<std::int64_t>> rate;
  std::optional<std::string> password_hash;
};

struct RefreshTokenRow {
  std::string user_id;
  std::int64_t expires_at = 0;
  std::optional<std::int64_t> rotated_at;
};

struct LinkTokenRow {
  std::int64_t expires_at = 0;
  std::optional<std::int64_t> used_at;
};

struct SettingRow {
  std::string id;
  std::string name;
  bool active = false;
  std::string created_at;
  std::string updated_at;
};

class UserStore {
 public:
  virtual ~UserStore() = default;

  // ---- users ----

  // Reads the user `id` into `visit`; false when there is none.
  virtual bool read_user(std::string_view id, const UserVisitor& visit) = 0;
  // Addresses compare without regard to case.
  virtual std::optional<AccountRow> find_account_by_email(std::string_view email) = 0;
  virtual std::optional<AccountRow> find_account(std::string_view id) = 0;
  virtual bool is_active(std::string_view id) = 0;
  // For an active user: when their password last changed, in milliseconds since the epoch (0:
  // never), before which their access tokens no longer count. nullopt when not active.
  virtual std::optional<std::int64_t> sessions_valid_since(std::string_view id) = 0;
  // Throws ConflictError when the address has an account already.
  virtual void create_user(const NewUser& user) = 0;
  // The current team, when the user is still a member of it; nullopt otherwise.
  virtual std::optional<std::string> current_team(std::string_view user_id) = 0;
  virtual void set_current_team(std::string_view user_id, std::string_view team_id) = 0;
  // A current team that is `team_id` or none moves to the first team the user is a member of.
  virtual void move_current_team_away(std::string_view user_id, std::string_view team_id) = 0;
  // An invited account completed from its invitation (the mailed link proves the address);
  // an absent image keeps the one it had. Changes nothing unless the account is invited.
  virtual void complete_invited(std::string_view user_id, std::string_view password_hash,
                                std::string_view firstname, std::string_view lastname,
                                const std::optional<std::string>& profile_img) = 0;
  virtual void set_names_and_login(std::string_view user_id, std::string_view firstname,
                                   std::string_view lastname, std::string_view login) = 0;
  virtual void activate(std::string_view user_id, std::string_view now) = 0;
  // Active, and without the password chosen before the address was proven.
  virtual void activate_without_password(std::string_view user_id, std::string_view now) = 0;
  // A new password; the account becomes active (a mailed link proved the address).
  virtual void reset_password(std::string_view user_id, std::string_view password_hash,
                              std::string_view now) = 0;
  virtual void update_profile(std::string_view user_id, const ProfileChanges& changes,
                              std::string_view now) = 0;
  virtual void set_language(std::string_view user_id, std::string_view language,
                            std::string_view now) = 0;
  virtual void set_device(std::string_view user_id,
                          const std::optional<std::string>& device_id) = 0;
  // Marks the first session as seen; false when it was already.
  virtual bool mark_logged(std::string_view user_id) = 0;
  // The user and everything that is theirs alone: memberships, invitations, settings, tokens.
  virtual void delete_user(std::string_view user_id) = 0;
  // The account of `id` when it is still invited.
  virtual std::optional<AccountRow> find_invited(std::string_view id) = 0;

  // ---- sessions ----

  virtual void add_refresh_token(std::string_view token_hash, std::string_view user_id,
                                 std::int64_t expires_at, std::int64_t created_at) = 0;
  // A token of an active user; nullopt otherwise.
  virtual std::optional<RefreshTokenRow> find_refresh_token(std::string_view token_hash) = 0;
  virtual void mark_rotated(std::string_view token_hash, std::int64_t now) = 0;
  // Drops the user's tokens that expired by `now` or were rotated before `rotated_before`.
  virtual void prune_refresh_tokens(std::string_view user_id, std::int64_t now,
                                    std::int64_t rotated_before) = 0;
  virtual void revoke_refresh_tokens(std::string_view user_id) = 0;
  // Every session of the user ends: the refresh tokens go, and access tokens issued before
  // `now_ms` (milliseconds since the epoch) stop counting (sessions_valid_since).
  virtual void end_sessions(std::string_view user_id, std::int64_t now_ms) = 0;
  virtual void drop_refresh_token(std::string_view token_hash) = 0;

  // ---- mailed link tokens ("verify", "reset", "invite") ----

  // A new token; the user's earlier unused tokens of the same purpose stop working.
  virtual void replace_link_token(std::string_view token_hash, std::string_view user_id,
                                  std::string_view purpose, std::int64_t expires_at) = 0;
  // A new token beside the user's earlier ones of the same purpose, which keep working.
  virtual void add_link_token(std::string_view token_hash, std::string_view user_id,
                              std::string_view purpose, std::int64_t expires_at) = 0;
  virtual std::optional<LinkTokenRow> find_link_token(std::string_view token_hash,
                                                      std::string_view user_id,
                                                      std::string_view purpose) = 0;
  virtual void mark_link_token_used(std::string_view token_hash, std::int64_t now) = 0;
  // The user's unused links of `purpose` count as used from `now` on.
  virtual void spend_link_tokens(std::string_view user_id, std::string_view purpose,
                                 std::int64_t now) = 0;
  // The user's unused links of `purpose` stop working.
  virtual void drop_link_tokens(std::string_view user_id, std::string_view purpose) = 0;

  // ---- settings ----

  // The user's settings, oldest first.
  virtual std::vector<SettingRow> settings(std::string_view user_id) = 0;
  virtual std::optional<SettingRow> find_setting(std::string_view user_id, std::string_view id) = 0;
  virtual std::optional<SettingRow> find_setting_by_name(std::string_view user_id,
                                                         std::string_view name) = 0;
  // Throws ConflictError when the user has a setting of that name already.
  virtual void add_setting(std::string_view user_id, const SettingRow& setting) = 0;
  virtual void update_setting(std::string_view user_id, std::string_view id, std::string_view name,
                              bool active, std::string_view now) = 0;

 protected:
  UserStore() = default;
  UserStore(const UserStore&) = default;
  UserStore& operator=(const UserStore&) = default;
};

}  // namespace quorvia::store
