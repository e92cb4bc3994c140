/*
 * Decides whether this instance reports ready and closes its graphql-ws sockets when the database
 * goes away. Readiness keeps the draining flag, the last known reachability, the last probe time
 * and a list of weak socket pointers under one mutex. check probes at most once per interval and
 * feeds the result to report_database. report_database acts only when reachability changes, taking
 * and closing every tracked socket on loss. DatabaseWatch runs the same probe on its own thread at
 * a fixed interval.
 */
#include "api/readiness.h"

#include <vector>

#include "log.h"

namespace quorvia::api {

Readiness::Readiness(DatabaseProbe probe_database, Clock::duration probe_interval)
    : probe_database_(std::move(probe_database)), probe_interval_(probe_interval) {}

Readiness::State Readiness::check() {
  bool probe = false;
  {
    const std::lock_guard lock(mutex_);
    if (draining_) return {false, "draining"};
    const auto now = Clock::now();
    // The first check always probes; with a one-second interval, checks at 0, 0.4 and 1.1 seconds
    // probe at 0 and 1.1 only. last_probe_ is stamped before the probe, so a concurrent check does
    // not probe too.
    if (probe_database_ && (!last_probe_ || now - *last_probe_ >= probe_interval_)) {
      last_probe_ = now;
      probe = true;
    }
  }
  // The probe runs outside the lock: it may itself report to us through the store.
  if (probe) {
    bool reachable = false;
    try {
      // A thrown probe counts as unreachable.
      reachable = probe_database_();
    } catch (const std::exception& failure) {
      log::warn("the database probe failed", {{"error", failure.what()}});
    }
    report_database(reachable);
  }
  // Relocked because the probe may have changed reachability, or draining may have started
  // meanwhile.
  const std::lock_guard lock(mutex_);
  if (draining_) return {false, "draining"};
  if (!database_reachable_) return {false, "database unreachable"};
  return {true, ""};
}

void Readiness::start_draining() {
  const std::lock_guard lock(mutex_);
  draining_ = true;
}

bool Readiness::draining() const {
  const std::lock_guard lock(mutex_);
  return draining_;
}

void Readiness::report_database(bool reachable) {
  std::vector<std::shared_ptr<net::GraphqlWsSession>> to_close;
  {
    const std::lock_guard lock(mutex_);
    // Repeated reports of the same state neither log nor close anything.
    if (reachable == database_reachable_) return;
    database_reachable_ = reachable;
    // Taken under the lock, so a socket is closed at most once; while unreachable, track_socket
    // closes newcomers instead of listing them.
    if (!reachable) to_close = take_sockets();
  }
  if (reachable) {
    log::info("the database is reachable again; taking sockets");
    return;
  }
  log::error("the database is unreachable; closing sockets and refusing new ones",
             {{"sockets", to_close.size()}});
  // Closed outside the lock: each close hops onto its socket's strand.
  for (const auto& socket : to_close) socket->close_soon(net::graphql_ws_close::kTryAgainLater);
}

void Readiness::restart_sockets() {
  std::vector<std::shared_ptr<net::GraphqlWsSession>> to_close;
  {
    const std::lock_guard lock(mutex_);
    // Reachability is unchanged, so sockets opened after this are tracked as usual.
    to_close = take_sockets();
  }
  log::warn("closing sockets so that their clients refetch", {{"sockets", to_close.size()}});
  for (const auto& socket : to_close) socket->close_soon(net::graphql_ws_close::kServiceRestart);
}

std::vector<std::shared_ptr<net::GraphqlWsSession>> Readiness::take_sockets() {
  std::vector<std::shared_ptr<net::GraphqlWsSession>> taken;
  for (const auto& weak : sockets_) {
    if (auto socket = weak.lock()) taken.push_back(std::move(socket));
  }
  sockets_.clear();
  return taken;
}

void Readiness::track_socket(const std::weak_ptr<net::GraphqlWsSession>& socket) {
  {
    const std::lock_guard lock(mutex_);
    if (database_reachable_) {
      // Pruning on each add keeps ended sockets from piling up.
      std::erase_if(sockets_, [](const auto& entry) { return entry.expired(); });
      sockets_.push_back(socket);
      return;
    }
  }
  // The database went away between the upgrade's check and now.
  if (auto open = socket.lock()) open->close_soon(net::graphql_ws_close::kTryAgainLater);
}

DatabaseWatch::DatabaseWatch(Readiness& readiness, Readiness::DatabaseProbe probe,
                             std::chrono::milliseconds interval)
    : readiness_(readiness),
      probe_(std::move(probe)),
      interval_(interval),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

DatabaseWatch::~DatabaseWatch() {
  // The stop request ends the stop-token wait in run; the jthread member, declared last, is
  // destroyed and joined first.
  thread_.request_stop();
  wake_.notify_all();
}

void DatabaseWatch::run(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    bool reachable = false;
    try {
      reachable = probe_();
    } catch (const std::exception& failure) {
      log::warn("the database probe failed", {{"error", failure.what()}});
    }
    readiness_.report_database(reachable);
    std::unique_lock lock(mutex_);
    // The predicate is always false, so the wait ends only on timeout or stop, and the loop then
    // re-checks the token.
    wake_.wait_for(lock, stop, interval_, [] { return false; });
  }
}

}  // namespace quorvia::api
