#pragma once

#include <string>

#include "store/sqlite/sqlite_database.h"

namespace quorvia::store {

// The id of the service instance that owns this data directory, made on first start and kept
// for good; it shows that a restart found the same data.
std::string ensure_instance_id(SqliteDatabase& db);

}  // namespace quorvia::store
