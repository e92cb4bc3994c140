#pragma once

namespace quorvia::store {

// One unit of work: every store call made while it is open commits or rolls back together.
// Destroyed without commit(), it rolls back, so an exception leaves no trace. Writers are
// serialised: a transaction holds the write lock from its start, so a read it makes stays
// true until it commits.
class Transaction {
 public:
  virtual ~Transaction() = default;
  virtual void commit() = 0;

 protected:
  Transaction() = default;
  Transaction(const Transaction&) = default;
  Transaction& operator=(const Transaction&) = default;
};

}  // namespace quorvia::store
