#include "api/http_api.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "api/graphql_api.h"
#include "log.h"
#include "store/errors.h"

namespace quorvia::api {

namespace http = net::http;
namespace json = boost::json;

namespace {

// The cookie that carries the access token of a browser session.
constexpr std::string_view kAccessTokenCookie = "qv_access";
// What authentication says of a well-signed token past its lifetime; the client refreshes on it.
constexpr std::string_view kExpiredTokenError = "jwt expired";

// Enough for the records of a large team's start-up queries in one block.
constexpr std::size_t kFirstRecordBlockBytes = std::size_t{64} * 1024;

http::response<http::string_body> json_reply(const net::Request& request, http::status status,
                                             std::string body) {
  http::response<http::string_body> response{status, request.version()};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(request.keep_alive());
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

http::response<http::string_body> json_reply(const net::Request& request, http::status status,
                                             const json::object& body) {
  return json_reply(request, status, json::serialize(body));
}

http::response<http::string_body> bad_request(const net::Request& request,
                                              std::string_view message) {
  return json_reply(request, http::status::bad_request,
                    {{"errors", json::array{json::object{{"message", message}}}}});
}

}  // namespace

bool has_verified_session(const http::request_header<>& header, const Authenticator& authenticate) {
  if (!authenticate) return false;
  RequestContext context;
  context.cookies = parse_cookie_header(header[http::field::cookie]);
  const auto access = context.cookies.find(kAccessTokenCookie);
  if (access == context.cookies.end() || access->second.empty()) return false;
  try {
    authenticate(context, access->second);
  } catch (const store::DatabaseUnreachable&) {
    return false;  // the request will be told why when it runs
  }
  // A token that expired still proves its signature: the request is the page of a signed-in
  // person about to refresh, which must learn "jwt expired" rather than meet the stranger's
  // limit.
  return context.signed_in() || context.auth_error == kExpiredTokenError;
}

http::response<http::string_body> handle_graphql_post(const GraphqlApi& api,
                                                      const net::Request& request,
                                                      const Authenticator& authenticate) {
  const std::string_view content_type = request[http::field::content_type];
  if (!content_type.starts_with("application/json")) {
    return bad_request(request, "Send GraphQL requests as application/json.");
  }
  json::error_code error;
  const json::value body = json::parse(request.body(), error);
  if (error || !body.is_object()) return bad_request(request, "The request body is not JSON.");
  const json::object& fields = body.as_object();

  const auto query = fields.find("query");
  if (query == fields.end() || !query->value().is_string()) {
    return bad_request(request, "The request has no query.");
  }
  std::string_view operation_name;
  if (const auto name = fields.find("operationName"); name != fields.end()) {
    if (name->value().is_string()) {
      operation_name = name->value().as_string();
    } else if (!name->value().is_null()) {
      return bad_request(request, "operationName must be text.");
    }
  }
  json::object variables;
  if (const auto given = fields.find("variables"); given != fields.end()) {
    if (given->value().is_object()) {
      variables = given->value().as_object();
    } else if (!given->value().is_null()) {
      return bad_request(request, "variables must be an object.");
    }
  }
  // The answer's records are built in one arena and given back at once after the reply text
  // is written; nothing built there outlives this function.
  json::monotonic_resource records(kFirstRecordBlockBytes);
  RequestContext context;
  context.record_storage = json::storage_ptr(&records);
  context.cookies = parse_cookie_header(request[http::field::cookie]);
  context.client_address = std::string(request[net::kPeerAddressField]);
  if (authenticate) {
    const auto access = context.cookies.find(kAccessTokenCookie);
    try {
      authenticate(context, access == context.cookies.end() ? std::string_view() : access->second);
    } catch (const store::DatabaseUnreachable& failure) {
      // Who is asking cannot be told without the database: the request is not run at all.
      log::warn("a request failed: the database is unreachable", {{"error", failure.what()}});
      return json_reply(request, http::status::ok,
                        {{"errors", json::array{database_unavailable_error().to_json()}}});
    }
  }
  auto result = api.run(query->value().as_string(), operation_name, variables, &context);
  auto response = json_reply(request, http::status::ok, std::move(result).serialize());
  for (const auto& cookie : context.set_cookies) response.insert(http::field::set_cookie, cookie);
  return response;
}

http::response<http::empty_body> handle_preflight(const net::OriginPolicy& origins,
                                                  const net::Request& request) {
  http::response<http::empty_body> response{http::status::no_content, request.version()};
  response.keep_alive(request.keep_alive());
  add_cors_headers(origins, request, response);
  if (!response.count(http::field::access_control_allow_origin)) {
    response.result(http::status::forbidden);
  } else {
    response.set(http::field::access_control_allow_methods, "POST, GET, PUT, OPTIONS");
    response.set(http::field::access_control_allow_headers, "content-type");
    response.set(http::field::access_control_max_age, "600");
  }
  response.prepare_payload();
  return response;
}

void add_cors_headers(const net::OriginPolicy& origins, const net::Request& request,
                      http::response_header<>& response) {
  const std::string_view origin = request[http::field::origin];
  if (!origins.allows(origin, request[http::field::host])) return;
  response.set(http::field::access_control_allow_origin, origin);
  response.set(http::field::access_control_allow_credentials, "true");
  response.set(http::field::vary, "Origin");
}

}  // namespace quorvia::api
