#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace quorvia::store {

// One unit of work: every store call made while it is open commits or rolls back together.
// Destroyed without commit(), it rolls back, so an exception leaves no trace. Writers are
// serialised: a transaction holds the write lock from its start, so a read it makes stays
// true until it commits.
class Transaction {
 public:
  virtual ~Transaction() = default;
  // Commits, then runs the actions given to after_commit(), in the order they were given.
  virtual void commit() = 0;

  // Runs `action` once this transaction has committed, after the store is free for the next
  // one; never when it rolls back. For what must not be seen before the change is (a live
  // event delivered inside this process).
  void after_commit(std::function<void()> action) { after_commit_.push_back(std::move(action)); }

 protected:
  Transaction() = default;
  Transaction(const Transaction&) = default;
  Transaction& operator=(const Transaction&) = default;

  // For commit(), once the database has committed. An action may open a transaction of its
  // own. An action that throws stops the ones after it; the commit stands.
  void run_after_commit() {
    auto actions = std::exchange(after_commit_, {});
    for (auto& action : actions) action();
  }

 private:
  std::vector<std::function<void()>> after_commit_;
};

}  // namespace quorvia::store
