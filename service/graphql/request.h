#pragma once

// The whole path of one GraphQL request: parse, validate, execute.

#include <boost/json.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "graphql/document_cache.h"
#include "graphql/executor.h"
#include "graphql/parser.h"
#include "graphql/schema.h"
#include "graphql/validation.h"

namespace quorvia::graphql {

struct RequestOptions {
  ParseOptions parse;
  ValidationOptions validation;
};

// A document ready to execute, or the syntax or validation errors that keep it from running.
struct PreparedDocument {
  std::shared_ptr<const ast::Document> document;  // nullptr when `errors` is not empty
  std::vector<GraphQLError> errors;
};

// Parses and validates `query`, or takes it from `cache` when an earlier request already
// did. The cache must only ever see one schema and one set of options.
PreparedDocument prepare_document(const Schema& schema, std::string_view query,
                                  const RequestOptions& options = {},
                                  DocumentCache* cache = nullptr);

// Parses and validates `query`, then executes it. Syntax and validation errors come back as
// a result without data, ready for ExecutionResult::to_json().
ExecutionResult run_request(const Schema& schema, std::string_view query,
                            std::string_view operation_name, const boost::json::object& variables,
                            void* context = nullptr, const boost::json::value& root = nullptr,
                            const RequestOptions& options = {}, DocumentCache* cache = nullptr);

}  // namespace quorvia::graphql
