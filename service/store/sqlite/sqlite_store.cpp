/*
 * Builds the SQLite store, in which one database connection is shared by every per-area store,
 * plus a mail outbox kept in a table. open() creates the database and applies the built-in SQLite
 * migrations. It then hands the database to a store that owns it and records the migration count
 * and file path. The reference constructor instead borrows a database that the caller keeps alive.
 * Transactions, the schema version and the instance id go through that same connection, while rate
 * limiting stays in process memory.
 */
#include "store/sqlite/sqlite_store.h"

#include "store/instance.h"
#include "store/migrations.h"

namespace quorvia::store {

void SqliteMailOutbox::add_mail(const MailRow& mail) {
  auto insert = db_.prepare(
      "INSERT INTO outbox_mails (recipient, subject, body, link, created_at) VALUES (?,?,?,?,?)");
  insert.bind(1, mail.recipient).bind(2, mail.subject).bind(3, mail.body).bind(4, mail.link);
  insert.bind(5, mail.created_at);
  insert.step();
}

// ?1 appears twice but is bound once; an empty recipient makes the first test true for every row,
// so all mails are returned, lowest id first.
std::vector<MailRow> SqliteMailOutbox::mails(std::string_view recipient) {
  auto rows = db_.prepare(
      "SELECT recipient, subject, body, link, created_at FROM outbox_mails "
      "WHERE ?1 = '' OR recipient = ?1 ORDER BY id");
  rows.bind(1, recipient);
  std::vector<MailRow> mails;
  while (rows.step()) {
    // link is read as optional text, so a NULL link gives an empty optional.
    mails.push_back(MailRow{rows.column_text(0), rows.column_text(1), rows.column_text(2),
                            rows.column_optional_text(3), rows.column_text(4)});
  }
  return mails;
}

// Borrows db, which must outlive the store; owned_ stays empty.
SqliteStore::SqliteStore(SqliteDatabase& db)
    : db_(db),
      users_(db),
      teams_(db),
      projects_(db),
      states_(db),
      tasks_(db),
      outbox_(db),
      events_(db) {}

// owned_ must be initialised before db_ dereferences it; C++ initialises members in declaration
// order, not in the order of this list.
SqliteStore::SqliteStore(std::unique_ptr<SqliteDatabase> owned)
    : owned_(std::move(owned)),
      db_(*owned_),
      users_(db_),
      teams_(db_),
      projects_(db_),
      states_(db_),
      tasks_(db_),
      outbox_(db_),
      events_(db_) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
  auto db = std::make_unique<SqliteDatabase>(file);
  // Migrations run before any store is built, so every store starts on the migrated schema.
  const int applied = apply_migrations(*db, builtin_migrations(Dialect::sqlite));
  std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(db)));
  store->migrations_applied_ = applied;
  store->location_ = file.string();
  return store;
}

std::unique_ptr<Transaction> SqliteStore::begin() {
  return std::make_unique<SqliteTransaction>(db_);
}

// The file sits beside the process, so this fails only when the file itself does (a disk
// error, a database made unreadable).
bool SqliteStore::reachable() {
  try {
    // Reading the migrations table needs both a readable file and the migrated schema; any
    // exception from prepare or step counts as unreachable.
    auto probe = db_.prepare("SELECT count(*) FROM schema_migrations");
    return probe.step();
  } catch (const std::exception&) {
    return false;
  }
}

int SqliteStore::schema_version() { return store::schema_version(db_); }

std::string SqliteStore::instance_id() { return ensure_instance_id(db_); }

std::unique_ptr<RateLimiter> SqliteStore::rate_limiter(RateLimit limit) {
  // Each call makes a fresh limiter whose counts live in process memory only, not in the database
  // file.
  return std::make_unique<InMemoryRateLimiter>(limit);
}

}  // namespace quorvia::store
