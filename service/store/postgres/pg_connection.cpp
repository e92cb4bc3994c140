/*
 * Wraps one libpq connection so the store can run statements with a deadline and get the store's
 * own errors back. exec prepares each distinct SQL text once, then sends it with text parameters.
 * Both exec and execute_script wait in await_result, which polls the socket against the answer
 * timeout and collects every result. Failures pass through fail_statement or fail_unreachable. The
 * latter sets broken_, so each later call throws at once, and the pool reads usable, idle and
 * still_open to decide whether a connection can be reused. PgResult owns one pg_result, frees it
 * when destroyed, and reads cells as text before converting them.
 */
#include "store/postgres/pg_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace quorvia::store {
namespace {

std::string trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Errors after which the connection itself is gone (the server shut down, the link broke).
bool connection_lost(std::string_view sqlstate) {
  // Class "08" covers every connection-exception code; the 57P codes are the server shutting down
  // or refusing connections.
  return sqlstate.starts_with("08") || sqlstate == "57P01" || sqlstate == "57P02" ||
         sqlstate == "57P03";
}

// The server gave up waiting: its statement timeout or lock timeout fired.
bool timed_out(std::string_view sqlstate) { return sqlstate == "57014" || sqlstate == "55P03"; }

bool succeeded(const pg_result* result) {
  const auto status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

PgValue::PgValue(double number) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  // When the conversion fails the text is left empty rather than partly written.
  text_ = std::string(buffer, error == std::errc() ? end : buffer);
}

PgResult::PgResult(pg_result* result) : result_(result) {}

PgResult::~PgResult() {
  if (result_) PQclear(result_);
}

PgResult::PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

int PgResult::rows() const { return PQntuples(result_); }

std::int64_t PgResult::affected() const {
  const char* count = PQcmdTuples(result_);
  // Commands without a row count give an empty tag here, which counts as 0.
  return count && *count ? std::strtoll(count, nullptr, 10) : 0;
}

std::string_view PgResult::command() const { return PQcmdStatus(result_); }

bool PgResult::is_null(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::string_view PgResult::view(int row, int column) const {
  return {PQgetvalue(result_, row, column),
          static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

std::optional<std::string_view> PgResult::optional_view(int row, int column) const {
  if (is_null(row, column)) return std::nullopt;
  return view(row, column);
}

std::optional<std::string> PgResult::optional_text(int row, int column) const {
  if (is_null(row, column)) return std::nullopt;
  return text(row, column);
}

std::int64_t PgResult::integer(int row, int column) const {
  const std::string_view digits = view(row, column);
  std::int64_t number = 0;
  // Text that does not start with digits leaves number at 0, so a NULL cell (empty text) reads as
  // 0.
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

std::optional<std::int64_t> PgResult::optional_integer(int row, int column) const {
  if (is_null(row, column)) return std::nullopt;
  return integer(row, column);
}

double PgResult::real(int row, int column) const {
  // PQgetvalue's text is NUL-terminated, so strtod can read it directly.
  return std::strtod(PQgetvalue(result_, row, column), nullptr);
}

// PostgreSQL writes booleans as "t" or "f"; any other text reads as false.
bool PgResult::boolean(int row, int column) const { return view(row, column) == "t"; }

PgConnection::PgConnection(const std::string& url, const PgTimeouts& timeouts)
    : timeouts_(timeouts) {
  // The URL comes first: the settings after it override what it says. Keepalives notice a
  // peer that vanished without closing; tcp_user_timeout one that stopped acknowledging.
  const std::string connect_timeout = std::to_string(timeouts.connect.count());
  // tcp_user_timeout is in milliseconds, like answer: 8000 by default.
  const std::string user_timeout = std::to_string(timeouts.answer.count());
  const char* keywords[] = {"dbname",           "connect_timeout",     "keepalives",
                            "keepalives_idle",  "keepalives_interval", "keepalives_count",
                            "tcp_user_timeout", "application_name",    nullptr};
  const char* values[] = {url.c_str(),          connect_timeout.c_str(), "1",    "10", "3", "3",
                          user_timeout.c_str(), "quorvia-service",       nullptr};
  // expand_dbname = 1 lets the dbname value be a whole URL; the keywords after it override what
  // the URL sets.
  conn_ = PQconnectdbParams(keywords, values, 1);
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    const std::string detail = conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
    // A failed connection object still has to be finished to free it.
    PQfinish(conn_);
    conn_ = nullptr;
    throw DatabaseUnreachable("the database is unreachable: " + detail);
  }
  // Notices ("relation already exists, skipping") would go to standard error, which carries
  // the service's own log lines.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
  // Set here rather than in the URL's options, which the URL may use for its own settings.
  execute_script("SET statement_timeout = " + std::to_string(timeouts.statement.count()) +
                 "; SET lock_timeout = " + std::to_string(timeouts.lock.count()));
}

std::vector<std::string> PgResult::column_texts(int column) const {
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(rows()));
  // A NULL cell comes out as an empty string.
  for (int row = 0; row < rows(); ++row) values.push_back(text(row, column));
  return values;
}

PgConnection::~PgConnection() { PQfinish(conn_); }

PgResult PgConnection::exec(std::string_view sql, std::initializer_list<PgValue> params) {
  // Once broken, conn_ is not used again.
  if (broken_) fail_unreachable("the connection was lost");
  std::string text(sql);
  auto found = prepared_.find(text);
  if (found == prepared_.end()) {
    // Names follow the map's size, and entries are never removed, so each new text gets a fresh
    // name: the third distinct text becomes "q3".
    const std::string name = "q" + std::to_string(prepared_.size() + 1);
    if (PQsendPrepare(conn_, name.c_str(), text.c_str(), 0, nullptr) == 0) {
      fail_unreachable(trimmed(PQerrorMessage(conn_)));
    }
    // When preparing fails this throws before the text is recorded, so the next exec tries to
    // prepare it again.
    await_result("cannot prepare statement");
    found = prepared_.emplace(std::move(text), name).first;
  }
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const PgValue& param : params) {
    // A null pointer sends SQL NULL. The strings live in params, which outlives the call.
    values.push_back(param.text() ? param.text()->c_str() : nullptr);
  }
  // Passing no lengths and no formats sends every parameter as text; the final 0 asks for text
  // results.
  if (PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                          values.data(), nullptr, nullptr, 0) == 0) {
    fail_unreachable(trimmed(PQerrorMessage(conn_)));
  }
  return await_result("statement failed");
}

void PgConnection::execute_script(std::string_view sql) {
  if (broken_) fail_unreachable("the connection was lost");
  const std::string text(sql);
  if (PQsendQuery(conn_, text.c_str()) == 0) fail_unreachable(trimmed(PQerrorMessage(conn_)));
  await_result("SQL failed");
}

PgResult PgConnection::await_result(std::string_view what) {
  using Clock = std::chrono::steady_clock;
  // One deadline covers the whole answer, however many polls it takes.
  const auto deadline = Clock::now() + timeouts_.answer;
  pg_result* kept = nullptr;  // the first error, else the last result
  for (;;) {
    // While busy, PQgetResult would block, so input is read here under the deadline instead.
    while (PQisBusy(conn_) != 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        PQclear(kept);
        fail_unreachable("no answer within " + std::to_string(timeouts_.answer.count()) + " ms");
      }
      pollfd socket{.fd = PQsocket(conn_), .events = POLLIN, .revents = 0};
      // An interrupted poll just loops, and the time left is worked out again.
      const int ready = poll(&socket, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno != EINTR) {
        PQclear(kept);
        fail_unreachable("cannot wait for the answer");
      }
      // A poll that times out returns 0 and reads nothing; the loop then finds the deadline
      // passed.
      if (ready > 0 && PQconsumeInput(conn_) == 0) {
        PQclear(kept);
        fail_unreachable(trimmed(PQerrorMessage(conn_)));
      }
    }
    // Results must be read until null before the connection takes another command. A script such
    // as "BEGIN; SELECT ..." yields one result per statement.
    pg_result* result = PQgetResult(conn_);
    if (!result) break;
    // In "BEGIN; bad; SELECT 1" the error from "bad" is kept and later results are dropped.
    if (kept && !succeeded(kept)) {
      PQclear(result);  // the first error is the one to report
    } else {
      PQclear(kept);
      kept = result;
    }
  }
  // No result at all means the connection itself failed.
  if (!kept) fail_unreachable(trimmed(PQerrorMessage(conn_)));
  if (!succeeded(kept)) fail_statement(kept, what);
  // The result now belongs to the PgResult, which frees it.
  return PgResult(kept);
}

