/*
 * Declares the PostgreSQL-backed Store and its parts. PgStore owns one PgDatabase and a sub-store
 * per area, each built on a reference to that database, so all of them share its pool and
 * transactions. Construction goes only through open, which migrates the schema before returning.
 * The rate limiter and the event log are where instances coordinate: one counts attempts in a
 * table under an advisory lock, the other appends sequenced events that pg_events' statements
 * read.
 */
#pragma once

// The store on a PostgreSQL database that several service instances share: writers serialise
// on one advisory lock (see PgTransaction), rate limits count in a table, and migrations apply
// under a lock of their own.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "store/postgres/pg_database.h"
#include "store/store.h"

namespace quorvia::store {

// Users, refresh and link tokens, and settings, answered through the shared PgDatabase. It holds
// only a reference, so the database must outlive it.
class PgUserStore final : public UserStore {
 public:
  explicit PgUserStore(PgDatabase& db) : db_(db) {}

  bool read_user(std::string_view id, const UserVisitor& visit) override;
  std::optional<AccountRow> find_account_by_email(std::string_view email) override;
  std::optional<AccountRow> find_account(std::string_view id) override;
  bool is_active(std::string_view id) override;
  std::optional<std::int64_t> sessions_valid_since(std::string_view id) override;
  void create_user(const NewUser& user) override;
  std::optional<std::string> current_team(std::string_view user_id) override;
  void set_current_team(std::string_view user_id, std::string_view team_id) override;
  void move_current_team_away(std::string_view user_id, std::string_view team_id) override;
  void complete_invited(std::string_view user_id, std::string_view password_hash,
                        std::string_view firstname, std::string_view lastname,
                        const std::optional<std::string>& profile_img) override;
  void set_names_and_login(std::string_view user_id, std::string_view firstname,
                           std::string_view lastname, std::string_view login) override;
  void activate(std::string_view user_id, std::string_view now) override;
  void activate_without_password(std::string_view user_id, std::string_view now) override;
  void reset_password(std::string_view user_id, std::string_view password_hash,
                      std::string_view now) override;
  void update_profile(std::string_view user_id, const ProfileChanges& changes,
                      std::string_view now) override;
  void set_language(std::string_view user_id, std::string_view language,
                    std::string_view now) override;
  void set_device(std::string_view user_id, const std::optional<std::string>& device_id) override;
  bool mark_logged(std::string_view user_id) override;
  void delete_user(std::string_view user_id) override;
  std::optional<AccountRow> find_invited(std::string_view id) override;

  void add_refresh_token(std::string_view token_hash, std::string_view user_id,
                         std::int64_t expires_at, std::int64_t created_at) override;
  std::optional<RefreshTokenRow> find_refresh_token(std::string_view token_hash) override;
  void mark_rotated(std::string_view token_hash, std::int64_t now) override;
  void prune_refresh_tokens(std::string_view user_id, std::int64_t now,
                            std::int64_t rotated_before) override;
  void revoke_refresh_tokens(std::string_view user_id) override;
  void end_sessions(std::string_view user_id, std::int64_t now_ms) override;
  void drop_refresh_token(std::string_view token_hash) override;

  void replace_link_token(std::string_view token_hash, std::string_view user_id,
                          std::string_view purpose, std::int64_t expires_at) override;
  void add_link_token(std::string_view token_hash, std::string_view user_id,
                      std::string_view purpose, std::int64_t expires_at) override;
  std::optional<LinkTokenRow> find_link_token(std::string_view token_hash, std::string_view user_id,
                                              std::string_view purpose) override;
  void mark_link_token_used(std::string_view token_hash, std::int64_t now) override;
  void spend_link_tokens(std::string_view user_id, std::string_view purpose,
                         std::int64_t now) override;
  void drop_link_tokens(std::string_view user_id, std::string_view purpose) override;

  std::vector<SettingRow> settings(std::string_view user_id) override;
  std::optional<SettingRow> find_setting(std::string_view user_id, std::string_view id) override;
  std::optional<SettingRow> find_setting_by_name(std::string_view user_id,
                                                 std::string_view name) override;
  void add_setting(std::string_view user_id, const SettingRow& setting) override;
  void update_setting(std::string_view user_id, std::string_view id, std::string_view name,
                      bool active, std::string_view now) override;

 private:
  // Not owned: PgStore's db_ lasts as long as this store, being declared before it.
  PgDatabase& db_;
};

// Teams, their members and their invitations, on the shared PgDatabase.
class PgTeamStore final : public TeamStore {
 public:
  explicit PgTeamStore(PgDatabase& db) : db_(db) {}

