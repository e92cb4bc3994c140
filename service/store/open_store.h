#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "store/store.h"

namespace quorvia::store {

// The service's store, migrated and ready: on the PostgreSQL database at `database_url` when
// there is one (shared by every instance that names it), else on the SQLite file in
// `data_dir` (one instance).
std::unique_ptr<Store> open_store(const std::string& database_url,
                                  const std::filesystem::path& data_dir);

}  // namespace quorvia::store
