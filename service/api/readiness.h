#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "net/graphql_ws_session.h"

namespace quorvia::api {

// Whether this instance should be given work, as a balancer reads it at /api/ready.
//
// Not ready while draining for a stop (for good) and while the database is unreachable (until
// it answers again). Losing the database also closes this instance's open sockets, so that
// their clients reconnect through the balancer to an instance that can serve them, and new
// sockets are refused until the database is back.
//
// Thread-safe: the store may report from its own threads.
class Readiness {
 public:
  using Clock = std::chrono::steady_clock;
  // A cheap round trip to the database: true when it answered. It runs on the thread that
  // asks (the I/O thread), so it must give up quickly, within a second or so, on a database
  // that does not answer.
  using DatabaseProbe = std::function<bool()>;

  struct State {
    bool ready = true;
    std::string reason;  // empty when ready
  };

  // The probe runs at most once per `probe_interval`, so a balancer polling often does not
  // load the database; the answer in between is the last one.
  explicit Readiness(DatabaseProbe probe_database,
                     Clock::duration probe_interval = std::chrono::seconds(1));

  // The readiness answer; probes the database when the last probe is older than the interval.
  State check();

  // The instance is stopping: not ready from now on.
  void start_draining();
  bool draining() const;

  // What the store learned about its database (a failed or restored connection), or what a
  // probe found. Becoming unreachable closes every open socket.
  void report_database(bool reachable);

  // Closes every open socket with "service restart" and keeps taking new ones: their clients
  // reconnect and refetch, for when this instance knows it missed events they were owed.
  void restart_sockets();

  // Sockets to close when the database becomes unreachable. Forgotten once they end.
  void track_socket(const std::weak_ptr<net::GraphqlWsSession>& socket);

 private:
  // Takes every open socket out of the list, under the lock.
  std::vector<std::shared_ptr<net::GraphqlWsSession>> take_sockets();

  DatabaseProbe probe_database_;
  Clock::duration probe_interval_;
  mutable std::mutex mutex_;
  bool draining_ = false;
  bool database_reachable_ = true;
  std::optional<Clock::time_point> last_probe_;
  std::list<std::weak_ptr<net::GraphqlWsSession>> sockets_;
};

// Asks the database at every interval on a thread of its own and reports what it finds to
// `readiness`, so that a database over the network that stops answering never holds the I/O
// thread. Stops when destroyed.
class DatabaseWatch {
 public:
  DatabaseWatch(Readiness& readiness, Readiness::DatabaseProbe probe,
                std::chrono::milliseconds interval = std::chrono::seconds(1));
  ~DatabaseWatch();
  DatabaseWatch(const DatabaseWatch&) = delete;
  DatabaseWatch& operator=(const DatabaseWatch&) = delete;

 private:
  void run(const std::stop_token& stop);

  Readiness& readiness_;
  Readiness::DatabaseProbe probe_;
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace quorvia::api
