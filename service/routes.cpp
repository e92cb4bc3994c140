/*
 * Turns a RouteContext into the four callbacks the HTTP server needs: a plain request handler, a
 * deferred handler for GraphQL posts with password work, a body-size policy and a WebSocket
 * upgrade handler. Each callback captures the context by reference, so the context must outlive
 * the server. The request handler tries API paths in a fixed order and only then falls back to the
 * update metadata file and the static client build. The deferred handler either answers at once,
 * queues password work whose results feed a later GraphQL run, or returns false so the request
 * handler takes the request as usual.
 */
#include "routes.h"

#include <boost/asio/post.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/parse.hpp>

#include "api/dev_outbox.h"
#include "api/http_api.h"
#include "api/ws_api.h"
#include "log.h"
#include "net/static_files.h"

namespace quorvia {

namespace http = boost::beast::http;
using net::Request;

namespace {

// Serialises the body and marks it no-store, so API answers are never reused from a cache;
// keep-alive follows the request.
http::message_generator json_response(const Request& request, http::status status,
                                      const boost::json::object& body) {
  http::response<http::string_body> response{status, request.version()};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(request.keep_alive());
  response.body() = boost::json::serialize(body);
  // Sets Content-Length from the serialised body; the body must be assigned before this call.
  response.prepare_payload();
  return response;
}

// Unlike json_response, sets no Cache-Control header.
http::message_generator text_response(const Request& request, http::status status,
                                      std::string_view text) {
  http::response<http::string_body> response{status, request.version()};
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.keep_alive(request.keep_alive());
  response.body() = std::string(text);
  response.prepare_payload();
  return response;
}

// A page of the service itself: no framing by other sites, no scripts.
http::message_generator html_response(const Request& request, std::string html) {
  http::response<http::string_body> response{http::status::ok, request.version()};
  response.set(http::field::content_type, "text/html; charset=utf-8");
  response.set(http::field::cache_control, "no-store");
  // default-src 'none' blocks scripts, images, fonts and connections; only inline styles are
  // allowed to load.
  response.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
  response.set("X-Frame-Options", "DENY");
  response.keep_alive(request.keep_alive());
  response.body() = std::move(html);
  response.prepare_payload();
  return response;
}

// Whatever keys health() returns are kept, and "status" is always overwritten with "ok". Any
// std::exception gives 503, including std::bad_function_call when health is unset.
http::message_generator health_response(const Request& request, const RouteContext& context) {
  try {
    boost::json::object body = context.health();
    body["status"] = "ok";
    return json_response(request, http::status::ok, body);
  } catch (const std::exception& failure) {
    // The cause (a database message, say) is for the log, not for whoever asks.
    log::error("health check failed", {{"error", failure.what()}});
    return json_response(request, http::status::service_unavailable, {{"status", "unavailable"}});
  }
}

// Whether a balancer should send work here: 200 {"ready":true}, or 503 with the reason.
http::message_generator ready_response(const Request& request, const RouteContext& context) {
  // No readiness object means always ready.
  if (!context.readiness) return json_response(request, http::status::ok, {{"ready", true}});
  const auto state = context.readiness->check();
  if (state.ready) return json_response(request, http::status::ok, {{"ready", true}});
  return json_response(request, http::status::service_unavailable,
                       {{"ready", false}, {"reason", state.reason}});
}

// Example: "/assets/app.js" gets one year and immutable, "/favicon.ico" one hour, and the page
// shell no-cache so the browser revalidates it each time. The test runs on the full target, query
// string included.
std::string_view cache_control_for(const net::StaticLookup& lookup, std::string_view target) {
  if (lookup.is_page_shell) return "no-cache";
  // Vite names built assets by content hash, so they never change under the same name.
  if (target.starts_with("/assets/")) return "public, max-age=31536000, immutable";
  return "public, max-age=3600";
}

http::message_generator missing_client_build(const Request& request) {
  return text_response(request, http::status::service_unavailable,
                       "The client build is missing; run `make build`.");
}

http::message_generator file_not_found(const Request& request) {
  return text_response(request, http::status::not_found, "Not found.");
}

http::message_generator no_release_published(const Request& request) {
  return json_response(request, http::status::not_found, {{"error", "No release is published."}});
}

// Streams a file; a file that cannot be opened answers `missing`.
http::message_generator file_response(const Request& request, const std::filesystem::path& path,
                                      std::string_view content_type, std::string_view cache_control,
                                      http::message_generator (*missing)(const Request&)) {
  // Scan mode opens the file read-only for sequential reading.
  http::file_body::value_type file;
  boost::beast::error_code error;
  file.open(path.c_str(), boost::beast::file_mode::scan, error);
  // A missing or unreadable file is answered by the caller's `missing` callback, not by a generic
  // error.
  if (error) return missing(request);
  // The size is read before the file is moved into the response body below.
  const auto size = file.size();
  // HEAD gets an empty body but the real Content-Length, so the client learns the size without the
  // bytes.
  if (request.method() == http::verb::head) {
    http::response<http::empty_body> response{http::status::ok, request.version()};
    response.set(http::field::content_type, content_type);
    response.set(http::field::cache_control, cache_control);
    response.content_length(size);
    response.keep_alive(request.keep_alive());
    return response;
  }
  // The open file handle is moved into the body, so Beast streams it instead of loading it into
  // memory.
  http::response<http::file_body> response{std::piecewise_construct,
                                           std::make_tuple(std::move(file)),
                                           std::make_tuple(http::status::ok, request.version())};
  response.set(http::field::content_type, content_type);
  response.set(http::field::cache_control, cache_control);
  response.content_length(size);
  response.keep_alive(request.keep_alive());
  return response;
}

http::message_generator static_response(const Request& request, const RouteContext& context) {
  const net::StaticLookup lookup = net::lookup_static_file(context.static_dir, request.target());
  if (lookup.kind == net::StaticLookup::Kind::bad_request) {
    return text_response(request, http::status::bad_request, "Bad path.");
  }
  if (lookup.kind == net::StaticLookup::Kind::not_found) {
    return text_response(request, http::status::not_found, "Not found.");
  }
  // A page shell that fails to open means the client build is absent (503); any other file gives a
  // plain 404.
  return file_response(request, lookup.file, net::content_type_for(lookup.file),
                       cache_control_for(lookup, request.target()),
                       lookup.is_page_shell ? &missing_client_build : &file_not_found);
}

// The description of the latest desktop release, published by dropping the file into the data
// directory; the desktop host asks for it before offering an update.
http::message_generator update_metadata_response(const Request& request,
                                                 const RouteContext& context) {
  // An empty path answers without touching the filesystem; a configured but absent file gets the
  // same JSON 404 through file_response.
  if (context.update_metadata_file.empty()) return no_release_published(request);
  return file_response(request, context.update_metadata_file, "application/json", "no-cache",
                       &no_release_published);
}

// One decoded query parameter of the target, empty when absent.
std::string query_parameter(std::string_view target, std::string_view name) {
  // A target that does not parse is treated like a missing parameter. The first match wins and its
  // value comes back percent-decoded: "/api/dev/mail?to=a%40b" gives "a@b".
  const auto parsed = boost::urls::parse_origin_form(target);
  if (!parsed) return {};
  const auto params = parsed->params();
  const auto found = params.find(name);
  if (found == params.end()) return {};
  return (*found).value;
}

// "/" is GraphQL only for POST and OPTIONS; a GET of "/" falls through to the static page shell.
bool is_graphql_path(std::string_view path) { return path == "/" || path == "/graphql"; }

}  // namespace

// The order of checks matters: API paths are matched before the catch-all method check and the
// static fallback.
net::RequestHandler make_request_handler(const RouteContext& context) {
  return [&context](Request&& request) -> http::message_generator {
    const std::string_view target = request.target();
    // The query is cut off for matching: "/api/health?x=1" becomes "/api/health".
    const std::string_view path = target.substr(0, target.find('?'));
    const bool is_read =
        request.method() == http::verb::get || request.method() == http::verb::head;
    const bool is_api = is_graphql_path(path) || path.starts_with("/api/");
    // Only API paths answer CORS preflight; an OPTIONS request elsewhere ends at the 405 below.
    if (request.method() == http::verb::options && is_api) {
      return api::handle_preflight(context.origins, request);
    }
    // With graphql unset, a POST to "/" or "/graphql" falls through to the 405 below.
    if (request.method() == http::verb::post && is_graphql_path(path) && context.graphql) {
      auto response = api::handle_graphql_post(*context.graphql, request, context.authenticate);
      api::add_cors_headers(context.origins, request, response);
      return response;
    }
    // Health and ready accept both GET and HEAD.
    if (path == "/api/health") {
      if (!is_read) return text_response(request, http::status::method_not_allowed, "Use GET.");
      return health_response(request, context);
    }
    if (path == "/api/ready") {
      if (!is_read) return text_response(request, http::status::method_not_allowed, "Use GET.");
      return ready_response(request, context);
    }
    // With dev_mail unset, both dev paths reach the generic unknown-API 404.
    if (path == "/api/dev/mail" && context.dev_mail) {
      if (!is_read) return text_response(request, http::status::method_not_allowed, "Use GET.");
      return json_response(request, http::status::ok,
                           {{"mails", context.dev_mail(query_parameter(target, "to"))}});
    }
    if (path == "/api/dev/outbox" && context.dev_mail) {
      if (!is_read) return text_response(request, http::status::method_not_allowed, "Use GET.");
      // An empty recipient lists every mail in the outbox.
      return html_response(request, api::render_outbox_page(context.dev_mail("")));
    }
    // A non-empty provider name marks one of the sign-in start paths.
    if (!api::LocalIdentity::provider_of(path).empty()) {
      if (context.local_identity) return context.local_identity->handle(request);
      return json_response(
          request, http::status::not_found,
          {{"error",
            "Google and Apple sign-in are not set up on this service (start it with "
            "--local-identity for the local identity page)."}});
    }
    // Any other /api/ path gets a JSON 404 whatever its method, so API clients never receive the
    // HTML shell.
    if (path.starts_with("/api/")) {
      return json_response(request, http::status::not_found, {{"error", "Unknown API path."}});
    }
    // Everything past this point is a file read.
    if (!is_read) return text_response(request, http::status::method_not_allowed, "Use GET.");
    if (path == "/update-metadata.json") return update_metadata_response(request, context);
    return static_response(request, context);
  };
}

net::DeferredHandler make_deferred_handler(const RouteContext& context) {
  // Returns true when it has taken over the answer (refused or queued); on false the request must
  // still be intact for the plain handler.
  return [&context](Request& request, const net::Respond& respond) -> bool {
    const std::string_view target = request.target();
    if (request.method() != http::verb::post ||
        !is_graphql_path(target.substr(0, target.find('?'))) || !context.graphql) {
      return false;
    }
    auto work = api::plan_password_work(*context.graphql, request, context.password_planner);
    // Too many password operations are refused before any hashing, with CORS headers added so the
    // browser can read the refusal.
    if (work.operations > api::kMaxPasswordOperationsPerRequest) {
      auto refusal = std::make_shared<http::response<http::string_body>>(
          api::refuse_password_work(request, work.operations));
      api::add_cors_headers(context.origins, request, *refusal);
      respond([refusal]() -> http::message_generator { return std::move(*refusal); });
      return true;
    }
    // No password work, or no worker pool, means the request runs inline as usual.
    if (work.jobs.empty() || !context.password_workers) return false;
    auto jobs = std::move(work.jobs);
    // The request moves into shared ownership so it outlives this call and stays alive until the
    // GraphQL run on the worker path.
    auto held = std::make_shared<Request>(std::move(request));
    const bool queued =
        context.password_workers->submit([&context, held, jobs = std::move(jobs), respond] {
          auto results = std::make_shared<auth::PrecomputedPasswords>();
          // Jobs run in order on a worker thread, and their results collect in one shared object.
          for (const auto& job : jobs) results->run(job);
          respond([&context, held, results]() -> http::message_generator {
            // The guard is built over the results for the whole handle_graphql_post call that
            // follows.
            const auth::UsePrecomputedPasswords ready(*results);
            auto response = api::handle_graphql_post(*context.graphql, *held, context.authenticate);
            api::add_cors_headers(context.origins, *held, response);
            return response;
          });
        });
    // A full queue: the request runs at once, with its password work inline.
    if (!queued) request = std::move(*held);
    return queued;
  };
}

net::BodyLimitPolicy make_body_limit_policy(const RouteContext& context, std::size_t max_body_bytes,
                                            std::size_t max_anonymous_body_bytes) {
  // The anonymous limit never exceeds the signed-in one: anonymous 20 MB with a 10 MB maximum
  // gives 10 MB for both.
  const std::size_t anonymous_bytes = std::min(max_anonymous_body_bytes, max_body_bytes);
  net::BodyLimit anonymous{anonymous_bytes, "The request body is larger than the " +
                                                net::describe_size(anonymous_bytes) +
                                                " accepted without signing in."};
  net::BodyLimit signed_in{max_body_bytes, "The request body is larger than the " +
                                               net::describe_size(max_body_bytes) +
                                               " this service accepts."};
  return [&context, anonymous = std::move(anonymous), signed_in = std::move(signed_in)](
             const http::request_header<>& header,
             std::optional<std::uint64_t> content_length) -> net::BodyLimit {
    // Most bodies are small: only a larger one pays for checking the session it carries.
    if (content_length && *content_length <= anonymous.max_bytes) return anonymous;
    // A header without a verified session keeps the anonymous limit.
    return api::has_verified_session(header, context.authenticate) ? signed_in : anonymous;
  };
}

net::UpgradeHandler make_upgrade_handler(const RouteContext& context) {
  // Returns either a running session with no response, or no session with the HTTP response to
  // send.
  return [&context](boost::beast::tcp_stream& stream, Request&& request) -> net::UpgradeResult {
    const std::string_view target = request.target();
    const std::string_view path = target.substr(0, target.find('?'));
    // Sockets are served only on "/graphql", not on "/", and need both the GraphQL API and the
    // event bus.
    if (path != "/graphql" || !context.graphql || !context.bus) {
      return {nullptr, text_response(request, http::status::not_found, "Not found.")};
    }
    // Browsers always send Origin; a page elsewhere must not ride on the user's cookies.
    const std::string_view origin = request[http::field::origin];
    // An empty Origin passes, so clients that send none are not refused here.
    if (!origin.empty() && !context.origins.allows(origin, request[http::field::host])) {
      log::warn("socket refused for origin", {{"origin", origin}});
      return {nullptr, text_response(request, http::status::forbidden, "Origin not allowed.")};
    }
    // A socket here would fail its operations; refused, the client reconnects through the
    // balancer to an instance that can serve it.
    if (context.readiness && !context.readiness->check().ready) {
      return {nullptr, text_response(request, http::status::service_unavailable,
                                     "This instance cannot take sockets now; try again.")};
    }
    // Queries and mutations of the socket do their password work on the workers and come
    // back to run on the socket's strand.
    api::GraphqlWsOptions options{
        .authenticate = context.authenticate,
        .client_address = std::string(request[net::kPeerAddressField]),
        .password_workers = context.password_workers,
        .password_planner = context.password_planner,
        .run_on_socket =
            [strand = stream.get_executor()](std::function<void()> work) {
              // Posting to the stream's executor runs the work serialised with the socket's own
              // handlers.
              boost::asio::post(strand, std::move(work));
            },
    };
    // The session takes over the TCP stream; the factory builds a GraphqlWsService for the
    // protocol it is given, sharing the captured options.
    auto session = std::make_shared<net::GraphqlWsSession>(
        std::move(stream), context.socket_limits,
        [&context, options = std::move(options)](net::GraphqlWsProtocol& protocol) {
          return std::make_unique<api::GraphqlWsService>(*context.graphql, *context.bus, protocol,
                                                         options);
        });
    // Registered before run, so readiness knows of the socket from its start.
    if (context.readiness) context.readiness->track_socket(session);
    session->run(request);
    // A non-null session with no response tells the server the connection now belongs to the
    // socket.
    return {session, std::nullopt};
  };
}

}  // namespace quorvia
