#include "graphql/request.h"

namespace quorvia::graphql {

ExecutionResult run_request(const Schema& schema, std::string_view query,
                            std::string_view operation_name, const boost::json::object& variables,
                            void* context, const boost::json::value& root,
                            const RequestOptions& options) {
  ExecutionResult result;
  ast::Document document;
  try {
    document = parse(query, options.parse);
  } catch (const GraphQLError& error) {
    result.errors.push_back(error);
    return result;
  }
  result.errors = validate(schema, document, options.validation);
  if (!result.errors.empty()) return result;
  return execute(schema, document, operation_name, variables, context, root);
}

}  // namespace quorvia::graphql
