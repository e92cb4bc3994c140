#pragma once

// Follows the event log of a PostgreSQL database for one service instance, on a thread and a
// connection of its own: woken by the log's notifications (and every few seconds anyway), it
// reads the events after the last one it handed on, in sequence order, so that an instance
// that lost its connection catches up without a gap once it is back.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "store/events.h"

struct pg_conn;

namespace quorvia::store {

struct PgEventListenerOptions {
  // Read the log this often even without a notification, in case one was lost.
  std::chrono::milliseconds wake_every{3000};
  // Waits between attempts to reconnect: doubled from the first up to the last.
  std::chrono::milliseconds first_retry{100};
  std::chrono::milliseconds longest_retry{5000};
  std::size_t page = 500;
  // Events older than this are pruned (by one instance at a time), once a minute.
  std::chrono::seconds keep_for{600};
  std::chrono::seconds prune_every{60};
  // How the listening connection shows in pg_stat_activity.
  std::string application_name = "quorvia-events";
  // Called on the listener's thread when it comes back after events it never delivered were
  // pruned: those are lost to this instance's subscribers, who must refetch.
  std::function<void()> on_missed_events;
};

class PgEventListener {
 public:
  // Called on the listener's thread with each page of new events, in sequence order.
  using Deliver = std::function<void(std::vector<EventRow> events)>;

  // Connects once before it returns (throws DatabaseError when it cannot) and starts after
  // the newest event there is: a new instance does not replay history.
  PgEventListener(std::string url, Deliver deliver, PgEventListenerOptions options = {});
  // Stops the thread and closes the connection.
  ~PgEventListener();
  PgEventListener(const PgEventListener&) = delete;
  PgEventListener& operator=(const PgEventListener&) = delete;

  // The sequence number the listener started after.
  std::int64_t started_after() const { return started_after_; }

 private:
  // The thread's loop, on the connection the constructor made.
  void run(pg_conn* first);
  // Waits up to `timeout` for `socket` (when not -1) to have input; true when told to stop.
  bool wait(int socket, std::chrono::milliseconds timeout) const;

  std::string url_;
  Deliver deliver_;
  PgEventListenerOptions options_;
  std::int64_t started_after_ = 0;
  int wake_fd_ = -1;  // an eventfd that stops the thread's wait
  std::thread thread_;
};

}  // namespace quorvia::store
