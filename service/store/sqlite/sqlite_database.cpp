/*
 * Wraps one SQLite connection. SqliteDatabase opens it in WAL mode and owns a StatementCache,
 * which lends compiled statements out as Statement objects. A lent Statement is reset, unbound and
 * handed back when destroyed, while a Statement of its own is finalized. Failures become
 * DatabaseError, and unique or primary-key violations become ConflictError. SqliteTransaction
 * opens a write transaction, marks itself on the connection, and commits or rolls back.
 */
#include "store/sqlite/sqlite_database.h"

#include <sqlite3.h>

namespace quorvia::store {
namespace {

// A null handle is reported as out of memory, since there is no connection to ask for a message.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

// The length is passed, so the view need not end in a NUL and only its bytes are compiled.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    fail(db_, "cannot prepare statement");
  }
}

// The SQL text is kept so the statement can be handed back under the same key it was taken by.
Statement::Statement(sqlite3* db, sqlite3_stmt* statement, StatementCache* home, std::string sql)
    : db_(db), statement_(statement), home_(home), sql_(std::move(sql)) {}

Statement::~Statement() {
  if (home_) {
    home_->give_back(std::move(sql_), statement_);
  } else {
    sqlite3_finalize(statement_);
  }
}

// Finalizes only idle statements. It has to run before sqlite3_close, which is why SqliteDatabase
// resets cache_ first.
StatementCache::~StatementCache() {
  for (auto& [sql, statements] : idle_) {
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
  }
}

// The key is the exact text, so the same query written with different spacing is compiled and
// pooled separately. The lock covers only the map lookup, and compiling happens outside it.
Statement StatementCache::take(std::string_view sql) {
  std::string text(sql);
  {
    const std::lock_guard lock(mutex_);
    const auto found = idle_.find(text);
    if (found != idle_.end() && !found->second.empty()) {
      sqlite3_stmt* statement = found->second.back();
      found->second.pop_back();
      // Statement has no copy or move constructor, so returning it by value relies on guaranteed
      // copy elision of the prvalue.
      return Statement(db_, statement, this, std::move(text));
    }
  }
  sqlite3_stmt* statement = nullptr;
  // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused.
  if (sqlite3_prepare_v3(db_, text.data(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    fail(db_, "cannot prepare statement");
  }
  return Statement(db_, statement, this, std::move(text));
}

void StatementCache::give_back(std::string sql, sqlite3_stmt* statement) {
  // Unbound and rewound, so the next user starts clean and no read stays open.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  const std::lock_guard lock(mutex_);
  std::vector<sqlite3_stmt*>& idle = idle_[std::move(sql)];
  // At most kIdlePerText (4) idle copies are kept per text. If five copies of one query were open
  // at once, the fifth to come back is finalized.
  if (idle.size() < kIdlePerText) {
    idle.push_back(statement);
  } else {
    sqlite3_finalize(statement);
  }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after bind returns.
Statement& Statement::bind(int index, std::string_view text) {
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    fail(db_, "cannot bind text");
  }
  return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
  if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) fail(db_, "cannot bind number");
  return *this;
}

Statement& Statement::bind_real(int index, double number) {
  if (sqlite3_bind_double(statement_, index, number) != SQLITE_OK) fail(db_, "cannot bind number");
  return *this;
}

Statement& Statement::bind_null(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) fail(db_, "cannot bind null");
  return *this;
}

// Failures are sorted here: unique and primary-key violations throw ConflictError so callers can
// tell a duplicate apart, and anything else throws DatabaseError. Because fail never returns, no
// value follows it.
bool Statement::step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  const int detail = sqlite3_extended_errcode(db_);
  if (detail == SQLITE_CONSTRAINT_UNIQUE || detail == SQLITE_CONSTRAINT_PRIMARYKEY) {
    throw ConflictError(std::string("statement failed: ") + sqlite3_errmsg(db_));
  }
  fail(db_, "statement failed");
}

// The type is checked first because SQLite reads NULL as empty text or 0.
std::optional<std::string> Statement::column_optional_text(int index) const {
  if (column_is_null(index)) return std::nullopt;
  return column_text(index);
}

