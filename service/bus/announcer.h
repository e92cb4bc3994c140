#pragma once

// How a mutation announces its live events: from inside its transaction, so that an event is
// kept exactly when the change it announces is. An acknowledged change never loses its event,
// and an event never announces a change that rolled back.

#include <boost/json/value.hpp>
#include <string_view>
#include <vector>

#include "bus/event_bus.h"
#include "store/store.h"

namespace quorvia::bus {

class Announcer {
 public:
  virtual ~Announcer() = default;
  // Announces `event` on `topic` (the subscription root field that carries it). Call while
  // the mutation's transaction is open: it throws std::logic_error otherwise.
  virtual void announce(std::string_view topic, boost::json::value event) = 0;

 protected:
  Announcer() = default;
  Announcer(const Announcer&) = default;
  Announcer& operator=(const Announcer&) = default;
};

// One process alone on its database: each event waits with the transaction and is published
// on this process's bus right after the commit, and dropped on a rollback.
class LocalAnnouncer final : public Announcer {
 public:
  LocalAnnouncer(store::Store& store, EventBus& bus) : store_(store), bus_(bus) {}
  void announce(std::string_view topic, boost::json::value event) override;

 private:
  store::Store& store_;
  EventBus& bus_;
};

// Delivers the store's event log on this process's bus in sequence order, each event once:
// the pages the log's listener brings, and, right after each of this instance's own commits,
// whatever the log holds by then. So a mutation's events reach this instance's sockets before
// its answer does, as they do on one process. I/O thread only, like every use of the bus.
class LoggedEventDelivery {
 public:
  LoggedEventDelivery(store::EventLog& log, EventBus& bus) : log_(log), bus_(bus) {}

  // Where delivery starts: after the event with this sequence number.
  void start_after(std::int64_t sequence) { delivered_ = sequence; }
  // Publishes the events of `events` (in sequence order) not delivered yet.
  void deliver(const std::vector<store::EventRow>& events);
  // Reads the log after the last delivered event and delivers what it finds. A failure is
  // logged: the listener brings the events later.
  void catch_up();

 private:
  store::EventLog& log_;
  EventBus& bus_;
  std::int64_t delivered_ = 0;
};

// Several processes on one database: each event is recorded in the store's event log inside
// the transaction, and every instance delivers it from there once it has committed (see
// store/postgres/pg_event_listener.h), so all of them deliver in one order.
class LoggedAnnouncer final : public Announcer {
 public:
  LoggedAnnouncer(store::Store& store, LoggedEventDelivery& delivery)
      : store_(store), delivery_(delivery) {}
  void announce(std::string_view topic, boost::json::value event) override;

 private:
  store::Store& store_;
  LoggedEventDelivery& delivery_;
};

}  // namespace quorvia::bus
