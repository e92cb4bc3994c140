#pragma once

// Turning client input (variables and literals) into argument values, and resolver output
// into wire values, by the rules of the schema's types.
//
// Input coercion keeps "null" apart from "absent": an explicit null stays in an object as
// null, while a missing value (or a variable that was not provided) leaves the key out.

#include <boost/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "graphql/ast.h"
#include "graphql/error.h"
#include "graphql/schema.h"

namespace quorvia::graphql {

// A JSON value printed for an error message: `"abc"`, `1.5`, `{"a":1}`.
std::string inspect(const boost::json::value& value);

// ---- Leaf types (scalars and enums) ----

// Each throws GraphQLError with a graphql-js style message such as
// `Int cannot represent non-integer value: "abc"` when the value does not fit the type.
boost::json::value parse_leaf_value(const TypeDefinition& type, const boost::json::value& value);
boost::json::value parse_leaf_literal(const TypeDefinition& type, const ast::Value& literal,
                                      const boost::json::object* variables);
// `storage` holds the result (a request's own memory resource, say).
boost::json::value serialize_leaf_value(const TypeDefinition& type, const boost::json::value& value,
                                        const boost::json::storage_ptr& storage = {});

// A literal read without a type in mind (used for custom scalars). Variables that have no
// value read as null.
boost::json::value literal_to_json(const ast::Value& literal, const boost::json::object* variables);

// ---- Whole input values ----

// Why part of a JSON input value was rejected, and where inside it.
struct InputProblem {
  ResponsePath path;
  boost::json::value value;
  std::string message;
};

// Coerces a JSON input value to `type`; returns nullopt after appending to `problems` when any
// part of it does not fit.
std::optional<boost::json::value> coerce_input_value(const Schema& schema,
                                                     const boost::json::value& value,
                                                     const ast::TypeRef& type,
                                                     std::vector<InputProblem>& problems);

// Reads a literal as a value of `type`, taking variable values from `variables` (already
// coerced). Returns nullopt when the literal does not fit; validation explains why.
std::optional<boost::json::value> value_from_literal(const Schema& schema,
                                                     const ast::Value& literal,
                                                     const ast::TypeRef& type,
                                                     const boost::json::object& variables);

// ---- Variables and arguments of a request ----

struct CoercedVariables {
  boost::json::object values;  // only the declared variables that have a value
  std::vector<GraphQLError> errors;
};

// Coerces the request's variables for one operation. Inputs the operation does not declare
// are ignored.
CoercedVariables coerce_variable_values(const Schema& schema,
                                        const ast::OperationDefinition& operation,
                                        const boost::json::object& inputs);

// Coerces the arguments written on a field or directive. Throws GraphQLError (located at the
// offending node) when a required argument is missing or a value does not fit.
boost::json::object coerce_argument_values(const Schema& schema,
                                           const std::vector<InputValue>& definitions,
                                           const std::vector<ast::Argument>& arguments,
                                           SourceLocation owner_location,
                                           const boost::json::object& variables);

}  // namespace quorvia::graphql
