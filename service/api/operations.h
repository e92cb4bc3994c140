#pragma once

// One declaration per root field: who may call it, what it is rate-limited by, what password
// work it does, and its handler over typed arguments. Arguments are checked against the schema
// when they are declared, so a misspelt name or a wrong type stops the service at start with a
// SchemaError naming the field and the argument. The declarations also answer, before a
// request runs, which Argon2 work it will need (password_work), from the same rules that the
// field applies when it runs.

#include <boost/json.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/resolver_context.h"
#include "api/services.h"
#include "auth/crypto.h"
#include "graphql/schema.h"

namespace quorvia::api {

enum class Access {
  none,           // anyone, signed in or not
  session,        // a signed-in caller
  team_member,    // a signed-in member of the team named by the scope argument
  record_member,  // a signed-in caller whom the field's record check lets at the named record
};

// A declared argument, read from Arguments with operator[].
template <class T>
class Argument {
 public:
  const std::string& name() const { return name_; }

 private:
  friend class FieldDeclaration;
  friend class SubscriptionDeclaration;
  friend class OperationRegistry;
  explicit Argument(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

using Json = boost::json::value;

// The coerced arguments of one call.
class Arguments {
 public:
  explicit Arguments(const boost::json::object& values) : values_(values) {}

  // The value given; nullopt when the argument is absent or null.
  std::optional<std::string> operator[](const Argument<std::string>& argument) const;
  std::optional<bool> operator[](const Argument<bool>& argument) const;
  std::optional<std::int64_t> operator[](const Argument<std::int64_t>& argument) const;
  std::optional<double> operator[](const Argument<double>& argument) const;
  // Lists and input objects as sent; nullptr when absent.
  const Json* operator[](const Argument<Json>& argument) const;

  // Whether the argument was written at all, even as null: "set to null" differs from "leave".
  template <class T>
  bool given(const Argument<T>& argument) const {
    return values_.contains(argument.name());
  }

 private:
  const boost::json::object& values_;
};

// The caller's message when a rate limit refuses an attempt.
inline constexpr std::string_view kTooManyAttempts =
    "Too many attempts. Try again in a few minutes.";
inline constexpr std::string_view kNotAuthorised = "Not authorised";

// Counts one attempt against both limiters of `rule` (the client's first); throws the caller's
// "too many attempts" error when either refuses.
void count_attempt(const RateLimitRule& rule, const std::string& key,
                   const ResolverContext& context);
// Counts one attempt of the client against a per-client limiter.
void count_client_attempt(store::RateLimiter& per_client, const ResolverContext& context);

// The key an attempt counts under, from its arguments; nullopt: this call does not count.
using LimitKey = std::function<std::optional<std::string>(const Arguments&)>;
// Throws GraphQLError with the caller's message when the arguments cannot be used.
using ArgumentCheck = std::function<void(const Arguments&)>;
// The Argon2 work a call with these arguments will do.
using PasswordPlan = std::function<std::vector<auth::PasswordJob>(const Arguments&)>;
using Handler = std::function<Json(const Arguments&, ResolverContext&)>;
// Throws GraphQLError when the caller may not reach the record `id`.
using RecordCheck = std::function<void(const std::string& id, ResolverContext&)>;

struct FieldRules {
  Access access = Access::session;
  // team_member and record_member: the argument naming the team or record.
  std::string_view scope = {};
  // record_member: who may reach the record.
  RecordCheck record_check = {};
};

struct FieldSpec;

class FieldDeclaration {
 public:
  // Declares an argument, checked now against the schema: String or ID, Boolean, Int, Float
  // (or Int), and anything for value() (lists, input objects).
  Argument<std::string> text(std::string_view name);
  Argument<bool> boolean(std::string_view name);
  Argument<std::int64_t> integer(std::string_view name);
  Argument<double> number(std::string_view name);
  Argument<Json> value(std::string_view name);

  // Checks that run before the rate limit counts, so that a call refused for its arguments
  // costs no attempt and plans no password work.
  FieldDeclaration& validate(ArgumentCheck check);
  // Counts each call (whose key is not nullopt) against `rule` before the handler runs.
  FieldDeclaration& limit(const RateLimitRule& rule, LimitKey key);
  // Counts each call against the client's limiter before the handler runs.
  FieldDeclaration& limit_per_client(store::RateLimiter& per_client);
  // The Argon2 work of a call; planned only when the call passes validate() and its limit
  // would allow it.
  FieldDeclaration& password_work(PasswordPlan plan);
  void resolve(Handler handler);

 private:
  friend class OperationRegistry;
  FieldDeclaration(std::shared_ptr<FieldSpec> spec, const graphql::FieldDefinition& definition)
      : spec_(std::move(spec)), definition_(definition) {}
  std::string checked(std::string_view name, std::initializer_list<std::string_view> types);

  std::shared_ptr<FieldSpec> spec_;
  const graphql::FieldDefinition& definition_;
};

using EventHandler = std::function<Json(const Json& event, const Arguments&, ResolverContext&)>;
using EventViewHandler =
    std::function<graphql::EventView(const Json& event, const Arguments&, ResolverContext&)>;
using SubscribeCheck = std::function<void(const Arguments&, ResolverContext&)>;

// A subscription root field: access is checked when a subscription starts; each event is then
// resolved for each subscriber by the handler, which decides what that subscriber may see.
class SubscriptionDeclaration {
 public:
  Argument<std::string> text(std::string_view name);
  // Runs when a subscription starts, after the access rule: throw to refuse it.
  SubscriptionDeclaration& check(SubscribeCheck check);
  // Who sees an event and which subscribers share its payload (graphql::EventView).
  SubscriptionDeclaration& view(EventViewHandler view);
  void resolve(EventHandler handler);

 private:
  friend class OperationRegistry;
  SubscriptionDeclaration(class OperationRegistry& registry, std::string name,
                          const graphql::FieldDefinition& definition, FieldRules rules)
      : registry_(registry),
        name_(std::move(name)),
        definition_(definition),
        rules_(std::move(rules)) {}

  OperationRegistry& registry_;
  std::string name_;
  const graphql::FieldDefinition& definition_;
  FieldRules rules_;
  SubscribeCheck check_;
  EventViewHandler view_;
};

class OperationRegistry {
 public:
  OperationRegistry(graphql::Schema& schema, Services& services);
  OperationRegistry(const OperationRegistry&) = delete;
  OperationRegistry& operator=(const OperationRegistry&) = delete;

  FieldDeclaration query(std::string_view name, FieldRules rules);
  FieldDeclaration mutation(std::string_view name, FieldRules rules);
  SubscriptionDeclaration subscription(std::string_view name, FieldRules rules);
  // A field of an object type built only when a query selects it, from its parent record.
  void field(std::string_view type, std::string_view name,
             std::function<Json(const Json& parent, ResolverContext&)> handler);

  // Throws SchemaError for a declared root field that was never given a handler.
  void finish() const;

  // The Argon2 work that a call of `root_field` with these coerced arguments will do; empty
  // when the call would be refused before it (by its arguments or its rate limit).
  std::vector<auth::PasswordJob> password_work(std::string_view root_field,
                                               const boost::json::object& arguments) const;

 private:
  friend class SubscriptionDeclaration;
  FieldDeclaration declare(graphql::OperationType operation, std::string_view name,
                           FieldRules rules);
  const graphql::FieldDefinition& root_field(graphql::OperationType operation,
                                             std::string_view name) const;
  // Builds the typed context around the engine's: the one cast from its void*.
  ResolverContext context_of(void* raw) const;
  void check_access(const FieldRules& rules, const Arguments& arguments,
                    ResolverContext& context) const;

  graphql::Schema& schema_;
  Services& services_;
  std::map<std::string, std::shared_ptr<FieldSpec>, std::less<>> fields_;
};

}  // namespace quorvia::api
