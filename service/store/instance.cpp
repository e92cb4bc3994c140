/*
 * Gives each SQLite database a lasting id: the first call stores a random 24-hex-digit id in the
 * instance table, and later calls return that row.
 */
#include "store/instance.h"

#include <random>

namespace quorvia::store {
std::string random_instance_id() {
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(24, '0');
  for (char& digit : id) digit = kHex[entropy() % 16];
  return id;
}

std::string ensure_instance_id(SqliteDatabase& db) {
  // The read and the insert run in one transaction.
  SqliteTransaction transaction(db);
  if (auto existing = db.query_text("SELECT id FROM instance LIMIT 1")) return *existing;
  std::string id = random_instance_id();
  db.prepare(
        "INSERT INTO instance (id, created_at) VALUES (?, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))")
      .bind(1, id)
      .step();
  transaction.commit();
  return id;
}

}  // namespace quorvia::store
