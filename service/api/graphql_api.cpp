#include "api/graphql_api.h"

#include <algorithm>

#include "graphql/request.h"

namespace quorvia::api {

namespace {
constexpr int kMaxQueryDepth = 15;
}

GraphqlApi::GraphqlApi(std::string_view sdl) : schema_(graphql::Schema::from_sdl(sdl)) {
  options_.validation.max_depth = kMaxQueryDepth;  // the deepest client selection is 6
}

graphql::GraphQLError not_available_error(std::string_view root_field) {
  graphql::GraphQLError error(std::string(root_field) + " is not available yet");
  error.extensions["code"] = "NOT_AVAILABLE";
  return error;
}

void GraphqlApi::finish_wiring() {
  pending_.clear();
  for (const auto operation : {graphql::OperationType::Query, graphql::OperationType::Mutation,
                               graphql::OperationType::Subscription}) {
    const graphql::TypeDefinition* root = schema_.root_type(operation);
    if (!root) continue;
    for (const auto& field : root->fields) {
      if (field.resolver) continue;
      pending_.push_back(field.name);
      schema_.set_resolver(
          root->name, field.name,
          graphql::SimpleFieldResolver([name = field.name](const boost::json::value&,
                                                           const boost::json::object&,
                                                           void*) -> boost::json::value {
            throw not_available_error(name);
          }));
    }
  }
}

bool GraphqlApi::is_pending(std::string_view root_field) const {
  return std::find(pending_.begin(), pending_.end(), root_field) != pending_.end();
}

graphql::PreparedDocument GraphqlApi::prepare(std::string_view query) const {
  return graphql::prepare_document(schema_, query, options_, &documents_);
}

graphql::ExecutionResult GraphqlApi::run(std::string_view query, std::string_view operation_name,
                                         const boost::json::object& variables,
                                         void* context) const {
  return graphql::run_request(schema_, query, operation_name, variables, context, nullptr, options_,
                              &documents_);
}

}  // namespace quorvia::api
