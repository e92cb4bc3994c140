#pragma once

// The service's storage, one narrow interface per domain. Resolvers see only these
// interfaces: no SQL, no statements, nothing of one database. A backend implements them all
// (store/sqlite/ is the embedded default) and must pass the conformance suite in
// service/tests/store_conformance_test.cpp.

#include <memory>
#include <string>

#include "store/errors.h"
#include "store/events.h"
#include "store/mail_outbox.h"
#include "store/projects.h"
#include "store/rate_limits.h"
#include "store/states.h"
#include "store/tasks.h"
#include "store/teams.h"
#include "store/transaction.h"
#include "store/users.h"

namespace quorvia::store {

class Store {
 public:
  virtual ~Store() = default;

  virtual UserStore& users() = 0;
  virtual TeamStore& teams() = 0;
  virtual ProjectStore& projects() = 0;
  virtual StateStore& states() = 0;
  virtual TaskStore& tasks() = 0;
  virtual MailOutbox& outbox() = 0;
  virtual EventLog& events() = 0;

  // Opens a unit of work on this store; see Transaction. One at a time per store instance.
  virtual std::unique_ptr<Transaction> begin() = 0;
  // The transaction begin() opened, while it is open (not yet committed or rolled back);
  // nullptr otherwise.
  virtual Transaction* open_transaction() = 0;

  // A cheap round trip to the database: true when it answered, false (within about a second)
  // when it does not. Readiness asks it on the I/O thread, at most once a second, so that a
  // balancer stops sending work to an instance that has lost its database.
  virtual bool reachable() = 0;

  // A limiter for attempts of one kind; the backend decides where the counts live (shared by
  // every instance that uses the same store, where it can).
  virtual std::unique_ptr<RateLimiter> rate_limiter(RateLimit limit) = 0;

  // The newest migration applied to the database.
  virtual int schema_version() = 0;
  // The id of the service data in this store, made on first start and kept for good; it shows
  // that a restart found the same data.
  virtual std::string instance_id() = 0;
  // How many migrations opening the store applied.
  virtual int migrations_applied() const = 0;
  // Where the data lives, fit for the log: a file, or a server's host, port and database
  // (never a password).
  virtual std::string location() const = 0;

 protected:
  Store() = default;
  Store(const Store&) = default;
  Store& operator=(const Store&) = default;
};

}  // namespace quorvia::store
