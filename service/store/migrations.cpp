/*
 * Chooses, checks and applies schema migrations. migrations_for picks a dialect's own file for a
 * version over the shared one, and builtin_migrations keeps that choice for each dialect.
 * apply_migrations checks the numbering, reads the current version from schema_migrations, then
 * runs each newer migration and records it there.
 */
#include "store/migrations.h"

#include <algorithm>
#include <map>
#include <string>

namespace quorvia::store {

std::vector<Migration> migrations_for(std::span<const MigrationFile> files, Dialect dialect) {
  const std::string_view own = dialect == Dialect::sqlite ? "sqlite" : "postgres";
  std::map<int, const MigrationFile*> shared;
  std::map<int, const MigrationFile*> specific;
  for (const MigrationFile& file : files) {
    // Files of the other dialect are skipped. Shared and specific files sit in separate maps, so
    // one version may have one of each without a conflict.
    if (!file.dialect.empty() && file.dialect != own) continue;
    auto& chosen = file.dialect.empty() ? shared : specific;
    // emplace fails on a second file with the same version in the same map, and the error names
    // both files.
    if (!chosen.emplace(file.version, &file).second) {
      throw DatabaseError(
          "migration " + std::to_string(file.version) + " has two files for the same dialect: " +
          std::string(chosen.at(file.version)->name) + " and " + std::string(file.name));
    }
  }
  // A dialect's own file replaces the shared one. With 3_x.sql and 3_x.sqlite.sql, SQLite gets the
  // second file and PostgreSQL the first.
  for (const auto& [version, file] : specific) shared[version] = file;
  std::vector<Migration> migrations;
  migrations.reserve(shared.size());
  // std::map iterates in ascending version, so the result is sorted.
  for (const auto& [version, file] : shared) {
    migrations.push_back(Migration{file->version, file->name, file->sql});
  }
  return migrations;
}

std::span<const Migration> builtin_migrations(Dialect dialect) {
  static const std::vector<Migration> sqlite =
      migrations_for(builtin_migration_files(), Dialect::sqlite);
  static const std::vector<Migration> postgres =
      migrations_for(builtin_migration_files(), Dialect::postgres);
  return dialect == Dialect::sqlite ? sqlite : postgres;
}

void check_numbering(std::span<const Migration> migrations) {
  // Versions 1, 2, 4 fail at 4 with "expected version 3".
  int expected = 1;
  for (const Migration& migration : migrations) {
    if (migration.version != expected) {
      throw DatabaseError("migration " + std::to_string(migration.version) + " (" +
                          std::string(migration.name) + ") is out of order; expected version " +
                          std::to_string(expected));
    }
    ++expected;
  }
}

int schema_version(SqliteDatabase& db) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL)");
  // COALESCE makes an empty table answer 0, so a fresh database runs every migration.
  return static_cast<int>(
      std::stoi(db.query_text("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").value()));
}

int apply_migrations(SqliteDatabase& db, std::span<const Migration> migrations) {
  // The numbering is checked before anything runs, so a gap applies no migration at all.
  check_numbering(migrations);
  int current = schema_version(db);
  int applied = 0;
  for (const Migration& migration : migrations) {
    if (migration.version <= current) continue;
    SqliteTransaction transaction(db);
    try {
      // The migration's SQL and its schema_migrations row commit together in one transaction.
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
    // A database at version 2 with migrations 1 to 4 runs 3 and 4 and returns 2.
    current = migration.version;
    ++applied;
  }
  return applied;
}

}  // namespace quorvia::store
