/*
 * Implements the PostgreSQL store's mail outbox, a rate limiter that counts attempts in a table,
 * and PgStore's opening, reachability check and instance id. PgStore::open builds the store,
 * migrates the schema on one pooled connection and records where it connected. Every sub-store
 * shares the one PgDatabase.
 */
#include "store/postgres/pg_store.h"

#include <libpq-fe.h>

#include "store/instance.h"
#include "store/postgres/pg_migrations.h"

namespace quorvia::store {

void PgMailOutbox::add_mail(const MailRow& mail) {
  db_.query(
      "INSERT INTO outbox_mails (recipient, subject, body, link, created_at) "
      "VALUES ($1, $2, $3, $4, $5)",
      {mail.recipient, mail.subject, mail.body, mail.link, mail.created_at});
}

std::vector<MailRow> PgMailOutbox::mails(std::string_view recipient) {
  // An empty recipient lists every mail; rows come in id order.
  const PgResult rows = db_.query(
      "SELECT recipient, subject, body, link, created_at FROM outbox_mails "
      "WHERE $1::text = '' OR recipient = $1 ORDER BY id",
      {recipient});
  std::vector<MailRow> mails;
  mails.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) {
    mails.push_back(MailRow{rows.text(row, 0), rows.text(row, 1), rows.text(row, 2),
                            rows.optional_text(row, 3), rows.text(row, 4)});
  }
  return mails;
}

// Example: an unnamed limit of 5 in 60 seconds gets the kind "5 per 60s", while a named limit
// keeps its name.
PgRateLimiter::PgRateLimiter(PgDatabase& db, RateLimit limit)
    : db_(db),
      limit_(std::move(limit)),
      kind_(limit_.kind.empty() ? std::to_string(limit_.limit) + " per " +
                                      std::to_string(limit_.window_seconds) + "s"
                                : limit_.kind) {}

bool PgRateLimiter::allow(std::string_view key, std::int64_t now) {
  // Example: now 1000 with a 60 s window gives 940, so an attempt at 940 has expired and one at
  // 941 still counts.
  const std::int64_t window_start = now - limit_.window_seconds;
  // The lease goes back to the pool when it leaves scope, after COMMIT or ROLLBACK.
  const PgPool::Lease connection = db_.pool().acquire();
  connection->execute_script("BEGIN");
  try {
    // One lock per kind and key: attempts on the same key, from any instance, count in turn.
    connection->exec("SELECT pg_advisory_xact_lock($1, hashtext($2 || E'\\n' || $3))",
                     {kRateLimitLockSpace, kind_, key});
    connection->exec("DELETE FROM rate_limit_attempts WHERE kind = $1 AND key = $2 AND at <= $3",
                     {kind_, key, window_start});
    const auto recent =
        connection
            ->exec("SELECT COUNT(*) FROM rate_limit_attempts WHERE kind = $1 AND key = $2",
                   {kind_, key})
            .integer(0, 0);
    // With a limit of 5, a fifth attempt in the window passes (4 recorded) and a sixth is refused.
    // A refused attempt is not recorded.
    const bool allowed = recent < limit_.limit;
    if (allowed) {
      connection->exec("INSERT INTO rate_limit_attempts (kind, key, at) VALUES ($1, $2, $3)",
                       {kind_, key, now});
    }
    // Keys that never come back would stay forever: now and then, forget every key whose
    // window has passed.
    if (++calls_ % kSweepEvery == 0) {
      // calls_ counts this limiter's calls across threads, so one call in kSweepEvery sweeps the
      // whole kind.
      connection->exec("DELETE FROM rate_limit_attempts WHERE kind = $1 AND at <= $2",
                       {kind_, window_start});
    }
    connection->execute_script("COMMIT");
    return allowed;
  } catch (...) {
    try {
      if (connection->usable()) connection->execute_script("ROLLBACK");
    } catch (const DatabaseError&) {
      // The pool drops a connection left inside a transaction.
    }
    throw;
  }
}

bool PgRateLimiter::would_allow(std::string_view key, std::int64_t now) {
  // Counts without the lock or the delete and records nothing. `at > now - window` skips exactly
  // the rows allow would delete.
  const auto recent = db_.query(
                             "SELECT COUNT(*) FROM rate_limit_attempts WHERE kind = $1 AND "
                             "key = $2 AND at > $3",
                             {kind_, key, now - limit_.window_seconds})
                          .integer(0, 0);
  return recent < limit_.limit;
}

PgStore::PgStore(const std::string& url, PgTimeouts timeouts)
    : url_(url),
      db_(url, timeouts),
      users_(db_),
      teams_(db_),
      projects_(db_),
      states_(db_),
      tasks_(db_),
      outbox_(db_),
      events_(db_) {}

std::unique_ptr<PgStore> PgStore::open(const std::string& url, PgTimeouts timeouts) {
  // Uses new rather than make_unique because the constructor is private.
  std::unique_ptr<PgStore> store(new PgStore(url, timeouts));
  const PgPool::Lease connection = store->db_.pool().acquire();
  // Runs before the store is returned, so no caller sees an unmigrated schema.
  store->migrations_applied_ = apply_migrations(*connection, builtin_migrations(Dialect::postgres));
  store->location_ = connection->describe();
  return store;
}

bool PgStore::reachable() {
  const char* keywords[] = {"dbname", "connect_timeout", nullptr};
  // libpq reads a dbname holding a URI as a full connection string (the final 1 allows this), so
  // the url works here unchanged.
  const char* values[] = {url_.c_str(), "2", nullptr};
  const bool reachable = PQpingParams(keywords, values, 1) == PQPING_OK;
  db_.pool().report_reachable(reachable);
  return reachable;
}

std::unique_ptr<RateLimiter> PgStore::rate_limiter(RateLimit limit) {
  return std::make_unique<PgRateLimiter>(db_, std::move(limit));
}

int PgStore::schema_version() {
  // Unlike schema_version(connection), this does not create schema_migrations; open has made it
  // already.
  return static_cast<int>(
      db_.query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").integer(0, 0));
}

std::string PgStore::instance_id() {
  const std::lock_guard lock(instance_mutex_);
  // Cached after the first answer. The mutex keeps concurrent first calls from each reading or
  // inserting on their own.
  if (!instance_id_.empty()) return instance_id_;
  // Under the write lock: instances starting together agree on one id.
  const auto transaction = begin();
  const PgResult existing = db_.query("SELECT id FROM instance LIMIT 1");
  if (!existing.empty()) {
    instance_id_ = existing.text(0, 0);
    return instance_id_;
  }
  std::string id = random_instance_id();
  db_.query(
      "INSERT INTO instance (id, created_at) VALUES ($1, "
      "to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'))",
      {id});
  // The commit makes the new id visible to other instances.
  transaction->commit();
  instance_id_ = std::move(id);
  return instance_id_;
}

}  // namespace quorvia::store
