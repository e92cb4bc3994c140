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

// Several processes on one database: each event is recorded in the store's event log inside
// the transaction, and every instance, this one included, delivers it from there once it has
// committed (see store/postgres/pg_event_listener.h), so all of them deliver in one order.
class LoggedAnnouncer final : public Announcer {
 public:
  explicit LoggedAnnouncer(store::Store& store) : store_(store) {}
  void announce(std::string_view topic, boost::json::value event) override;

 private:
  store::Store& store_;
};

// Publishes events read back from the store's event log on this process's bus, in their
// order. On the I/O thread, like every other use of the bus.
void publish_logged_events(EventBus& bus, const std::vector<store::EventRow>& events);

}  // namespace quorvia::bus
