#pragma once

#include <span>
#include <string_view>

#include "store/sqlite/sqlite_database.h"

namespace quorvia::store {

struct Migration {
  int version;
  std::string_view name;
  std::string_view sql;
};

// The service's own migrations, numbered files embedded at build time.
std::span<const Migration> builtin_migrations();

// Applies every migration newer than the database's version, each in its own transaction,
// in version order. Returns how many were applied. Throws on a gap or a failing migration;
// a failing migration leaves the database at the version before it.
int apply_migrations(SqliteDatabase& db, std::span<const Migration> migrations);

int schema_version(SqliteDatabase& db);

}  // namespace quorvia::store
