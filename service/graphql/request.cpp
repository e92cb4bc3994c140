/*
 * Turns one query string into an execution result. prepare_document parses and validates the
 * query, or reuses a cached document, and run_request executes only when that produced a document;
 * otherwise it returns the errors as the result.
 */
#include "graphql/request.h"

#include <utility>

namespace quorvia::graphql {

PreparedDocument prepare_document(const Schema& schema, std::string_view query,
                                  const RequestOptions& options, DocumentCache* cache) {
  PreparedDocument prepared;
  // On a cache hit, parsing and validation are skipped entirely. The cache only ever receives
  // documents that passed both.
  if (cache && (prepared.document = cache->find(query))) return prepared;
  auto document = std::make_shared<ast::Document>();
  try {
    *document = parse(query, options.parse);
  } catch (const GraphQLError& error) {
    prepared.errors.push_back(error);
    return prepared;
  }
  prepared.errors = validate(schema, *document, options.validation);
  if (!prepared.errors.empty()) return prepared;
  prepared.document = std::move(document);
  // Queries that fail are never inserted, so the same bad query is parsed and validated again on
  // each request.
  if (cache) cache->insert(query, prepared.document);
  return prepared;
}

ExecutionResult run_request(const Schema& schema, std::string_view query,
                            std::string_view operation_name, const boost::json::object& variables,
                            void* context, const boost::json::value& root,
                            const RequestOptions& options, DocumentCache* cache) {
  PreparedDocument prepared = prepare_document(schema, query, options, cache);
  if (!prepared.document) {
    ExecutionResult result;
    result.errors = std::move(prepared.errors);
    return result;
  }
  return execute(schema, *prepared.document, operation_name, variables, context, root);
}

}  // namespace quorvia::graphql
