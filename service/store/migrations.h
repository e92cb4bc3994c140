#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "store/sqlite/sqlite_database.h"

namespace quorvia::store {

enum class Dialect { sqlite, postgres };

struct Migration {
  int version;
  std::string_view name;
  std::string_view sql;
};

// One migration file: NNNN_name.sql (dialect empty: every dialect's) or
// NNNN_name.<dialect>.sql (that dialect's SQL for the number).
struct MigrationFile {
  int version;
  std::string_view name;
  std::string_view dialect;  // "", "sqlite" or "postgres"
  std::string_view sql;
};

// The service's own migration files, embedded at build time.
std::span<const MigrationFile> builtin_migration_files();

// The migrations one dialect applies, in version order: for each number its own file when
// there is one, else the shared one. Throws DatabaseError when a number has two files for
// the same dialect. Gaps are left for apply_migrations to refuse.
std::vector<Migration> migrations_for(std::span<const MigrationFile> files, Dialect dialect);

// The built-in migrations of a dialect.
std::span<const Migration> builtin_migrations(Dialect dialect);

// Throws DatabaseError unless the migrations are numbered 1, 2, 3... without a gap.
void check_numbering(std::span<const Migration> migrations);

// Applies every migration newer than the database's version, each in its own transaction,
// in version order. Returns how many were applied. Throws on a gap or a failing migration;
// a failing migration leaves the database at the version before it.
int apply_migrations(SqliteDatabase& db, std::span<const Migration> migrations);

int schema_version(SqliteDatabase& db);

}  // namespace quorvia::store
