#include "store/postgres/pg_event_listener.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "log.h"
#include "store/errors.h"
#include "store/postgres/pg_events.h"

namespace quorvia::store {
namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

std::int64_t unix_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A connection that listens on the event channel. Keepalives make a silently dead network
// show as an error within seconds rather than after the kernel's two hours.
Connection connect_and_listen(const std::string& url, const std::string& application_name) {
  const char* const keywords[] = {"dbname",
                                  "application_name",
                                  "connect_timeout",
                                  "keepalives_idle",
                                  "keepalives_interval",
                                  "keepalives_count",
                                  nullptr};
  const char* const values[] = {url.c_str(), application_name.c_str(), "5", "5", "2", "3", nullptr};
  Connection connection(PQconnectdbParams(keywords, values, /*expand_dbname=*/1), &PQfinish);
  if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
    throw DatabaseError("the event listener cannot connect: " +
                        std::string(connection ? PQerrorMessage(connection.get()) : "no memory"));
  }
  // libpq prints the server's notices on stderr, where our log has one JSON object a line.
  PQsetNoticeProcessor(
      connection.get(),
      [](void*, const char* message) {
        log::debug("postgresql notice", {{"message", message}});
      },
      nullptr);
  const std::string listen = "LISTEN " + std::string(pg_events::kChannel);
  const std::unique_ptr<PGresult, decltype(&PQclear)> result(
      PQexec(connection.get(), listen.c_str()), &PQclear);
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw DatabaseError("the event listener cannot listen: " +
                        std::string(PQerrorMessage(connection.get())));
  }
  return connection;
}

// Drops the notifications libpq has read so far; true when there was any.
bool drain_notifications(PGconn* connection) {
  bool any = false;
  while (PGnotify* notification = PQnotifies(connection)) {
    PQfreemem(notification);
    any = true;
  }
  return any;
}

}  // namespace

PgEventListener::PgEventListener(std::string url, Deliver deliver, PgEventListenerOptions options)
    : url_(std::move(url)), deliver_(std::move(deliver)), options_(std::move(options)) {
  Connection connection = connect_and_listen(url_, options_.application_name);
  // Listening first, then reading the newest: an event committed in between is both after
  // the start and announced to this connection.
  started_after_ = pg_events::newest(connection.get());
  wake_fd_ = eventfd(0, EFD_CLOEXEC);
  if (wake_fd_ < 0) throw std::runtime_error("eventfd failed");
  thread_ = std::thread([this, first = connection.release()] { run(first); });
}

PgEventListener::~PgEventListener() {
  const std::uint64_t one = 1;
  (void)::write(wake_fd_, &one, sizeof one);
  thread_.join();
  ::close(wake_fd_);
}

bool PgEventListener::wait(int socket, std::chrono::milliseconds timeout) const {
  pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {socket, POLLIN, 0}};
  const int count = socket >= 0 ? 2 : 1;
  const int ready = ::poll(fds, count, static_cast<int>(timeout.count()));
  return ready > 0 && (fds[0].revents & POLLIN) != 0;
}

void PgEventListener::run(pg_conn* first) {
  Connection connection(first, &PQfinish);
  std::int64_t last = started_after_;
  auto retry = options_.first_retry;
  auto next_prune = std::chrono::steady_clock::now();
  bool came_back = false;  // reconnected, and not yet checked for events pruned meanwhile
  for (;;) {
    if (!connection) {
      if (wait(-1, retry)) return;
      try {
        connection = connect_and_listen(url_, options_.application_name);
        log::info("the event listener is back", {{"after", last}});
        retry = options_.first_retry;
        came_back = true;
      } catch (const std::exception& error) {
        log::warn("the event listener cannot reconnect",
                  {{"error", error.what()}, {"retryMs", retry.count()}});
        retry = std::min(retry * 2, options_.longest_retry);
        continue;
      }
    }
    try {
      if (came_back && pg_events::pruned_after(connection.get(), last)) {
        log::warn("the event listener was away longer than the log keeps events",
                  {{"after", last}});
        if (options_.on_missed_events) options_.on_missed_events();
      }
      came_back = false;
      // Catch up: whatever committed since the last event handed on, a page at a time.
      for (;;) {
        std::vector<EventRow> events = pg_events::read_after(connection.get(), last, options_.page);
        if (events.empty()) break;
        const bool full = events.size() == options_.page;
        last = events.back().sequence;
        deliver_(std::move(events));
        if (!full) break;
      }
      if (std::chrono::steady_clock::now() >= next_prune) {
        const std::int64_t before =
            unix_now() - static_cast<std::int64_t>(options_.keep_for.count());
        pg_events::prune_unless_another_is(connection.get(), before);
        next_prune = std::chrono::steady_clock::now() + options_.prune_every;
      }
      // A notification read while catching up may name an event the reads came too early
      // for: read again before waiting.
      if (drain_notifications(connection.get())) continue;
      if (wait(PQsocket(connection.get()), options_.wake_every)) return;
      if (PQconsumeInput(connection.get()) == 0 || PQstatus(connection.get()) != CONNECTION_OK) {
        throw DatabaseError(PQerrorMessage(connection.get()));
      }
      drain_notifications(connection.get());
    } catch (const std::exception& error) {
      log::warn("the event listener lost its connection",
                {{"error", error.what()}, {"after", last}});
      connection.reset();
    }
  }
}

}  // namespace quorvia::store
