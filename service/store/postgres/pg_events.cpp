/*
 * Runs the event log's statements on a bare libpq connection, outside the store's pool and
 * transactions. Every statement goes through run, which owns the PGresult and turns any failure
 * into a DatabaseError; number parses integer cells. Pruning puts its claim and its delete in one
 * transaction, so the claim's advisory lock ends with that transaction's COMMIT or ROLLBACK.
 */
#include "store/postgres/pg_events.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "store/errors.h"

namespace quorvia::store::pg_events {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Runs `sql` with text parameters; throws DatabaseError unless it succeeded.
Result run(PGconn* connection, std::string_view sql,
           std::initializer_list<std::string> params = {}) {
  // The pointers stay valid for the whole call: each points into a string of `params`, which
  // outlives run.
  std::vector<const char*> values;
  for (const auto& param : params) values.push_back(param.c_str());
  // Null types let the server infer each parameter's type, and the trailing 0 asks for text
  // results, which number and PQgetvalue read.
  Result result(PQexecParams(connection, std::string(sql).c_str(), static_cast<int>(values.size()),
                             nullptr, values.data(), nullptr, nullptr, 0),
                &PQclear);
  const auto status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw DatabaseError("the event log: " + std::string(PQerrorMessage(connection)));
  }
  return result;
}

std::int64_t number(const Result& result, int row, int column) {
  return std::stoll(PQgetvalue(result.get(), row, column));
}

}  // namespace

std::vector<EventRow> read_after(PGconn* connection, std::int64_t after, std::size_t limit) {
  const auto rows = run(connection, kReadAfter, {std::to_string(after), std::to_string(limit)});
  std::vector<EventRow> events;
  const int count = PQntuples(rows.get());
  events.reserve(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) {
    events.push_back(
        {number(rows, row, 0), PQgetvalue(rows.get(), row, 1), PQgetvalue(rows.get(), row, 2)});
  }
  return events;
}

std::int64_t newest(PGconn* connection) { return number(run(connection, kNewest), 0, 0); }

bool pruned_after(PGconn* connection, std::int64_t last) {
  // Example: with last 10, an oldest kept of 12 means 11 is gone, while 11 means nothing was lost.
  // An empty log answers 0, which is not past last + 1 for any last of 0 or more.
  return number(run(connection, kOldest), 0, 0) > last + 1;
}

std::size_t prune_unless_another_is(PGconn* connection, std::int64_t recorded_before) {
  run(connection, "BEGIN");
  try {
    const auto claimed = run(connection, kClaimPruning);
    std::size_t removed = 0;
    // pg_try_advisory_xact_lock answers 't' when it took the lock. When another instance holds it,
    // the answer is 'f' and this call deletes nothing.
    if (std::string_view(PQgetvalue(claimed.get(), 0, 0)) == "t") {
      const auto deleted = run(connection, kPrune, {std::to_string(recorded_before)});
      removed = static_cast<std::size_t>(std::stoull(PQcmdTuples(deleted.get())));
    }
    run(connection, "COMMIT");
    return removed;
  } catch (...) {
    PQclear(PQexec(connection, "ROLLBACK"));
    throw;
  }
}

}  // namespace quorvia::store::pg_events
