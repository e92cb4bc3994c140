#pragma once

#include <functional>

#include "api/graphql_api.h"
#include "api/request_context.h"
#include "net/http_server.h"
#include "net/origin_policy.h"

namespace quorvia::api {

// GraphQL over HTTP: a JSON POST of {query, operationName, variables}. GraphQL errors,
// authentication errors included, answer 200 with {data, errors}: the client reads the
// messages to decide whether to refresh, retry or show them.
// `authenticate` fills the caller from the access token the request carries (may be empty).
using Authenticator = std::function<void(RequestContext&, std::string_view access_token)>;

// Whether the request carries an access token cookie that verifies (or did until it expired),
// read from its header alone, before its body is.
bool has_verified_session(const net::http::request_header<>& header,
                          const Authenticator& authenticate);

// GraphQL over HTTP; the reply carries the cookies the resolvers set.
net::http::response<net::http::string_body> handle_graphql_post(const GraphqlApi& api,
                                                                const net::Request& request,
                                                                const Authenticator& authenticate);

// CORS: the answer to a preflight, and the headers of an allowed cross-origin response.
net::http::response<net::http::empty_body> handle_preflight(const net::OriginPolicy& origins,
                                                            const net::Request& request);
void add_cors_headers(const net::OriginPolicy& origins, const net::Request& request,
                      net::http::response_header<>& response);

}  // namespace quorvia::api
