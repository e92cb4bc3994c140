/*
 * Keeps an append-only log of events in one table. append returns each row's sequence, and
 * read_after pages forward from the last sequence a reader saw. newest gives the highest sequence,
 * or 0 on an empty table. prune deletes old rows but always spares the newest one, so newest never
 * falls back after pruning.
 */
#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {

// One process writes at a time (BEGIN IMMEDIATE), so sequence numbers are handed out in
// commit order by themselves.
std::int64_t SqliteEventLog::append(std::string_view topic, std::string_view payload,
                                    std::int64_t recorded_at) {
  auto insert = db_.prepare(
      "INSERT INTO events (topic, payload, recorded_at) VALUES (?, ?, ?) RETURNING sequence");
  insert.bind(1, topic).bind(2, payload).bind(3, recorded_at);
  // RETURNING yields exactly one row for a successful insert, so a missing row means nothing was
  // stored.
  if (!insert.step()) throw DatabaseError("the event was not recorded");
  return insert.column_int(0);
}

std::vector<EventRow> SqliteEventLog::read_after(std::int64_t after, std::size_t limit) {
  auto rows = db_.prepare(
      "SELECT sequence, topic, payload FROM events WHERE sequence > ? ORDER BY sequence LIMIT ?");
  rows.bind(1, after).bind(2, static_cast<std::int64_t>(limit));
  std::vector<EventRow> events;
  while (rows.step()) {
    events.push_back({rows.column_int(0), rows.column_text(1), rows.column_text(2)});
  }
  return events;
}

std::int64_t SqliteEventLog::newest() {
  auto row = db_.prepare("SELECT COALESCE(MAX(sequence), 0) FROM events");
  row.step();
  return row.column_int(0);
}

std::size_t SqliteEventLog::prune(std::int64_t recorded_before) {
  db_.prepare(
         "DELETE FROM events WHERE recorded_at < ? AND sequence < (SELECT MAX(sequence) FROM "
         "events)")
      .bind(1, recorded_before)
      .step();
  // changes() reads the count of the DELETE just run on this connection.
  return static_cast<std::size_t>(db_.changes());
}

}  // namespace quorvia::store
