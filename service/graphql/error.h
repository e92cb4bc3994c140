#pragma once

#include <boost/json.hpp>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quorvia::graphql {

// A 1-based line and column in the GraphQL source text.
struct SourceLocation {
  int line = 0;
  int column = 0;

  bool operator==(const SourceLocation&) const = default;
};

// One step of a response path: a field's response key or a list index.
using PathSegment = std::variant<std::string, std::size_t>;
using ResponsePath = std::vector<PathSegment>;

// The error every stage reports: syntax errors, validation errors, variable coercion errors
// and field errors. Resolvers throw it to fail a field with a message the client will show.
class GraphQLError : public std::runtime_error {
 public:
  explicit GraphQLError(const std::string& message, std::vector<SourceLocation> locations = {},
                        ResponsePath path = {});

  const std::string& message() const { return message_; }
  const std::vector<SourceLocation>& locations() const { return locations_; }
  const ResponsePath& path() const { return path_; }

  void set_locations(std::vector<SourceLocation> locations) { locations_ = std::move(locations); }
  void set_path(ResponsePath path) { path_ = std::move(path); }

  // Free-form machine-readable details, sent as "extensions" when not empty.
  boost::json::object extensions;

  // {"message", "locations"?, "path"?, "extensions"?}
  boost::json::object to_json() const;

 private:
  std::string message_;
  std::vector<SourceLocation> locations_;
  ResponsePath path_;
};

boost::json::array errors_to_json(const std::vector<GraphQLError>& errors);

}  // namespace quorvia::graphql
