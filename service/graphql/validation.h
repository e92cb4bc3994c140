#pragma once

// Checks an executable document against the schema before it runs. Every problem becomes a
// GraphQLError with a short sentence a client can show as is, plus the source locations.

#include <vector>

#include "graphql/ast.h"
#include "graphql/error.h"
#include "graphql/schema.h"

namespace quorvia::graphql {

struct ValidationOptions {
  // Deepest field nesting an operation may reach, counting through fragments: `{ a }` is 1
  // deep, `{ a { b } }` is 2. Zero turns the check off.
  int max_depth = 15;
  // Most field selections an operation may make, aliases included, counting a fragment's
  // fields wherever it is spread. Checked before anything else, so that a huge document costs
  // no more than its parse. Zero turns the check off.
  std::size_t max_fields = 0;
  // Validation stops once this many errors were found.
  std::size_t max_errors = 100;
  // Whether __schema and __type may be queried; __typename always may.
  bool allow_introspection = true;
};

// Returns the problems found, in source order; empty means the document may be executed.
std::vector<GraphQLError> validate(const Schema& schema, const ast::Document& document,
                                   const ValidationOptions& options = {});

}  // namespace quorvia::graphql