void PgConnection::fail_unreachable(const std::string& detail) {
  broken_ = true;
  throw DatabaseUnreachable("the database is unreachable: " + detail);
}

void PgConnection::fail_statement(pg_result* result, std::string_view what) {
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const std::string sqlstate = state ? state : "";
  const std::string message = trimmed(PQresultErrorMessage(result));
  // The message is copied before the result is freed.
  PQclear(result);
  // Only lost connections mark it broken; the other errors below leave it usable.
  if (PQstatus(conn_) == CONNECTION_BAD || connection_lost(sqlstate)) fail_unreachable(message);
  // 23505 is a unique violation.
  if (sqlstate == "23505") throw ConflictError(std::string(what) + ": " + message);
  // A server-side timeout leaves the connection working, so broken_ stays false.
  if (timed_out(sqlstate)) {
    throw DatabaseUnreachable("the database is unreachable (it did not answer in time): " +
                              message);
  }
  throw DatabaseError(std::string(what) + ": " + message);
}

// An aborted transaction or one still open is not idle, so the pool drops the connection rather
// than lend it.
bool PgConnection::idle() const { return !broken_ && PQtransactionStatus(conn_) == PQTRANS_IDLE; }

bool PgConnection::still_open() {
  if (broken_ || PQstatus(conn_) != CONNECTION_OK) return false;
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) return false;
  // An idle connection has nothing to read unless the server said goodbye or closed it.
  for (int round = 0; round < 2; ++round) {
    pollfd socket{.fd = PQsocket(conn_), .events = POLLIN, .revents = 0};
    if (poll(&socket, 1, 0) <= 0) break;
    // Reading fails when the server closed the socket.
    if (PQconsumeInput(conn_) == 0) return false;
    while (PGnotify* notice = PQnotifies(conn_)) PQfreemem(notice);
  }
  return PQstatus(conn_) == CONNECTION_OK;
}

std::string PgConnection::describe() const {
  return std::string(PQhost(conn_)) + ":" + PQport(conn_) + "/" + PQdb(conn_);
}

}  // namespace quorvia::store
