#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/errors.h"
#include "store/transaction.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorvia::store {

class StatementCache;
class SqliteTransaction;

// One prepared statement; bind by 1-based index, step, read columns by 0-based index.
class Statement {
 public:
  // A statement of its own, finalized when destroyed.
  Statement(sqlite3* db, std::string_view sql);
  // A statement lent by `home`, reset and given back when destroyed.
  Statement(sqlite3* db, sqlite3_stmt* statement, StatementCache* home, std::string sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t number);
  // Named apart from bind(): an int argument would be ambiguous between int64 and double.
  Statement& bind_real(int index, double number);
  Statement& bind_null(int index);
  // nullopt binds NULL. A template, so that a plain value never converts to an optional.
  template <class T>
  Statement& bind(int index, const std::optional<T>& value) {
    return value ? bind(index, *value) : bind_null(index);
  }

  // True while a row is available; false once the statement is done.
  bool step();
  void reset();

  std::int64_t column_int(int index) const;
  double column_real(int index) const;
  std::string column_text(int index) const;
  // The text in place, without a copy: valid until the next step() or reset().
  std::string_view column_view(int index) const;
  bool column_is_null(int index) const;
  // NULL reads as nullopt.
  std::optional<std::string> column_optional_text(int index) const;
  std::optional<std::string_view> column_optional_view(int index) const;
  std::optional<std::int64_t> column_optional_int(int index) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  StatementCache* home_ = nullptr;
  std::string sql_;
};

// Compiled statements kept for reuse by their SQL text: compiling is most of the cost of the
// short queries a request runs. A statement in use is never lent twice; a second use of the
// same text while the first is open gets a statement of its own.
class StatementCache {
 public:
  explicit StatementCache(sqlite3* db) : db_(db) {}
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  Statement take(std::string_view sql);
  void give_back(std::string sql, sqlite3_stmt* statement);

 private:
  static constexpr std::size_t kIdlePerText = 4;

  sqlite3* db_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
};

// An SQLite connection opened in WAL mode with foreign keys enforced.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void execute(std::string_view sql);
  // A statement for sql, compiled once per text and reused afterwards.
  Statement prepare(std::string_view sql) { return cache_->take(sql); }
  std::optional<std::string> query_text(std::string_view sql);
  std::string journal_mode();
  // Rows changed by the last finished INSERT, UPDATE or DELETE on this connection.
  std::int64_t changes();
  // The transaction open on this connection; nullptr when none is.
  SqliteTransaction* open_transaction() const { return open_transaction_; }

 private:
  friend class SqliteTransaction;

  sqlite3* db_ = nullptr;
  SqliteTransaction* open_transaction_ = nullptr;
  // Destroyed before the connection closes (it finalizes its statements).
  std::unique_ptr<StatementCache> cache_;
};

// Commits on commit(); rolls back when destroyed without it, so an exception leaves no trace.
// BEGIN IMMEDIATE takes the write lock at once: two writers never both read, then clash.
class SqliteTransaction final : public Transaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction() override;
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void commit() override;

 private:
  SqliteDatabase& db_;
  bool finished_ = false;
};

}  // namespace quorvia::store