  std::optional<TeamRow> find_team(std::string_view id) override;
  void create_team(std::string_view id, std::string_view name, std::string_view author_id,
                   std::string_view created_at) override;
  void update_team(std::string_view id, const TeamChanges& changes) override;
  bool address_taken(std::string_view url, std::string_view except_team) override;
  void delete_team(std::string_view id) override;
  void forget_author(std::string_view user_id) override;
  std::optional<std::string> membership(std::string_view team_id,
                                        std::string_view user_id) override;
  void add_member(std::string_view team_id, std::string_view user_id, std::string_view status,
                  std::string_view now) override;
  void remove_member(std::string_view team_id, std::string_view user_id) override;
  void read_team_users(std::string_view team_id, const UserVisitor& visit) override;
  std::vector<std::string> member_ids(std::string_view team_id) override;
  void read_people(std::string_view team_id, const TeamPersonVisitor& visit) override;
  std::vector<std::string> people_ids(std::string_view team_id) override;
  bool has_members(std::string_view team_id) override;
  std::vector<std::string> teams_of(std::string_view user_id) override;
  std::vector<std::string> member_teams_of(std::string_view user_id) override;
  std::size_t count_member_teams(std::string_view user_id) override;
  std::vector<std::string> invited_teams(std::string_view user_id) override;
  void accept_invitations(std::string_view user_id) override;
  std::optional<std::string> first_member_team(std::string_view user_id) override;
  std::optional<TeammateRow> find_teammate(std::string_view id, std::string_view viewer) override;
  void add_invitation(std::string_view id, std::string_view team_id, std::string_view user_id,
                      std::string_view invited_by, const std::optional<std::string>& message,
                      std::string_view now) override;
  std::size_t count_invitations(std::string_view team_id, std::string_view user_id) override;

 private:
  PgDatabase& db_;
};

// Projects and per-user membership rows. Member status is 'joined' or 'pending', and each member's
// position sets navigation order.
class PgProjectStore final : public ProjectStore {
 public:
  explicit PgProjectStore(PgDatabase& db) : db_(db) {}

  std::optional<ProjectRow> find_project(std::string_view id) override;
  std::optional<ProjectViewRow> read_project(std::string_view id, std::string_view viewer) override;
  std::optional<ProjectRow> find_shared_project(std::string_view id) override;
  std::optional<std::string> personal_project(std::string_view team_id,
                                              std::string_view user_id) override;
  void create_project(const NewProject& project) override;
  void rename(std::string_view id, std::string_view name, std::string_view letter) override;
  void set_description(std::string_view id, std::string_view description) override;
  void set_logo(std::string_view id, std::string_view logo) override;
  void touch(std::string_view id, std::string_view now) override;
  void delete_project(std::string_view id) override;
  // The team's joined projects for the user: positioned ones first, then personal, then newest.
  std::vector<std::string> navigation(std::string_view user_id, std::string_view team_id) override;
  std::vector<std::string> pending_projects(std::string_view user_id) override;
  std::optional<std::string> member_status(std::string_view project_id,
                                           std::string_view user_id) override;
  // Upserts, so a pending row becomes joined.
  void add_joined(std::string_view project_id, std::string_view user_id,
                  std::string_view now) override;
  // A plain insert; it fails if the pair already has a row.
  void add_pending(std::string_view project_id, std::string_view user_id,
                   std::string_view invited_by, std::string_view now) override;
  void remove_member(std::string_view project_id, std::string_view user_id) override;
  std::vector<std::string> joined_members(std::string_view project_id) override;
  std::vector<ProjectMemberRow> members(std::string_view project_id) override;
  void set_position(std::string_view project_id, std::string_view user_id,
                    double position) override;

 private:
  PgDatabase& db_;
};

// A project's task states, read in position order.
class PgStateStore final : public StateStore {
 public:
  explicit PgStateStore(PgDatabase& db) : db_(db) {}

  std::vector<StateRow> project_states(std::string_view project_id) override;
  std::optional<StateRow> find_state(std::string_view id) override;
  void create_state(const StateRow& state) override;
  void update_state(const StateRow& state) override;
  void delete_state(std::string_view id) override;

 private:
  PgDatabase& db_;
};

// Tasks, their per-project codes and their assignees, on the shared PgDatabase.
class PgTaskStore final : public TaskStore {
 public:
  explicit PgTaskStore(PgDatabase& db) : db_(db) {}

  std::vector<TaskRow> project_tasks(std::string_view project_id) override;
  std::vector<TaskRow> member_tasks(std::string_view user_id, std::string_view team_id) override;
  std::optional<TaskRow> find_task(std::string_view id) override;
  std::vector<std::string> tasks_in_state(std::string_view state_id) override;
  std::int64_t next_code(std::string_view project_id) override;
  void create_task(const TaskRow& task) override;
  void update_task(const TaskRow& task) override;
  std::vector<std::string> assignees(std::string_view task_id) override;
  std::vector<TaskAssignee> project_assignees(std::string_view project_id) override;
  std::vector<TaskAssignee> member_assignees(std::string_view user_id,
                                             std::string_view team_id) override;
  void set_assignees(std::string_view task_id, const std::vector<std::string>& user_ids) override;

