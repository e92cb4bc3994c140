#pragma once

#include <span>

#include "store/migrations.h"
#include "store/postgres/pg_connection.h"

namespace quorvia::store {

// Applies every migration newer than the database's version, each in its own transaction,
// in version order, while holding an advisory lock: instances starting together wait for
// each other instead of racing. Returns how many were applied; throws on a gap or a failing
// migration, which leaves the database at the version before it.
int apply_migrations(PgConnection& connection, std::span<const Migration> migrations);

int schema_version(PgConnection& connection);

}  // namespace quorvia::store
