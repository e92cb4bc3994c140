#include "store/migrations.h"

#include <string>

namespace quorvia::store {

int schema_version(SqliteDatabase& db) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL)");
  return static_cast<int>(
      std::stoi(db.query_text("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").value()));
}

int apply_migrations(SqliteDatabase& db, std::span<const Migration> migrations) {
  int current = schema_version(db);
  int expected = 1;
  int applied = 0;
  for (const Migration& migration : migrations) {
    if (migration.version != expected) {
      throw DatabaseError("migration " + std::to_string(migration.version) + " (" +
                          std::string(migration.name) + ") is out of order; expected version " +
                          std::to_string(expected));
    }
    ++expected;
    if (migration.version <= current) continue;
    SqliteTransaction transaction(db);
    try {
      db.execute(migration.sql);
    } catch (const DatabaseError& error) {
      throw DatabaseError("migration " + std::to_string(migration.version) + " (" +
                          std::string(migration.name) + ") failed: " + error.what());
    }
    db.prepare(
          "INSERT INTO schema_migrations (version, name, applied_at)"
          " VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))")
        .bind(1, static_cast<std::int64_t>(migration.version))
        .bind(2, migration.name)
        .step();
    transaction.commit();
    current = migration.version;
    ++applied;
  }
  return applied;
}

}  // namespace quorvia::store
