/*
 * PgEventLog runs the pg_events statements through the store's PgDatabase. It turns each result
 * into an EventLog value: the first cell for a sequence number, one EventRow per row for reads,
 * and the affected-row count for pruning.
 */
#include "store/postgres/pg_events.h"
#include "store/postgres/pg_store.h"

namespace quorvia::store {

std::int64_t PgEventLog::append(std::string_view topic, std::string_view payload,
                                std::int64_t recorded_at) {
  return db_.query(pg_events::kAppend, {topic, payload, recorded_at}).integer(0, 0);
}

std::vector<EventRow> PgEventLog::read_after(std::int64_t after, std::size_t limit) {
  const PgResult rows = db_.query(pg_events::kReadAfter, {after, static_cast<std::int64_t>(limit)});
  std::vector<EventRow> events;
  events.reserve(static_cast<std::size_t>(rows.rows()));
  for (int row = 0; row < rows.rows(); ++row) {
    events.push_back({rows.integer(row, 0), rows.text(row, 1), rows.text(row, 2)});
  }
  return events;
}

std::int64_t PgEventLog::newest() { return db_.query(pg_events::kNewest).integer(0, 0); }

std::size_t PgEventLog::prune(std::int64_t recorded_before) {
  // kPrune spares the newest event, so newest() keeps its number after a prune instead of falling
  // back to 0.
  return static_cast<std::size_t>(db_.query(pg_events::kPrune, {recorded_before}).affected());
}

}  // namespace quorvia::store
