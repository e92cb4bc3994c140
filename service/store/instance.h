#pragma once

#include <string>

#include "store/sqlite/sqlite_database.h"

namespace quorvia::store {

// A new random id for the service data of a store.
std::string random_instance_id();

// The id of the service data in this SQLite database, made on first start and kept for good.
std::string ensure_instance_id(SqliteDatabase& db);

}  // namespace quorvia::store
