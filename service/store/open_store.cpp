/*
 * Picks the backend: a non-empty database URL opens PgStore, otherwise quorvia.db inside data_dir,
 * whose directories are created first.
 */
#include "store/open_store.h"

#include "store/postgres/pg_store.h"
#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {

std::unique_ptr<Store> open_store(const std::string& database_url,
                                  const std::filesystem::path& data_dir) {
  if (!database_url.empty()) return PgStore::open(database_url);
  std::filesystem::create_directories(data_dir);
  return SqliteStore::open(data_dir / "quorvia.db");
}

}  // namespace quorvia::store
