#pragma once

// One libpq connection: statements with bound parameters (prepared once per text and kept),
// answers with a deadline, and the errors mapped to the store's. Not thread-safe: one user at
// a time, handed out by PgPool.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/errors.h"

struct pg_conn;
struct pg_result;

namespace quorvia::store {

// How long a connection may take to open, and a statement to answer, before the database
// counts as unreachable.
struct PgTimeouts {
  std::chrono::seconds connect{5};
  std::chrono::milliseconds statement{5000};
  std::chrono::milliseconds lock{5000};
  // Past the server's own statement timeout: a server that stopped answering altogether.
  std::chrono::milliseconds answer{8000};
};

// A parameter value, always sent as text (NULL as no value): the server reads it as the type
// its place in the statement needs.
class PgValue {
 public:
  PgValue(std::string_view text) : text_(text) {}    // NOLINT(google-explicit-constructor)
  PgValue(const std::string& text) : text_(text) {}  // NOLINT(google-explicit-constructor)
  // Without it a string literal would pick the bool overload.
  PgValue(const char* text) : text_(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  PgValue(std::int64_t number) : text_(std::to_string(number)) {}  // NOLINT
  PgValue(int number) : text_(std::to_string(number)) {}           // NOLINT
  PgValue(double number);                                          // NOLINT
  PgValue(bool flag) : text_(flag ? "true" : "false") {}           // NOLINT
  PgValue(std::nullopt_t) {}                                       // NOLINT
  template <class T>
  PgValue(const std::optional<T>& value)  // NOLINT(google-explicit-constructor)
      : PgValue(value ? PgValue(*value) : PgValue(std::nullopt)) {}

  const std::optional<std::string>& text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

// The rows of one answer; columns by 0-based index, read as text and converted.
class PgResult {
 public:
  explicit PgResult(pg_result* result);
  ~PgResult();
  PgResult(PgResult&& other) noexcept;
  PgResult& operator=(PgResult&&) = delete;
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;

  int rows() const;
  bool empty() const { return rows() == 0; }
  // Rows an INSERT, UPDATE or DELETE changed.
  std::int64_t affected() const;
  // The command tag ("COMMIT", "ROLLBACK", "INSERT 0 1"...).
  std::string_view command() const;

  bool is_null(int row, int column) const;
  // The text in place: valid while this result lives.
  std::string_view view(int row, int column) const;
  std::string text(int row, int column) const { return std::string(view(row, column)); }
  std::optional<std::string_view> optional_view(int row, int column) const;
  std::optional<std::string> optional_text(int row, int column) const;
  std::int64_t integer(int row, int column) const;
  std::optional<std::int64_t> optional_integer(int row, int column) const;
  double real(int row, int column) const;
  bool boolean(int row, int column) const;
  // The texts of one column, row by row.
  std::vector<std::string> column_texts(int column) const;

 private:
  pg_result* result_;
};

class PgConnection {
 public:
  // Opens a connection to `url` (a postgresql:// URL); throws DatabaseError("the database is
  // unreachable ...") when it cannot within the connect timeout.
  PgConnection(const std::string& url, const PgTimeouts& timeouts);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // One statement with its parameters bound ($1, $2...). Throws ConflictError on a unique
  // violation, DatabaseError otherwise.
  PgResult exec(std::string_view sql, std::initializer_list<PgValue> params = {});
  // Several statements without parameters (migrations, BEGIN/COMMIT).
  void execute_script(std::string_view sql);

  // False once the connection failed or timed out: it must be dropped.
  bool usable() const { return !broken_; }
  // Outside any transaction: fit to hand to the next user.
  bool idle() const;
  // Whether an idle connection still holds: a server that went away while it sat in the pool
  // has closed the socket, which shows without a round trip.
  bool still_open();

  // Where it is connected, for the log: host, port and database, never the password.
  std::string describe() const;

 private:
  // Sends what `send` queued and waits for the answer within the answer timeout.
  PgResult await_result(std::string_view what);
  [[noreturn]] void fail_unreachable(const std::string& detail);
  [[noreturn]] void fail_statement(pg_result* result, std::string_view what);

  pg_conn* conn_ = nullptr;
  PgTimeouts timeouts_;
  bool broken_ = false;
  // Statements prepared on this connection, by their text.
  std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace quorvia::store
