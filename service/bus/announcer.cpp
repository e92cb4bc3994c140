/*
 * Implements two announcers and the delivery that replays the store's event log onto the bus.
 * LocalAnnouncer holds each event in an after-commit callback and publishes it straight to the
 * bus; LoggedAnnouncer appends it to the log inside the transaction and, after commit, runs
 * catch_up, which pages through the log and publishes through deliver. delivered_ is the one mark
 * that catch_up and listener pages both advance, so a sequence reaching deliver by both paths is
 * published once.
 */
#include "bus/announcer.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <stdexcept>
#include <string>

#include "log.h"

namespace quorvia::bus {
namespace {

store::Transaction& open_transaction(store::Store& store, std::string_view topic) {
  store::Transaction* transaction = store.open_transaction();
  if (!transaction) {
    throw std::logic_error("the \"" + std::string(topic) +
                           "\" event was announced outside a transaction");
  }
  return *transaction;
}

}  // namespace

void LocalAnnouncer::announce(std::string_view topic, boost::json::value event) {
  open_transaction(store_, topic)
      .after_commit([this, topic = std::string(topic), event = std::move(event)] {
        // The change has committed and the mutation will answer: a subscriber's failure must
        // not turn that answer into an error.
        try {
          bus_.publish(topic, event);
        } catch (const std::exception& error) {
          log::error("a live event failed to reach its subscribers",
                     {{"topic", topic}, {"error", error.what()}});
        }
      });
}

void LoggedAnnouncer::announce(std::string_view topic, boost::json::value event) {
  // Once per event rather than per transaction: the second catch-up finds nothing to do.
  open_transaction(store_, topic).after_commit([this] { delivery_.catch_up(); });
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // The event is stored as JSON text with its time in seconds, inside the caller's transaction.
  store_.events().append(topic, boost::json::serialize(event), now);
}

void LoggedEventDelivery::deliver(const std::vector<store::EventRow>& events) {
  for (const auto& event : events) {
    if (event.sequence <= delivered_) continue;  // delivered by a catch-up already
    // The mark advances before parsing and publishing, so an event that is not JSON or whose
    // subscribers throw is never retried.
    delivered_ = event.sequence;
    boost::system::error_code error;
    const boost::json::value parsed = boost::json::parse(event.payload, error);
    if (error) {
      log::error("a recorded live event is not JSON",
                 {{"sequence", event.sequence}, {"topic", event.topic}});
      continue;
    }
    try {
      bus_.publish(event.topic, parsed);
    } catch (const std::exception& failure) {
      log::error("a live event failed to reach its subscribers",
                 {{"topic", event.topic}, {"error", failure.what()}});
    }
  }
}

void LoggedEventDelivery::catch_up() {
  // A page shorter than 500 means the log is drained; a full page reads again, which may bring
  // back an empty page.
  constexpr std::size_t kPage = 500;
  try {
    for (;;) {
      const auto events = log_.read_after(delivered_, kPage);
      deliver(events);
      if (events.size() < kPage) return;
    }
  } catch (const std::exception& error) {
    log::warn("the event log could not be read after a commit", {{"error", error.what()}});
  }
}

}  // namespace quorvia::bus
