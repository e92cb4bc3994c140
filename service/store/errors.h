#pragma once

#include <stdexcept>

namespace quorvia::store {

// A store operation that failed: the database is unreachable, a statement is wrong, a
// constraint other than uniqueness failed.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The database could not be reached, or did not answer in time. Nothing is wrong with the
// request itself: the same request may succeed in a moment.
class DatabaseUnreachable : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// A write that would give a second record a key that must be unique (an address that already
// has an account, a second membership of the same person in a team).
class ConflictError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

}  // namespace quorvia::store
