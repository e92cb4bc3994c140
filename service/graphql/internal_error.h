#pragma once

// Failures that were not meant for a client's eyes. Only a GraphQLError carries its message to
// the client; any other exception a resolver or hook lets escape (a database error, a JSON
// error, a bug) answers a short sentence with an error id, and its text goes to the reporter
// under the same id, so that someone reading the log can find what the client saw.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "graphql/error.h"

namespace quorvia::graphql {

// Receives the id a client was given and the detail it was not given.
using InternalErrorReporter =
    std::function<void(std::string_view error_id, std::string_view detail)>;

// Replaces the reporter; the default writes one line to stderr. Call it once while the
// program starts, before any request runs: the reporter is read without a lock.
void set_internal_error_reporter(InternalErrorReporter reporter);

// Reports `detail` under a fresh id and returns the error the client sees instead:
// "Something went wrong on our side (error id 3f2a9c...)." with extension code
// INTERNAL_SERVER_ERROR and "errorId".
GraphQLError internal_error(std::string_view detail);

// The error a client sees for an exception caught at the engine's boundary: a GraphQLError
// as it is, anything else through internal_error().
GraphQLError client_error(const std::exception& failure);

}  // namespace quorvia::graphql
