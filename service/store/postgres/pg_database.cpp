#include "store/postgres/pg_database.h"

#include <string>

namespace quorvia::store {

PgPool::PgPool(std::string url, PgTimeouts timeouts, std::size_t max_connections)
    : url_(std::move(url)), timeouts_(timeouts), max_connections_(max_connections) {}

PgPool::Lease::~Lease() {
  if (connection_) pool_->give_back(std::move(connection_));
}

PgPool::Lease PgPool::acquire() {
  if (!reachable_) {
    throw DatabaseUnreachable("the database is unreachable: it did not answer the last check");
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!idle_.empty()) {
      std::unique_ptr<PgConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      lock.unlock();
      if (connection->still_open()) return Lease(*this, std::move(connection));
      connection.reset();
      lock.lock();
      --open_;
      continue;
    }
    if (open_ < max_connections_) {
      ++open_;
      lock.unlock();
      try {
        return Lease(*this, std::make_unique<PgConnection>(url_, timeouts_));
      } catch (...) {
        lock.lock();
        --open_;
        returned_.notify_one();
        throw;
      }
    }
    if (!returned_.wait_for(lock, timeouts_.answer,
                            [&] { return !idle_.empty() || open_ < max_connections_; })) {
      throw DatabaseUnreachable("the database is unreachable: all " + std::to_string(open_) +
                                " connections stayed busy");
    }
  }
}

void PgPool::give_back(std::unique_ptr<PgConnection> connection) {
  const bool reusable = connection->idle();
  if (!reusable) connection.reset();  // closed outside the lock
  const std::lock_guard lock(mutex_);
  if (reusable) {
    idle_.push_back(std::move(connection));
  } else {
    --open_;
  }
  returned_.notify_one();
}

PgTransaction::PgTransaction(PgDatabase& db) : db_(db), lease_(db.lease_for_transaction()) {
  // One round trip for both: every mutation pays it while the I/O thread waits. The key is
  // our own constant, so the text is fixed.
  static const std::string begin_and_lock =
      "BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(kWriteLockKey) + ")";
  try {
    lease_->execute_script(begin_and_lock);
  } catch (...) {
    try {
      lease_->execute_script("ROLLBACK");
    } catch (const DatabaseError&) {
      // A connection that cannot roll back is not idle: the pool drops it.
    }
    throw;
  }
  db_.enter(*this, *lease_);
}

PgTransaction::~PgTransaction() {
  db_.leave(*this);
  if (finished_) return;
  try {
    lease_->execute_script("ROLLBACK");
  } catch (const DatabaseError&) {
    // A connection that cannot roll back is not idle: the pool drops it, and the server
    // rolls back when it goes.
  }
}

void PgTransaction::commit() {
  const PgResult result = lease_->exec("COMMIT");
  finished_ = true;
  db_.leave(*this);
  // A failed statement aborts a PostgreSQL transaction; COMMIT then answers ROLLBACK.
  if (result.command() != "COMMIT") {
    throw DatabaseError("the transaction was rolled back: a statement in it had failed");
  }
  run_after_commit();
}

PgDatabase::PgDatabase(std::string url, PgTimeouts timeouts, std::size_t max_connections)
    : pool_(std::move(url), timeouts, max_connections) {}

PgResult PgDatabase::query(std::string_view sql, std::initializer_list<PgValue> params) {
  PgConnection* mine = nullptr;
  {
    const std::lock_guard lock(mutex_);
    const auto found = in_transaction_.find(std::this_thread::get_id());
    if (found != in_transaction_.end()) mine = found->second.connection;
  }
  if (mine) return mine->exec(sql, params);
  const PgPool::Lease lease = pool_.acquire();
  return lease->exec(sql, params);
}

PgPool::Lease PgDatabase::lease_for_transaction() {
  {
    const std::lock_guard lock(mutex_);
    // A second one would wait for the write lock its own thread holds.
    if (in_transaction_.contains(std::this_thread::get_id())) {
      throw DatabaseError("a transaction is already open on this thread");
    }
  }
  return pool_.acquire();
}

void PgDatabase::enter(PgTransaction& transaction, PgConnection& connection) {
  const std::lock_guard lock(mutex_);
  if (!in_transaction_.emplace(std::this_thread::get_id(), Open{&transaction, &connection})
           .second) {
    throw DatabaseError("a transaction is already open on this thread");
  }
}

void PgDatabase::leave(const PgTransaction& transaction) {
  const std::lock_guard lock(mutex_);
  const auto found = in_transaction_.find(std::this_thread::get_id());
  if (found != in_transaction_.end() && found->second.transaction == &transaction) {
    in_transaction_.erase(found);
  }
}

Transaction* PgDatabase::open_transaction() {
  const std::lock_guard lock(mutex_);
  const auto found = in_transaction_.find(std::this_thread::get_id());
  return found == in_transaction_.end() ? nullptr : found->second.transaction;
}

}  // namespace quorvia::store
