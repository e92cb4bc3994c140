#include "api/ws_api.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/serialize.hpp>
#include <cstdint>
#include <utility>

#include "auth/crypto.h"
#include "graphql/internal_error.h"

namespace quorvia::api {

namespace json = boost::json;

GraphqlWsService::~GraphqlWsService() {
  for (const auto& [id, subscription] : subscriptions_) bus_.unsubscribe(subscription.token);
  bus_.unsubscribe(access_changed_token_);
  bus_.unsubscribe(sessions_ended_token_);
}

std::optional<json::object> GraphqlWsService::on_connection_init(const json::object& payload) {
  // A socket without parameters (a guest page) is served as anonymous; a token that is
  // given must be valid, so an expired one is refused and the client retries after a refresh.
  std::string_view token;
  if (const auto* authorization = payload.if_contains("authorization")) {
    if (!authorization->is_string()) return std::nullopt;
    token = authorization->as_string();
    if (!token.starts_with("Bearer ")) return std::nullopt;
    token.remove_prefix(7);
  }
  if (options_.authenticate) {
    options_.authenticate(context_, token);
    if (!token.empty() && !context_.signed_in()) return std::nullopt;
  }
  access_token_ = token;
  return json::object{};
}

void GraphqlWsService::on_subscribe(const net::SubscribeRequest& request) {
  auto& protocol = protocol_;
  graphql::PreparedDocument prepared = api_.prepare(request.query);
  if (!prepared.document) {
    return protocol.send_error(request.id, graphql::errors_to_json(prepared.errors));
  }
  std::shared_ptr<const graphql::ast::Document> document = std::move(prepared.document);

  const auto overview = graphql::describe_operation(api_.schema(), *document,
                                                    request.operation_name, request.variables);
  if (!overview.errors.empty()) {
    return protocol.send_error(request.id, graphql::errors_to_json(overview.errors));
  }
  if (overview.operation->type != graphql::OperationType::Subscription) {
    return run_operation(request, document, overview);
  }
  if (overview.root_fields.size() != 1) {
    return protocol.send_error(request.id,
                               graphql::errors_to_json({graphql::GraphQLError(
                                   "A subscription must select exactly one root field.")}));
  }
  const std::string& root_field = overview.root_fields.front().name;
  if (api_.is_pending(root_field)) {
    return protocol.send_error(request.id,
                               graphql::errors_to_json({not_available_error(root_field)}));
  }

  // The variables are checked once now, so that a subscription the caller may not have fails
  // with a message instead of staying silent.
  const graphql::TypeDefinition* root =
      api_.schema().root_type(graphql::OperationType::Subscription);
  const graphql::FieldDefinition* field = root ? root->find_field(root_field) : nullptr;
  if (field && field->subscribe_check) {
    try {
      field->subscribe_check(overview.root_fields.front().arguments, &context_);
    } catch (const std::exception& refusal) {
      return protocol.send_error(request.id,
                                 graphql::errors_to_json({graphql::client_error(refusal)}));
    }
  }

  Subscription subscription;
  subscription.document = std::move(document);
  subscription.operation_name = request.operation_name;
  subscription.variables = overview.variables;
  subscription.root_arguments = overview.root_fields.front().arguments;
  if (field && field->subscribe_check) subscription.access_check = &field->subscribe_check;
  if (field && field->event_view) {
    subscription.event_view = &field->event_view;
    // The document is shared by every subscription with the same text (the document cache),
    // so its address names the selection.
    subscription.shared_payload_prefix =
        "payload|" + std::to_string(reinterpret_cast<std::uintptr_t>(subscription.document.get())) +
        "|" + request.operation_name + "|" + json::serialize(overview.variables) + "|";
  }
  const std::string id = request.id;
  subscription.token = bus_.subscribe(
      root_field,
      [this, id](const json::value& event, bus::EventMemo& memo) { deliver(id, event, memo); });
  subscriptions_.emplace(id, std::move(subscription));
}

void GraphqlWsService::run_operation(const net::SubscribeRequest& request,
                                     const std::shared_ptr<const graphql::ast::Document>& document,
                                     const graphql::OperationOverview& overview) {
  auto work = plan_password_work(overview, options_.password_planner);
  if (work.operations > kMaxPasswordOperationsPerRequest) {
    return protocol_.send_error(request.id,
                                graphql::errors_to_json({too_much_password_work(work.operations)}));
  }
  auto jobs = std::move(work.jobs);
  if (jobs.empty() || !options_.password_workers || !options_.run_on_socket) {
    return execute_and_answer(request.id, *document, request.operation_name, request.variables);
  }
  // The socket keeps reading while the work runs; the answer comes when it is done. Without a
  // hold on the I/O loop: a service that stops closes its sockets anyway.
  const bool queued = options_.password_workers->submit(
      [this, alive = std::weak_ptr(alive_), run_on_socket = options_.run_on_socket,
       jobs = std::move(jobs), document, id = request.id, operation_name = request.operation_name,
       variables = request.variables] {
        auto results = std::make_shared<auth::PrecomputedPasswords>();
        for (const auto& job : jobs) results->run(job);
        run_on_socket([this, alive, results, document, id, operation_name, variables] {
          // Not run once the socket has gone or the client has stopped the operation.
          if (alive.expired() || !protocol_.is_active(id)) return;
          const auth::UsePrecomputedPasswords ready(*results);
          execute_and_answer(id, *document, operation_name, variables);
        });
      });
  // A full queue: the operation runs at once, with its password work inline, as over HTTP.
  if (!queued) {
    execute_and_answer(request.id, *document, request.operation_name, request.variables);
  }
}

void GraphqlWsService::execute_and_answer(const std::string& id,
                                          const graphql::ast::Document& document,
                                          const std::string& operation_name,
                                          const json::object& variables) {
  // The connection's caller, afresh: cookies to set, or a session a sign-in opens, end with
  // the operation instead of piling up on the socket or changing who it serves.
  RequestContext operation = context_;
  const auto result =
      graphql::execute(api_.schema(), document, operation_name, variables, &operation);
  protocol_.send_next_serialized(id, result.serialize());
  protocol_.send_complete(id);
}

void GraphqlWsService::deliver(const std::string& id, const json::value& event,
                               bus::EventMemo& memo) {
  const auto found = subscriptions_.find(id);
  if (found == subscriptions_.end()) return;
  const Subscription& active = found->second;
  // The resolvers reach what this event's other subscribers already loaded through the
  // context, for this event only.
  context_.event_memo = &memo;
  struct ForgetEvent {
    RequestContext& context;
    ~ForgetEvent() {
      context.event_memo = nullptr;
      context.set_cookies.clear();  // a socket has no reply to carry them
    }
  } forget{context_};

  if (active.event_view) {
    const graphql::EventView view = (*active.event_view)(event, active.root_arguments, &context_);
    if (!view.visible) return;
    if (!view.shared_key.empty()) {
      // Resolved by the first subscriber with this view; the others send the same text.
      const std::string& payload =
          memo.get<std::string>(active.shared_payload_prefix + view.shared_key,
                                [&] { return resolve_event(active, event); });
      if (!payload.empty()) protocol_.send_next_serialized(id, payload);
      return;
    }
  }
  const std::string payload = resolve_event(active, event);
  if (!payload.empty()) protocol_.send_next_serialized(id, payload);
}

std::string GraphqlWsService::resolve_event(const Subscription& active, const json::value& event) {
  json::monotonic_resource records;
  context_.record_storage = json::storage_ptr(&records);
  struct ForgetRecords {
    RequestContext& context;
    ~ForgetRecords() { context.record_storage = {}; }
  } forget{context_};
  auto result = graphql::execute_subscription_event(
      api_.schema(), *active.document, active.operation_name, active.variables, &context_, event);
  // An event this subscriber may not see resolves to null data without errors.
  if (result.errors.empty() && result.first_field_is_null()) return {};
  return std::move(result).serialize();
}

void GraphqlWsService::on_access_changed(const json::value& event) {
  const auto* user = event.is_object() ? event.as_object().if_contains("userId") : nullptr;
  if (!context_.signed_in() || !user || *user != json::value(context_.user_id)) return;
  std::vector<std::pair<std::string, json::array>> refused;
  for (const auto& [id, active] : subscriptions_) {
    if (!active.access_check) continue;
    try {
      (*active.access_check)(active.root_arguments, &context_);
    } catch (const std::exception& refusal) {
      refused.emplace_back(id, graphql::errors_to_json({graphql::client_error(refusal)}));
    }
  }
  for (const auto& [id, errors] : refused) {
    on_complete(id);
    protocol_.send_error(id, errors);
  }
}

std::string GraphqlWsService::next_socket_id() {
  // Random, so that an id names one socket among every instance's.
  return auth::random_hex(12);
}

void GraphqlWsService::on_sessions_ended(const json::value& event) {
  if (!event.is_object()) return;
  const auto& fields = event.as_object();
  const auto* user = fields.if_contains("userId");
  if (!context_.signed_in() || !user || *user != json::value(context_.user_id)) return;
  // The socket that changed the password goes on: it has just proved it.
  const auto* kept = fields.if_contains("keepSocket");
  if (kept && *kept == json::value(context_.socket_id)) return;
  if (!options_.authenticate) return;
  RequestContext check;
  options_.authenticate(check, access_token_);
  if (!check.signed_in()) protocol_.close(net::graphql_ws_close::kForbidden);
}

void GraphqlWsService::on_complete(const std::string& id) {
  const auto found = subscriptions_.find(id);
  if (found == subscriptions_.end()) return;
  bus_.unsubscribe(found->second.token);
  subscriptions_.erase(found);
}

}  // namespace quorvia::api
