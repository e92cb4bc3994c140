#pragma once

// Argon2 off the I/O thread. Hashing or checking a password takes tens of milliseconds; done
// inside a resolver it would stall every other connection of the service. A GraphQL request
// over HTTP that will need such work is held back, the work runs on a small pool of threads,
// and the request then runs as usual on the I/O thread, where hash_password and
// verify_password find their answers ready (auth::UsePrecomputedPasswords).

#include <boost/json/object.hpp>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "api/graphql_api.h"
#include "auth/crypto.h"
#include "graphql/error.h"
#include "graphql/executor.h"
#include "net/http_server.h"

namespace quorvia::api {

// The password work a root field will do with these (coerced) arguments; the domain module
// that owns the field knows.
using PasswordPlanner = std::function<std::vector<auth::PasswordJob>(
    std::string_view root_field, const boost::json::object& arguments)>;

// A few threads for password work.
class PasswordWorkers {
 public:
  explicit PasswordWorkers(unsigned threads, std::size_t max_queued = 64);
  // Finishes the queued work, then joins the threads.
  ~PasswordWorkers();
  PasswordWorkers(const PasswordWorkers&) = delete;
  PasswordWorkers& operator=(const PasswordWorkers&) = delete;

  // Queues `work`; false when the queue is full (the caller then does the work itself).
  bool submit(std::function<void()> work);

 private:
  void run();

  std::size_t max_queued_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The Argon2 work of one request, and how many of its root fields asked for it.
struct PasswordWork {
  std::vector<auth::PasswordJob> jobs;
  std::size_t operations = 0;
};

// One sign-in or password change per request, over HTTP and over the socket: a request with
// more root fields that do Argon2 work (aliases of one mutation, or several such mutations) is
// refused before any of it runs, so that no single request holds the password workers long. One
// operation may plan a few jobs (a password change checks the current password and hashes the
// new one).
inline constexpr std::size_t kMaxPasswordOperationsPerRequest = 1;

// The error a request with `operations` root fields doing password work is refused with.
graphql::GraphQLError too_much_password_work(std::size_t operations);

// The answer over HTTP to such a request: 400 with {errors}.
net::http::response<net::http::string_body> refuse_password_work(const net::Request& request,
                                                                 std::size_t operations);

// The password work of an operation's root fields. Empty when the planner is unset or fails
// (the operation then fails as usual when it runs).
PasswordWork plan_password_work(const graphql::OperationOverview& overview,
                                const PasswordPlanner& planner);

// The password work a GraphQL request over HTTP will need, read from its body. Empty when
// there is none, or when the body is not a request that could run (it then fails as usual).
PasswordWork plan_password_work(const GraphqlApi& api, const net::Request& request,
                                const PasswordPlanner& planner);

}  // namespace quorvia::api
