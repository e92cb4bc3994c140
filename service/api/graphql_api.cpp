#include "api/graphql_api.h"

#include <algorithm>

#include "graphql/internal_error.h"
#include "graphql/request.h"
#include "log.h"

namespace quorvia::api {

namespace {
// The deepest client selection is 6; the full introspection query of GraphQL tooling is 15.
constexpr int kMaxQueryDepth = 15;
// The client's largest operation (its notifications) selects 167 fields, a few dozen more with
// the __typename Apollo adds to each selection set; the full introspection query selects 230.
// Anything past this is refused before a resolver runs.
constexpr std::size_t kMaxFieldsPerOperation = 500;
}  // namespace

GraphqlApi::GraphqlApi(std::string_view sdl) : schema_(graphql::Schema::from_sdl(sdl)) {
  // What a client was spared (a database message, say) is logged under the id it was given.
  graphql::set_internal_error_reporter([](std::string_view error_id, std::string_view detail) {
    log::error("request failed inside the service", {{"errorId", error_id}, {"error", detail}});
  });
  options_.validation.max_depth = kMaxQueryDepth;
  options_.validation.max_fields = kMaxFieldsPerOperation;
}

graphql::GraphQLError not_available_error(std::string_view root_field) {
  graphql::GraphQLError error(std::string(root_field) + " is not available yet");
  error.extensions["code"] = "NOT_AVAILABLE";
  return error;
}

graphql::GraphQLError database_unavailable_error() {
  graphql::GraphQLError error(
      "The service cannot reach its database right now; try again in a moment.");
  error.extensions["code"] = "DATABASE_UNAVAILABLE";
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
