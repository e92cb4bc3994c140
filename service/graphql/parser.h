#pragma once

#include <cstddef>
#include <string_view>

#include "graphql/ast.h"

namespace quorvia::graphql {

// Limits that keep hostile documents from costing unbounded time or stack.
struct ParseOptions {
  std::size_t max_tokens = 0;  // 0 means no limit
  int max_nesting = 128;       // selection sets, list and object values, list types
};

// Parses an executable document (operations and fragments).
// Throws GraphQLError with a "Syntax Error: ..." message and the location of the problem.
ast::Document parse(std::string_view source, const ParseOptions& options = {});

// Parses a type-system document (SDL). Descriptions are kept, and so are the meanings of
// @deprecated and @specifiedBy; other directives on definitions are read and dropped. Throws
// GraphQLError like parse().
ast::TypeSystemDocument parse_type_system(std::string_view source);

}  // namespace quorvia::graphql
