/*
 * Binds each declared root field to the GraphQL schema and runs it. declare() stores a FieldSpec
 * that is shared with a resolver installed at once; on each call that resolver builds the typed
 * context, checks access, runs validate, counts the rate limit and only then calls the handler,
 * inside a wrapper that turns an unreachable database into the service's unavailable error.
 * FieldDeclaration fills the spec after declaration, and the resolver reads it at call time, which
 * is why finish() checks that every handler was set. password_work() replays validate and the
 * per-key limit from the same spec, without counting, to plan Argon2 work before a request runs.
 */
#include "api/operations.h"

#include <algorithm>

#include "api/graphql_api.h"
#include "api/session_cookies.h"
#include "graphql/error.h"
#include "log.h"
#include "store/errors.h"

namespace quorvia::api {

namespace json = boost::json;
using graphql::GraphQLError;
using graphql::SchemaError;

// The registry's map, the installed resolver and the FieldDeclaration all hold this spec, so
// builder calls made after declare() still reach the live resolver.
struct FieldSpec {
  std::string name;
  FieldRules rules;
  ArgumentCheck validate;
  struct Limit {
    // A null per_key marks a limit_per_client() declaration, whose key is left empty; the resolver
    // then counts only per_client.
    store::RateLimiter* per_key = nullptr;  // nullptr: the client's count only
    store::RateLimiter* per_client = nullptr;
    LimitKey key;
  };
  std::optional<Limit> limit;
  PasswordPlan password_plan;
  Handler handler;
};

// ---- arguments ----

std::optional<std::string> Arguments::operator[](const Argument<std::string>& argument) const {
  // Each typed read gives nullopt both for a missing name and for a value of another JSON kind,
  // null included; only given() tells "null" apart from "absent".
  const auto* value = values_.if_contains(argument.name());
  if (!value || !value->is_string()) return std::nullopt;
  return std::string(value->as_string());
}

std::optional<bool> Arguments::operator[](const Argument<bool>& argument) const {
  const auto* value = values_.if_contains(argument.name());
  if (!value || !value->is_bool()) return std::nullopt;
  return value->as_bool();
}

std::optional<std::int64_t> Arguments::operator[](const Argument<std::int64_t>& argument) const {
  const auto* value = values_.if_contains(argument.name());
  // Only is_int64 passes, so a value held as uint64 (above the int64 range) or as a double reads
  // as nullopt.
  if (!value || !value->is_int64()) return std::nullopt;
  return value->as_int64();
}

std::optional<double> Arguments::operator[](const Argument<double>& argument) const {
  const auto* value = values_.if_contains(argument.name());
  // is_number accepts int64, uint64 and double, which is why number() may also declare Int
  // arguments.
  if (!value || !value->is_number()) return std::nullopt;
  return value->to_number<double>();
}

const Json* Arguments::operator[](const Argument<Json>& argument) const {
  // An explicit null yields a pointer to a null value, not nullptr. The pointer aims into the
  // coerced object, so it is valid only while that object lives.
  return values_.if_contains(argument.name());
}

// ---- limits ----

void count_attempt(const RateLimitRule& rule, const std::string& key,
                   const ResolverContext& context) {
  const std::int64_t now = context.services().clock.unix_now();
  // The client limiter is asked first and || short-circuits, so when the client is refused, the
  // per-key limiter neither counts nor refuses this attempt.
  if (!rule.per_client.allow("client:" + context.client_address(), now) ||
      !rule.per_key.allow(key, now)) {
    throw GraphQLError(std::string(kTooManyAttempts));
  }
}

void count_client_attempt(store::RateLimiter& per_client, const ResolverContext& context) {
  if (!per_client.allow("client:" + context.client_address(),
                        context.services().clock.unix_now())) {
    throw GraphQLError(std::string(kTooManyAttempts));
  }
}

// ---- declarations ----

namespace {

// Runs a resolver. A database that cannot be reached is not a fault of this service: the
// client is told so, with a code it can act on, rather than given an internal error's id.
template <class Resolve>
Json reaching_the_database(Resolve&& resolve) {
  // Only DatabaseUnreachable is translated here; every other exception, GraphQLError included,
  // passes through unchanged.
  try {
    return resolve();
  } catch (const store::DatabaseUnreachable& failure) {
    log::warn("a request failed: the database is unreachable", {{"error", failure.what()}});
    throw database_unavailable_error();
  }
}

std::string_view operation_name(graphql::OperationType operation) {
  switch (operation) {
    case graphql::OperationType::Query:
      return "Query";
    case graphql::OperationType::Mutation:
      return "Mutation";
    case graphql::OperationType::Subscription:
      return "Subscription";
  }
  // Reached only for an enum value outside the three named ones.
  return "?";
}

// The argument `name` of `field`, when its type is one of `types` (a named type, nullable or
// not); an empty `types` takes any type.
std::string checked_argument(const graphql::FieldDefinition& field, std::string_view name,
                             std::initializer_list<std::string_view> types) {
  const auto* argument = field.find_argument(name);
  if (!argument) {
    throw SchemaError("the field \"" + field.name + "\" has no argument \"" + std::string(name) +
                      "\"");
  }
  // value() passes an empty list: any type, lists included, is accepted once the argument exists.
  if (types.size() == 0) return argument->name;
  // nullable() drops the non-null wrapper, so "String!" and "String" both match "String"; a list
  // such as [String] never matches.
  const auto& type = argument->type.nullable();
  const bool matches = !type.is_list() && std::find(types.begin(), types.end(),
                                                    std::string_view(type.name)) != types.end();
  if (!matches) {
    // The message names only the first accepted type; for example, number() on a Boolean argument
    // reports "not Float".
    throw SchemaError("the argument \"" + std::string(name) + "\" of the field \"" + field.name +
                      "\" is " + graphql::ast::to_string(argument->type) + ", not " +
                      std::string(*types.begin()));
  }
  // The schema's own spelling is returned, and Arguments later looks values up under it.
  return argument->name;
}

}  // namespace

std::string FieldDeclaration::checked(std::string_view name,
                                      std::initializer_list<std::string_view> types) {
  return checked_argument(definition_, name, types);
}

Argument<std::string> FieldDeclaration::text(std::string_view name) {
  return Argument<std::string>(checked(name, {"String", "ID"}));
}

Argument<bool> FieldDeclaration::boolean(std::string_view name) {
  return Argument<bool>(checked(name, {"Boolean"}));
}

Argument<std::int64_t> FieldDeclaration::integer(std::string_view name) {
  return Argument<std::int64_t>(checked(name, {"Int"}));
}

Argument<double> FieldDeclaration::number(std::string_view name) {
  return Argument<double>(checked(name, {"Float", "Int"}));
}

Argument<Json> FieldDeclaration::value(std::string_view name) {
  return Argument<Json>(checked(name, {}));
}

FieldDeclaration& FieldDeclaration::validate(ArgumentCheck check) {
  spec_->validate = std::move(check);
  return *this;
}

FieldDeclaration& FieldDeclaration::limit(const RateLimitRule& rule, LimitKey key) {
  // Only pointers to the rule's limiters are kept, so those limiters must outlive every call of
  // the field.
  spec_->limit = FieldSpec::Limit{&rule.per_key, &rule.per_client, std::move(key)};
  return *this;
}

FieldDeclaration& FieldDeclaration::limit_per_client(store::RateLimiter& per_client) {
  // An empty LimitKey is never called, because the null per_key sends the resolver down the
  // client-only branch.
  spec_->limit = FieldSpec::Limit{nullptr, &per_client, {}};
  return *this;
}

FieldDeclaration& FieldDeclaration::password_work(PasswordPlan plan) {
  spec_->password_plan = std::move(plan);
  return *this;
}

// Returns nothing, so it ends the builder chain; calls to validate or limit belong before it.
void FieldDeclaration::resolve(Handler handler) { spec_->handler = std::move(handler); }

Argument<std::string> SubscriptionDeclaration::text(std::string_view name) {
  return Argument<std::string>(checked_argument(definition_, name, {"String", "ID"}));
}

SubscriptionDeclaration& SubscriptionDeclaration::check(SubscribeCheck check) {
  check_ = std::move(check);
  return *this;
}

SubscriptionDeclaration& SubscriptionDeclaration::view(EventViewHandler view) {
  view_ = std::move(view);
  return *this;
}

// check() and view() must come before this call: view_ and check_ are copied into the lambdas
// here, and later changes to them have no effect.
void SubscriptionDeclaration::resolve(EventHandler handler) {
  OperationRegistry& registry = registry_;
  // The registry is captured by reference, so it must outlive the schema's use of these callbacks.
  registry.schema_.set_resolver(
      "Subscription", name_,
      graphql::SimpleFieldResolver(
          [&registry, handler = std::move(handler)](const Json& event, const json::object& raw,
                                                    void* context) -> Json {
            ResolverContext typed = registry.context_of(context);
            return handler(event, Arguments(raw), typed);
          }));
  if (view_) {
    registry.schema_.set_event_view(
        name_,
        [&registry, view = view_](const Json& event, const json::object& raw,
                                  void* context) -> graphql::EventView {
          ResolverContext typed = registry.context_of(context);
          return view(event, Arguments(raw), typed);
        });
  }
  // A subscription with Access::none and no check gets no subscribe check at all.
  if (rules_.access != Access::none || check_) {
    registry.schema_.set_subscribe_check(
        name_, [&registry, rules = rules_, check = check_](const json::object& raw, void* context) {
          ResolverContext typed = registry.context_of(context);
          const Arguments arguments(raw);
          registry.check_access(rules, arguments, typed);
          if (check) check(arguments, typed);
        });
  }
}

// ---- the registry ----

OperationRegistry::OperationRegistry(graphql::Schema& schema, Services& services)
    : schema_(schema), services_(services) {}

const graphql::FieldDefinition& OperationRegistry::root_field(graphql::OperationType operation,
                                                              std::string_view name) const {
  const graphql::TypeDefinition* root = schema_.root_type(operation);
  const graphql::FieldDefinition* field = root ? root->find_field(name) : nullptr;
  if (!field) {
    throw SchemaError(std::string(operation_name(operation)) + " has no field \"" +
                      std::string(name) + "\"");
  }
  return *field;
}

ResolverContext OperationRegistry::context_of(void* raw) const {
  // A call that carries no request context is refused as not authorised.
  if (!raw) throw GraphQLError(std::string(kNotAuthorised));
  return ResolverContext(*static_cast<RequestContext*>(raw), services_);
}

void OperationRegistry::check_access(const FieldRules& rules, const Arguments& arguments,
                                     ResolverContext& context) const {
  if (rules.access == Access::none) return;
  if (!context.signed_in()) {
    // Cookies are cleared only for an HTTP call whose error is exactly "No access token"; a socket
    // call cannot set them.
    if (context.auth_error() == "No access token" && !context.over_socket()) {
      // Without this the sign-in page would bounce back to "/" on the stale "user" cookie.
      SessionCookies(services_.accounts).clear_page_cookies(context);
    }
    throw GraphQLError(context.auth_error());
  }
  if (rules.access == Access::session) return;
  // A missing scope argument reads as "", which still goes to the membership or record check; for
  // example, a team_member call with no team asks membership("", user).
  const std::string scope = arguments[Argument<std::string>(std::string(rules.scope))].value_or("");
  if (rules.access == Access::team_member) {
    // Any answer other than "member" is refused.
    if (services_.store.teams().membership(scope, context.user_id()) != "member") {
      throw GraphQLError(std::string(kNotAuthorised));
    }
    return;
  }
  rules.record_check(scope, context);
}

FieldDeclaration OperationRegistry::declare(graphql::OperationType operation, std::string_view name,
                                            FieldRules rules) {
  const graphql::FieldDefinition& definition = root_field(operation, name);
  // fields_ is keyed by name alone, so a query and a mutation that share a name also count as
  // declared twice.
  if (fields_.contains(name)) {
    throw SchemaError("the field \"" + std::string(name) + "\" is declared twice");
  }
  if (rules.access == Access::team_member || rules.access == Access::record_member) {
    // Checked at declaration time, so a missing or non-text scope argument stops the service at
    // start rather than failing on a call.
    checked_argument(definition, rules.scope, {"String", "ID"});
  }
  if (rules.access == Access::record_member && !rules.record_check) {
    throw SchemaError("the field \"" + std::string(name) + "\" needs a record check");
  }
  auto spec = std::make_shared<FieldSpec>();
  spec->name = std::string(name);
  spec->rules = std::move(rules);
  fields_.emplace(std::string(name), spec);
  // this is captured, so the registry must outlive the schema's resolvers.
  schema_.set_resolver(
      operation_name(operation), name,
      graphql::SimpleFieldResolver(
          [this, spec](const Json&, const json::object& raw, void* context) -> Json {
            return reaching_the_database([&] {
              ResolverContext typed = context_of(context);
              const Arguments arguments(raw);
              // Access is checked before validate, and validate before the limit, so an
              // unauthorised or malformed call costs no attempt.
              check_access(spec->rules, arguments, typed);
              if (spec->validate) spec->validate(arguments);
              if (spec->limit) {
                if (!spec->limit->per_key) {
                  count_client_attempt(*spec->limit->per_client, typed);
                } else if (const auto key = spec->limit->key(arguments)) {
                  count_attempt({*spec->limit->per_key, *spec->limit->per_client}, *key, typed);
                }
              }
              return spec->handler(arguments, typed);
            });
          }));
  return FieldDeclaration(spec, definition);
}

FieldDeclaration OperationRegistry::query(std::string_view name, FieldRules rules) {
  return declare(graphql::OperationType::Query, name, std::move(rules));
}

FieldDeclaration OperationRegistry::mutation(std::string_view name, FieldRules rules) {
  return declare(graphql::OperationType::Mutation, name, std::move(rules));
}

SubscriptionDeclaration OperationRegistry::subscription(std::string_view name, FieldRules rules) {
  const graphql::FieldDefinition& definition =
      root_field(graphql::OperationType::Subscription, name);
  if (rules.access == Access::team_member || rules.access == Access::record_member) {
    checked_argument(definition, rules.scope, {"String", "ID"});
  }
  return SubscriptionDeclaration(*this, std::string(name), definition, std::move(rules));
}

// These nested fields get neither an access check nor a rate limit, only the typed context and the
// database wrapper.
void OperationRegistry::field(std::string_view type, std::string_view name,
                              std::function<Json(const Json& parent, ResolverContext&)> handler) {
  schema_.set_resolver(type, name,
                       graphql::SimpleFieldResolver(
                           [this, handler = std::move(handler)](
                               const Json& parent, const json::object&, void* context) -> Json {
                             return reaching_the_database([&] {
                               ResolverContext typed = context_of(context);
                               return handler(parent, typed);
                             });
                           }));
}

void OperationRegistry::finish() const {
  // Only queries and mutations sit in fields_, so subscriptions are not checked here.
  for (const auto& [name, spec] : fields_) {
    if (!spec->handler) throw SchemaError("the field \"" + name + "\" has no handler");
  }
}

std::vector<auth::PasswordJob> OperationRegistry::password_work(std::string_view root_field,
                                                                const json::object& raw) const {
  const auto found = fields_.find(root_field);
  // An unknown field or one without a plan needs no password work.
  if (found == fields_.end() || !found->second->password_plan) return {};
  const FieldSpec& spec = *found->second;
  const Arguments arguments(raw);
  if (spec.validate) {
    try {
      spec.validate(arguments);
    } catch (const GraphQLError&) {
      return {};  // refused before any hashing
    }
  }
  try {
    if (spec.limit && spec.limit->per_key) {
      // Only while the key may still try: a refused attempt must cost no Argon2 work at all.
      if (const auto key = spec.limit->key(arguments);
          key && !spec.limit->per_key->would_allow(*key, services_.clock.unix_now())) {
        return {};
      }
    }
    // A DatabaseUnreachable thrown by the key or the plan is caught below; other exceptions
    // propagate to the caller.
    return spec.password_plan(arguments);
  } catch (const store::DatabaseUnreachable&) {
    return {};  // nothing to plan: the request runs at once, and its resolver says why
  }
}

}  // namespace quorvia::api
