/*
 * Runs password hashing and checking on a small pool of worker threads and works out ahead of time
 * how much of that work a GraphQL request will need. PasswordWorkers is a bounded queue of
 * closures: submit adds one under the mutex, each worker thread in run waits on the condition
 * variable, pops and runs, and the destructor drains the queue before joining. The first
 * plan_password_work asks the planner about each root field of a described operation. The second
 * reads an HTTP JSON body, parses the query and hands it to the first. too_much_password_work and
 * refuse_password_work build the refusal for a request that asks too much.
 */
#include "api/password_offload.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "graphql/executor.h"
#include "graphql/parser.h"
#include "log.h"

namespace quorvia::api {

namespace json = boost::json;
namespace http = net::http;

PasswordWorkers::PasswordWorkers(unsigned threads, std::size_t max_queued)
    : max_queued_(max_queued) {
  // Zero threads becomes one, so queued work always has a worker; threads_ is declared last, so
  // the mutex and queue exist before any thread starts.
  for (unsigned i = 0; i < std::max(threads, 1U); ++i) threads_.emplace_back([this] { run(); });
}

PasswordWorkers::~PasswordWorkers() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Notified after the lock is released; a worker only returns once it sees stopping_ and an empty
  // queue, so the joins wait for queued work to finish.
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool PasswordWorkers::submit(std::function<void()> work) {
  {
    const std::lock_guard lock(mutex_);
    // With the default of 64, the 65th waiting closure is refused and the caller runs it inline.
    if (stopping_ || queue_.size() >= max_queued_) return false;
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
  return true;
}

void PasswordWorkers::run() {
  while (true) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      // The predicate guards against spurious wakeups and against a notify sent before this thread
      // waited.
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to do
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs outside the lock so other workers can take items meanwhile; a thrown std::exception is
    // logged and the worker keeps going.
    try {
      work();
    } catch (const std::exception& failure) {
      log::error("password work failed", {{"error", failure.what()}});
    }
  }
}

graphql::GraphQLError too_much_password_work(std::size_t operations) {
  graphql::GraphQLError error(
      "A request may sign in or change a password only once; this one asks for " +
      std::to_string(operations) + " password operations. Send each in a request of its own.");
  error.extensions["code"] = "TOO_MANY_PASSWORD_OPERATIONS";
  return error;
}

http::response<http::string_body> refuse_password_work(const net::Request& request,
                                                       std::size_t operations) {
  http::response<http::string_body> response{http::status::bad_request, request.version()};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(request.keep_alive());
  // The same {errors} body shape a failed GraphQL execution gives, with the code in extensions so
  // clients can match on it.
  response.body() = json::serialize(
      json::object{{"errors", graphql::errors_to_json({too_much_password_work(operations)})}});
  response.prepare_payload();
  return response;
}

PasswordWork plan_password_work(const graphql::OperationOverview& overview,
                                const PasswordPlanner& planner) {
  PasswordWork work;
  // No planner, validation errors or no selected operation give an empty plan, and execution
  // reports the problem itself.
  if (!planner || !overview.errors.empty() || !overview.operation) return work;
  try {
    for (const auto& field : overview.root_fields) {
      auto jobs = planner(field.name, field.arguments);
      // A field counts as one operation however many jobs it plans: a password change with two
      // jobs adds one, while two aliased sign-ins make operations 2.
      if (jobs.empty()) continue;
      ++work.operations;
      for (auto& job : jobs) work.jobs.push_back(std::move(job));
    }
  } catch (const std::exception&) {
    // A throwing planner discards every job gathered so far, not only that field's.
    work = {};  // the operation fails with its proper message when it runs
  }
  return work;
}

PasswordWork plan_password_work(const GraphqlApi& api, const net::Request& request,
                                const PasswordPlanner& planner) {
  PasswordWork none;
  // Non-JSON bodies are never planned; they run with no precomputed work.
  if (!planner || !request[http::field::content_type].starts_with("application/json")) {
    return none;
  }
  json::error_code error;
  const json::value body = json::parse(request.body(), error);
  // Malformed JSON or a non-object body gives no work, leaving the error to normal handling.
  if (error || !body.is_object()) return none;
  const auto& fields = body.as_object();
  const auto* query = fields.if_contains("query");
  if (!query || !query->is_string()) return none;
  // A password travels only as an argument named so, and argument names are written out in
  // the document: without the word there is no password work, and no need to parse.
  if (query->as_string().find("password") == json::string::npos) return none;
  std::string_view operation_name;
  if (const auto* name = fields.if_contains("operationName"); name && name->is_string()) {
    operation_name = name->as_string();
  }
  json::object variables;
  // A missing or non-object variables entry is treated as an empty object.
  if (const auto* given = fields.if_contains("variables"); given && given->is_object()) {
    variables = given->as_object();
  }
  try {
    const auto document = graphql::parse(query->as_string());
    return plan_password_work(
        graphql::describe_operation(api.schema(), document, operation_name, variables), planner);
  } catch (const std::exception&) {
    return none;  // the request fails on the I/O thread with its proper message
  }
}

}  // namespace quorvia::api
