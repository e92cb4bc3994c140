#pragma once

// Runs a validated operation: resolves each selected field through the schema's resolvers,
// completes values to the declared types and collects field errors with their paths. A field
// error makes its field null, or the nearest nullable parent when the field is non-null.

#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphql/ast.h"
#include "graphql/error.h"
#include "graphql/schema.h"

namespace quorvia::graphql {

struct ExecutionResult {
  // The data as JSON text, written while the operation ran. Absent when the request failed
  // before execution started (no such operation, invalid variables, invalid document); "null"
  // when a non-null root field failed.
  std::optional<std::string> data;
  std::vector<GraphQLError> errors;

  // {"data": ..., "errors": [...]}, each key left out when there is nothing to send.
  boost::json::object to_json() const;
  // The same as JSON text, as it goes on the wire. The second form reuses the data's text.
  std::string serialize() const&;
  std::string serialize() &&;
  // Whether the data's first root field came out null (a subscription event its subscriber
  // may not see, say).
  bool first_field_is_null() const;
};

// Picks the operation to run: the one named, or the only one when the name is empty.
// Returns nullptr and fills `error` when that is impossible.
const ast::OperationDefinition* select_operation(const ast::Document& document,
                                                 std::string_view operation_name,
                                                 std::optional<GraphQLError>& error);

// Executes a query, mutation or subscription operation against `root`. Mutation root fields
// run one after another in document order. `context` is handed to every resolver as is.
// The document must outlive the call and should have passed validate().
ExecutionResult execute(const Schema& schema, const ast::Document& document,
                        std::string_view operation_name, const boost::json::object& variables,
                        void* context = nullptr, const boost::json::value& root = nullptr);

// Resolves one subscription event for one subscriber: the operation's selection set runs
// with `event` as the root value, so its root field (e.g. `subTask`) is read from the event
// by name unless a resolver is registered for it.
ExecutionResult execute_subscription_event(const Schema& schema, const ast::Document& document,
                                           std::string_view operation_name,
                                           const boost::json::object& variables, void* context,
                                           const boost::json::value& event);

// A root field an operation asks for, with its coerced arguments.
struct RootField {
  std::string name;          // schema field name, e.g. "getTask"
  std::string response_key;  // alias or name
  boost::json::object arguments;
  SourceLocation location;
};

struct OperationOverview {
  const ast::OperationDefinition* operation = nullptr;  // nullptr when none could be chosen
  std::vector<RootField> root_fields;                   // after @skip and @include
  boost::json::object variables;                        // coerced
  std::vector<GraphQLError> errors;
};

// Tells which operation a request would run and which root fields it selects, without
// running anything; the service dispatches and subscribes by root field.
OperationOverview describe_operation(const Schema& schema, const ast::Document& document,
                                     std::string_view operation_name,
                                     const boost::json::object& variables);

}  // namespace quorvia::graphql