std::optional<std::string_view> Statement::column_optional_view(int index) const {
  if (column_is_null(index)) return std::nullopt;
  return column_view(index);
}

std::optional<std::int64_t> Statement::column_optional_int(int index) const {
  if (column_is_null(index)) return std::nullopt;
  return column_int(index);
}

// Rewinds and unbinds, so the same statement can be run again with new values.
void Statement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::column_int(int index) const {
  return sqlite3_column_int64(statement_, index);
}

double Statement::column_real(int index) const { return sqlite3_column_double(statement_, index); }

// The text is fetched before the byte count, because asking for text may convert the value. NULL
// gives an empty string, and passing the size keeps any embedded NUL bytes.
std::string Statement::column_text(int index) const {
  const auto* text = sqlite3_column_text(statement_, index);
  const int size = sqlite3_column_bytes(statement_, index);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string();
}

std::string_view Statement::column_view(int index) const {
  const auto* text = sqlite3_column_text(statement_, index);
  const int size = sqlite3_column_bytes(statement_, index);
  return text
             ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
             : std::string_view();
}

bool Statement::column_is_null(int index) const {
  return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // A failed open can still leave a handle that needs closing. Closing a null handle does nothing.
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw DatabaseError("cannot open database " + file.string() + ": " + message);
  }
  // Waits up to 5000 ms for another connection's lock before a step reports the database as busy.
  sqlite3_busy_timeout(db_, 5000);
  // The cache must exist before journal_mode(), which prepares its query through it.
  cache_ = std::make_unique<StatementCache>(db_);
  try {
    // WAL lets readers run beside the writer; NORMAL sync is durable across process crashes.
    if (journal_mode() != "wal") execute("PRAGMA journal_mode=WAL");
    // Setting the mode does not report failure when the mode stays unchanged, so only reading it
    // back shows whether WAL took effect.
    if (journal_mode() != "wal") throw DatabaseError("cannot switch " + file.string() + " to WAL");
    execute("PRAGMA synchronous=NORMAL");
    execute("PRAGMA foreign_keys=ON");
  } catch (...) {
    // The cache goes first so its statements are finalized before the connection closes.
    cache_.reset();
    sqlite3_close(db_);
    throw;
  }
}

SqliteDatabase::~SqliteDatabase() {
  cache_.reset();
  sqlite3_close(db_);
}

// The text is copied to get a terminating NUL, and sqlite3_exec may run several statements in one
// call. Its message is owned by SQLite and must be freed with sqlite3_free.
void SqliteDatabase::execute(std::string_view sql) {
  char* message = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string detail = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw DatabaseError("SQL failed: " + detail);
  }
}

// Returns the first column of the first row. No row, or a NULL value, gives nullopt.
std::optional<std::string> SqliteDatabase::query_text(std::string_view sql) {
  Statement statement = prepare(sql);
  if (!statement.step() || statement.column_is_null(0)) return std::nullopt;
  return statement.column_text(0);
}

std::int64_t SqliteDatabase::changes() { return sqlite3_changes64(db_); }

std::string SqliteDatabase::journal_mode() {
  return query_text("PRAGMA journal_mode").value_or("");
}

// If BEGIN throws, the constructor never completes, so nothing is marked on the connection and no
// rollback runs.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
  db_.execute("BEGIN IMMEDIATE");
  db_.open_transaction_ = this;
}

// The connection is unmarked before the rollback so it never points at a dying transaction. Errors
// are swallowed because destructors may run during unwinding.
SqliteTransaction::~SqliteTransaction() {
  if (finished_) return;
  db_.open_transaction_ = nullptr;
  try {
    db_.execute("ROLLBACK");
  } catch (...) {
    // A failed rollback leaves SQLite to roll back when the connection closes.
  }
}

// If COMMIT throws, finished_ stays false and the destructor rolls back. run_after_commit is
// reached only after a successful commit.
void SqliteTransaction::commit() {
  db_.execute("COMMIT");
  finished_ = true;
  db_.open_transaction_ = nullptr;
  run_after_commit();
}

}  // namespace quorvia::store
