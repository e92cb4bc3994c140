/*
 * Builds the JSON form of GraphQL errors as sent in a response: the message always, then
 * locations, path and extensions only when they are not empty.
 */
#include "graphql/error.h"

namespace quorvia::graphql {

GraphQLError::GraphQLError(const std::string& message, std::vector<SourceLocation> locations,
                           ResponsePath path)
    : std::runtime_error(message),
      message_(message),
      locations_(std::move(locations)),
      path_(std::move(path)) {}

boost::json::object GraphQLError::to_json() const {
  boost::json::object out;
  out["message"] = message_;
  if (!locations_.empty()) {
    boost::json::array locations;
    for (const SourceLocation& location : locations_) {
      locations.push_back(
          boost::json::object{{"line", location.line}, {"column", location.column}});
    }
    out["locations"] = std::move(locations);
  }
  if (!path_.empty()) {
    boost::json::array path;
    for (const PathSegment& segment : path_) {
      // Response keys become JSON strings and list indexes become numbers, so the path users, 2,
      // name is written as ["users",2,"name"].
      if (const auto* key = std::get_if<std::string>(&segment)) {
        path.emplace_back(*key);
      } else {
        path.emplace_back(std::get<std::size_t>(segment));
      }
    }
    out["path"] = std::move(path);
  }
  // The object is copied as it stands, so any keys put there reach the client.
  if (!extensions.empty()) out["extensions"] = extensions;
  return out;
}

boost::json::array errors_to_json(const std::vector<GraphQLError>& errors) {
  boost::json::array out;
  for (const GraphQLError& error : errors) out.push_back(error.to_json());
  return out;
}

}  // namespace quorvia::graphql
