#pragma once

// Live events recorded with the change they announce, so that every service instance on the
// same database can deliver them in the order the changes committed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::store {

struct EventRow {
  std::int64_t sequence = 0;
  std::string topic;    // the subscription root field that carries it ("subTeam")
  std::string payload;  // the event as JSON text
};

class EventLog {
 public:
  virtual ~EventLog() = default;

  // Records an event inside the open transaction and returns its sequence number. Sequence
  // numbers follow commit order: an event committed later never has a smaller number, so a
  // reader that has seen everything up to N misses nothing by reading after N. Backends
  // shared by several instances wake the others' listeners when the transaction commits.
  virtual std::int64_t append(std::string_view topic, std::string_view payload,
                              std::int64_t recorded_at) = 0;
  // Up to `limit` committed events with a sequence number above `after`, in sequence order.
  virtual std::vector<EventRow> read_after(std::int64_t after, std::size_t limit) = 0;
  // The sequence number of the newest committed event; 0 before the first.
  virtual std::int64_t newest() = 0;
  // Removes the events recorded before `recorded_before` (unix seconds), always keeping the
  // newest, so that newest() stays true. Returns how many went.
  virtual std::size_t prune(std::int64_t recorded_before) = 0;

 protected:
  EventLog() = default;
  EventLog(const EventLog&) = default;
  EventLog& operator=(const EventLog&) = default;
};

}  // namespace quorvia::store