 private:
  PgDatabase& db_;
};

// Queues outgoing mail as rows; mails("") lists all of them.
class PgMailOutbox final : public MailOutbox {
 public:
  explicit PgMailOutbox(PgDatabase& db) : db_(db) {}
  void add_mail(const MailRow& mail) override;
  std::vector<MailRow> mails(std::string_view recipient) override;

 private:
  PgDatabase& db_;
};

// Counts in the rate_limit_attempts table, so a limit counted on one instance holds on all.
// Each call runs on a connection of its own: an attempt stays counted when the caller's
// transaction rolls back.
class PgRateLimiter final : public RateLimiter {
 public:
  // Derives kind_ from the limit when the limit has no kind of its own.
  PgRateLimiter(PgDatabase& db, RateLimit limit);
  // Under the limit, it records the attempt and answers true. At the limit, it answers false and
  // records nothing.
  bool allow(std::string_view key, std::int64_t now) override;
  // Gives the verdict allow would give now, without recording anything.
  bool would_allow(std::string_view key, std::int64_t now) override;

 private:
  // One allow call in this many also deletes every expired attempt of the kind.
  static constexpr int kSweepEvery = 1000;

  PgDatabase& db_;
  // The limit and window that both checks read.
  RateLimit limit_;
  // The label stored with each attempt, so limiters of different kinds never count each other's
  // rows; it is also part of the lock key.
  std::string kind_;
  // Counts allow calls; being atomic, concurrent calls each see a distinct count.
  std::atomic<int> calls_ = 0;
};

// The log of live events, shared by every instance on the database (see pg_events.h).
class PgEventLog final : public EventLog {
 public:
  explicit PgEventLog(PgDatabase& db) : db_(db) {}
  // Answers the sequence number kAppend draws for the new row.
  std::int64_t append(std::string_view topic, std::string_view payload,
                      std::int64_t recorded_at) override;
  // At most `limit` events with a sequence above `after`, in ascending order.
  std::vector<EventRow> read_after(std::int64_t after, std::size_t limit) override;
  // The highest sequence, or 0 for an empty log.
  std::int64_t newest() override;
  // Deletes events recorded before the given time, keeping the newest, and returns how many went.
  std::size_t prune(std::int64_t recorded_before) override;

 private:
  PgDatabase& db_;
};

// Owns the database and every sub-store, and hands them out through the Store interface.
class PgStore final : public Store {
 public:
  // Connects to `url` (postgresql://...), applies the service's migrations under an advisory
  // lock (instances starting together apply each one once) and keeps a pool of connections.
  static std::unique_ptr<PgStore> open(const std::string& url, PgTimeouts timeouts = {});

  // These references point into members, so they stay valid as long as this PgStore.
  UserStore& users() override { return users_; }
  TeamStore& teams() override { return teams_; }
  ProjectStore& projects() override { return projects_; }
  StateStore& states() override { return states_; }
  TaskStore& tasks() override { return tasks_; }
  MailOutbox& outbox() override { return outbox_; }
  EventLog& events() override { return events_; }
  std::unique_ptr<Transaction> begin() override { return db_.begin(); }
  // Whether the server takes a connection now, asked without the pool (whose connections may
  // all be busy or stuck); gives up after libpq's shortest connect timeout, two seconds. The
  // pool follows the answer: while it is no, store calls fail at once.
  bool reachable() override;
  // The calling thread's.
  Transaction* open_transaction() override { return db_.open_transaction(); }
  // Each limiter keeps a reference to this store's database, so the store must outlive it.
  std::unique_ptr<RateLimiter> rate_limiter(RateLimit limit) override;
  // Reads the recorded migration version through the pool.
  int schema_version() override;
  // Read from the instance table, or created there on the first call, then cached for later calls.
  std::string instance_id() override;
  // Set by open: the number of migrations that run applied.
  int migrations_applied() const override { return migrations_applied_; }
  std::string location() const override { return location_; }

  // Direct access to the database, for code that needs PgDatabase itself rather than the Store
  // interface.
  PgDatabase& database() { return db_; }

 private:
  // Private, so a caller can get a store only from open, after migrations have run.
  PgStore(const std::string& url, PgTimeouts timeouts);

  // Kept for reachable(), which pings the server without the pool.
  std::string url_;
  // Declared before the sub-stores: members initialise in declaration order, so db_ exists when
  // each sub-store takes its reference.
  PgDatabase db_;
  PgUserStore users_;
  PgTeamStore teams_;
  PgProjectStore projects_;
  PgStateStore states_;
  PgTaskStore tasks_;
  PgMailOutbox outbox_;
  PgEventLog events_;
  // Stays 0 until open sets it.
  int migrations_applied_ = 0;
  // The connection's describe() text, taken at open.
  std::string location_;
  // Guards instance_id_, which stays empty until the first instance_id() call fills it.
  std::mutex instance_mutex_;
  std::string instance_id_;
};

}  // namespace quorvia::store
