#pragma once

#include <boost/json/object.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "graphql/document_cache.h"
#include "graphql/executor.h"
#include "graphql/request.h"
#include "graphql/schema.h"

namespace quorvia::api {

// The service's GraphQL surface: the schema from its SDL, the resolvers the domain modules
// register, and an honest answer for every root field whose resolver has not landed yet.
// The error of a root field this service does not offer yet. Its extension code
// "NOT_AVAILABLE" lets clients tell a missing feature from a failed request.
graphql::GraphQLError not_available_error(std::string_view root_field);

// The error of a request that could not reach the database: the request was not carried out
// (or, for a change cut off at its commit, may not have been), and may be sent again in a
// moment. Its extension code "DATABASE_UNAVAILABLE" lets clients tell it from a fault.
graphql::GraphQLError database_unavailable_error();

class GraphqlApi {
 public:
  explicit GraphqlApi(std::string_view sdl);

  graphql::Schema& schema() { return schema_; }
  const graphql::Schema& schema() const { return schema_; }

  // Whether __schema and __type are answered (the default) or refused with an error. Call
  // before the first request.
  void set_introspection(bool allowed) { options_.validation.allow_introspection = allowed; }

  // Call once every domain module has registered its resolvers: each root field still
  // without one answers "<field> is not available yet".
  void finish_wiring();
  const std::vector<std::string>& pending_root_fields() const { return pending_; }
  bool is_pending(std::string_view root_field) const;

  // Parses and validates one document, or reuses the one an earlier request with the same
  // text left behind.
  graphql::PreparedDocument prepare(std::string_view query) const;

  // Prepares and runs one request; errors come back inside the result.
  graphql::ExecutionResult run(std::string_view query, std::string_view operation_name,
                               const boost::json::object& variables, void* context) const;

 private:
  graphql::Schema schema_;
  std::vector<std::string> pending_;
  graphql::RequestOptions options_;
  // The client sends a few dozen distinct operations of a few KB each.
  mutable graphql::DocumentCache documents_{std::size_t{512} * 1024};
};

// The schema text the service is built with.
std::string_view builtin_schema_sdl();

}  // namespace quorvia::api
