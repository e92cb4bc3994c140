#pragma once

// A PostgreSQL database shared by several service instances: a small pool of connections, and
// transactions that serialise the writers of every instance with one advisory lock.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "store/postgres/pg_connection.h"
#include "store/transaction.h"

namespace quorvia::store {

// Connections opened on demand up to a bound, kept for reuse. A connection found broken is
// dropped, so the next user opens a fresh one. While the database watch finds the database
// unreachable, no connection is lent at all: a request fails at once instead of waiting out
// the connect timeout on a network that drops every packet.
class PgPool {
 public:
  PgPool(std::string url, PgTimeouts timeouts, std::size_t max_connections);
  PgPool(const PgPool&) = delete;
  PgPool& operator=(const PgPool&) = delete;

  // A connection lent to one user; given back (or dropped when broken) when destroyed.
  class Lease {
   public:
    Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    ~Lease();
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgConnection& operator*() const { return *connection_; }
    PgConnection* operator->() const { return connection_.get(); }

   private:
    PgPool* pool_;
    std::unique_ptr<PgConnection> connection_;
  };

  // An idle connection, else a new one; waits for one to come back when all are lent.
  // Throws DatabaseUnreachable when none can be had in time, or the last check found the
  // database unreachable.
  Lease acquire();

  // What the last check of the database found (see PgStore::reachable).
  void report_reachable(bool reachable) { reachable_ = reachable; }

  const PgTimeouts& timeouts() const { return timeouts_; }

 private:
  void give_back(std::unique_ptr<PgConnection> connection);

  std::string url_;
  PgTimeouts timeouts_;
  std::size_t max_connections_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  std::size_t open_ = 0;
  std::atomic<bool> reachable_ = true;
};

// Advisory lock keys, one per purpose; the same on every instance.
inline constexpr std::int64_t kWriteLockKey = 0x51756f7276696101;      // writers
inline constexpr std::int64_t kMigrationLockKey = 0x51756f7276696102;  // schema changes
inline constexpr int kRateLimitLockSpace = 0x5175;  // pg_advisory_xact_lock(space, key hash)

class PgDatabase;

// BEGIN, then the write lock: from there on no other writer of any instance runs until this
// one commits or rolls back, so what it read stays true. Destroyed without commit(), it rolls
// back. While it is open, the store calls of its thread run inside it.
class PgTransaction final : public Transaction {
 public:
  explicit PgTransaction(PgDatabase& db);
  ~PgTransaction() override;
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  // Throws DatabaseError when the transaction had already failed and PostgreSQL rolled it back.
  void commit() override;

 private:
  PgDatabase& db_;
  PgPool::Lease lease_;
  bool finished_ = false;
};

class PgDatabase {
 public:
  static constexpr std::size_t kDefaultConnections = 8;

  explicit PgDatabase(std::string url, PgTimeouts timeouts = {},
                      std::size_t max_connections = kDefaultConnections);
  PgDatabase(const PgDatabase&) = delete;
  PgDatabase& operator=(const PgDatabase&) = delete;

  // One statement: inside the calling thread's open transaction, else on a pooled connection
  // on its own.
  PgResult query(std::string_view sql, std::initializer_list<PgValue> params = {});
  std::unique_ptr<Transaction> begin() { return std::make_unique<PgTransaction>(*this); }
  // The calling thread's open transaction (not yet committed or rolled back), or nullptr.
  Transaction* open_transaction();
  PgPool& pool() { return pool_; }

 private:
  friend class PgTransaction;
  PgPool::Lease lease_for_transaction();
  void enter(PgTransaction& transaction, PgConnection& connection);
  // Ends the thread's transaction when it is `transaction`.
  void leave(const PgTransaction& transaction);

  PgPool pool_;
  std::mutex mutex_;
  // The connection of each thread that has a transaction open on this database.
  struct Open {
    PgTransaction* transaction;
    PgConnection* connection;
  };
  std::unordered_map<std::thread::id, Open> in_transaction_;
};

}  // namespace quorvia::store
