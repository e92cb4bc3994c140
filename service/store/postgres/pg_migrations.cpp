/*
 * Brings a PostgreSQL schema up to the newest built-in migration. apply_migrations takes a session
 * advisory lock, then apply_locked reads the recorded version and runs each newer migration. Each
 * migration's schema_migrations row goes into the same transaction as its script, so a script and
 * its record commit together or roll back together.
 */
#include "store/postgres/pg_migrations.h"

#include <string>

#include "store/postgres/pg_database.h"

namespace quorvia::store {
namespace {

int recorded_version(PgConnection& connection) {
  connection.execute_script(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL)");
  return static_cast<int>(
      connection.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").integer(0, 0));
}

int apply_locked(PgConnection& connection, std::span<const Migration> migrations) {
  // Read after taking the lock, so an instance that waited sees the versions the first one
  // applied. Example: with 3 recorded and migrations 1 to 5, this applies 4 and 5 and returns 2.
  int current = recorded_version(connection);
  int applied = 0;
  for (const Migration& migration : migrations) {
    if (migration.version <= current) continue;
    connection.execute_script("BEGIN");
    try {
      connection.execute_script(migration.sql);
    } catch (const DatabaseError& error) {
      connection.execute_script("ROLLBACK");
      throw DatabaseError("migration " + std::to_string(migration.version) + " (" +
                          std::string(migration.name) + ") failed: " + error.what());
    }
    connection.exec(
        "INSERT INTO schema_migrations (version, name, applied_at) VALUES ($1, $2, "
        "to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'))",
        {migration.version, migration.name});
    connection.execute_script("COMMIT");
    current = migration.version;
    ++applied;
  }
  return applied;
}

}  // namespace

int apply_migrations(PgConnection& connection, std::span<const Migration> migrations) {
  check_numbering(migrations);
  // A session lock, unlike a transaction one, outlives each migration's COMMIT, so both paths
  // below must release it by hand.
  connection.exec("SELECT pg_advisory_lock($1)", {kMigrationLockKey});
  int applied = 0;
  try {
    applied = apply_locked(connection, migrations);
  } catch (...) {
    if (connection.usable()) {
      try {
        connection.exec("SELECT pg_advisory_unlock($1)", {kMigrationLockKey});
      } catch (const DatabaseError&) {
        // The lock goes with the connection, which the caller drops.
      }
    }
    throw;
  }
  connection.exec("SELECT pg_advisory_unlock($1)", {kMigrationLockKey});
  return applied;
}

int schema_version(PgConnection& connection) { return recorded_version(connection); }

}  // namespace quorvia::store
