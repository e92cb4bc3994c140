#pragma once

// The whole path of one GraphQL request: parse, validate, execute.

#include <boost/json.hpp>
#include <string_view>

#include "graphql/executor.h"
#include "graphql/parser.h"
#include "graphql/schema.h"
#include "graphql/validation.h"

namespace quorvia::graphql {

struct RequestOptions {
  ParseOptions parse;
  ValidationOptions validation;
};

// Parses and validates `query`, then executes it. Syntax and validation errors come back as
// a result without data, ready for ExecutionResult::to_json().
ExecutionResult run_request(const Schema& schema, std::string_view query,
                            std::string_view operation_name, const boost::json::object& variables,
                            void* context = nullptr, const boost::json::value& root = nullptr,
                            const RequestOptions& options = {});

}  // namespace quorvia::graphql
