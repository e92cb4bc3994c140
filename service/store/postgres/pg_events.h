#pragma once

// The event log's statements on PostgreSQL. The store's PgEventLog runs them inside the
// mutation's transaction; the event listener runs the reading ones on a connection of its own.

#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/events.h"

namespace quorvia::store::pg_events {

// The channel that wakes listeners; its payload is the new event's sequence number (a
// notification's payload must stay under 8000 bytes, so the event itself never travels).
inline constexpr std::string_view kChannel = "quorvia_events";

// Records an event ($1 topic, $2 payload, $3 unix seconds) and queues the NOTIFY that
// PostgreSQL sends when the transaction commits; answers the event's sequence number.
//
// Sequence numbers must follow commit order, or a transaction could take number 7, commit
// after another took 8 and committed, and a reader already past 8 would never see 7. The
// transaction-scoped lock, taken in the same statement before the number is drawn and held
// until the transaction ends, makes one event-writing transaction wait for the previous one
// to finish. (The store's transactions also hold the writers' lock from BEGIN, which orders
// them already; this lock keeps the log right without leaning on that.)
inline constexpr std::string_view kAppend =
    "WITH event AS (INSERT INTO events (topic, payload, recorded_at) "
    "SELECT $1, $2, $3::bigint FROM (SELECT pg_advisory_xact_lock(8175833732719998067)) AS "
    "in_commit_order RETURNING sequence) "
    "SELECT sequence, pg_notify('quorvia_events', sequence::text) FROM event";
// Up to $2 events after sequence $1, in order.
inline constexpr std::string_view kReadAfter =
    "SELECT sequence, topic, payload FROM events WHERE sequence > $1::bigint ORDER BY sequence "
    "LIMIT $2::bigint";
inline constexpr std::string_view kNewest = "SELECT COALESCE(MAX(sequence), 0) FROM events";
// The oldest event still kept; 0 when there is none.
inline constexpr std::string_view kOldest = "SELECT COALESCE(MIN(sequence), 0) FROM events";
// Deletes the events recorded before $1, keeping the newest.
inline constexpr std::string_view kPrune =
    "DELETE FROM events WHERE recorded_at < $1::bigint AND sequence < (SELECT MAX(sequence) FROM "
    "events)";
// Whether this transaction may prune: one instance at a time does ("qvprune" in ASCII).
inline constexpr std::string_view kClaimPruning =
    "SELECT pg_try_advisory_xact_lock(31936897697017445)";

// The same statements on a bare libpq connection, for the listener; they throw DatabaseError.
std::vector<EventRow> read_after(PGconn* connection, std::int64_t after, std::size_t limit);
std::int64_t newest(PGconn* connection);
// Whether events after `last` were pruned before a reader that had seen up to `last` read
// them: the oldest event kept is beyond the next one it expects. A number lost to a rolled-back
// transaction right after `last` can make this true needlessly; the cost is one refetch.
bool pruned_after(PGconn* connection, std::int64_t last);
// Prunes in a transaction of its own, unless another instance is pruning; returns how many
// events went.
std::size_t prune_unless_another_is(PGconn* connection, std::int64_t recorded_before);

}  // namespace quorvia::store::pg_events
