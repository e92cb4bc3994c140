#pragma once

// The schema the service executes against: types built from SDL text, plus the code that
// gives them behaviour (field resolvers, abstract-type resolvers and custom scalar coercion).

#include <boost/json.hpp>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "graphql/ast.h"

namespace quorvia::graphql {

class Schema;

// A mistake in the SDL or in wiring code to it; raised while the service starts.
class SchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a resolver may want to know beyond its parent value and arguments.
struct ResolveInfo {
  const Schema& schema;
  const std::string& parent_type;
  const std::string& field_name;
  const ast::TypeRef& return_type;
  const ast::Field& field;  // the first field node of this response key
  const ResponsePath& path;
};

// Produces a field's value. `args` holds the coerced arguments: an argument written as null is
// present as null, an argument that was not given at all is absent. Throw GraphQLError to fail
// the field with a message for the client; any other exception fails it with an error id only,
// its text going to the log (graphql/internal_error.h).
using FieldResolver = std::function<boost::json::value(const boost::json::value& parent,
                                                       const boost::json::object& args,
                                                       void* context, const ResolveInfo& info)>;
using SimpleFieldResolver = std::function<boost::json::value(
    const boost::json::value& parent, const boost::json::object& args, void* context)>;

// Runs once when a subscription to a root field starts, with the coerced arguments: throw
// GraphQLError to refuse the subscription with that message (e.g. a variable naming something
// the subscriber may not follow). Events are still resolved one by one afterwards.
using SubscribeCheck = std::function<void(const boost::json::object& args, void* context)>;

// How one subscriber sees one event, decided before the event is resolved for them.
struct EventView {
  bool visible = true;
  // Subscribers whose views carry the same key, and whose subscriptions have the same
  // document, operation and variables, receive the same payload, resolved once per event.
  // Empty: the event is resolved for this subscriber alone.
  std::string shared_key;
};

// Decides an EventView from the event, the subscription's coerced root arguments and the
// subscriber's context. Give a shared key only where everything the selection can reach is the
// same for every subscriber with that key: nothing below it may depend on who is asking.
using EventViewFunction = std::function<EventView(const boost::json::value& event,
                                                  const boost::json::object& args, void* context)>;

// Names the object type of a value whose static type is an interface or union.
using TypeResolver = std::function<std::string(const boost::json::value& value, void* context)>;

// Conversions for a custom scalar. Either may be empty, meaning values pass through as they
// are. Throw GraphQLError with a message for the client to reject a value; any other exception
// answers an error id only (graphql/internal_error.h).
struct ScalarCoercion {
  std::function<boost::json::value(const boost::json::value&)> parse;      // client input
  std::function<boost::json::value(const boost::json::value&)> serialize;  // resolver output
};

using InputValue = ast::InputValueDefinition;
using EnumValue = ast::EnumValueDefinition;

struct FieldDefinition {
  std::string name;
  std::vector<InputValue> arguments;
  ast::TypeRef type;
  std::string description;
  std::optional<std::string> deprecation_reason;  // present when deprecated
  FieldResolver resolver;          // empty: read the property of the same name from the parent
  SubscribeCheck subscribe_check;  // Subscription root fields only; empty: no check
  EventViewFunction event_view;    // Subscription root fields only; empty: resolve alone

  const InputValue* find_argument(std::string_view name) const;
};

struct TypeDefinition {
  TypeKind kind = TypeKind::Scalar;
  std::string name;
  std::vector<FieldDefinition> fields;      // Object, Interface
  std::vector<std::string> interfaces;      // Object, Interface
  std::vector<std::string> members;         // Union
  std::vector<EnumValue> enum_values;       // Enum
  std::vector<InputValue> input_fields;     // InputObject
  std::vector<std::string> possible_types;  // Interface, Union: the object types it covers
  TypeResolver type_resolver;               // Interface, Union
  ScalarCoercion coercion;                  // custom Scalar
  std::string description;
  std::string specified_by_url;  // custom Scalar

  const FieldDefinition* find_field(std::string_view name) const;
  FieldDefinition* find_field(std::string_view name);
  const InputValue* find_input_field(std::string_view name) const;
  bool has_enum_value(std::string_view name) const;

  bool is_composite() const;       // Object, Interface, Union: selections apply to it
  bool is_abstract() const;        // Interface, Union
  bool is_leaf() const;            // Scalar, Enum
  bool is_input() const;           // Scalar, Enum, InputObject
  bool is_builtin_scalar() const;  // ID, String, Int, Float, Boolean
};

struct DirectiveDefinition {
  std::string name;
  std::vector<InputValue> arguments;
  std::vector<std::string> locations;
  bool is_repeatable = false;
  std::string description;

  const InputValue* find_argument(std::string_view name) const;
};

class Schema {
 public:
  // Builds and checks a schema from SDL. The built-in scalars, the @skip, @include,
  // @deprecated and @specifiedBy directives and the introspection types (__Schema, __Type, ...)
  // are always present. Throws GraphQLError for syntax errors and SchemaError for inconsistent
  // definitions.
  static Schema from_sdl(std::string_view sdl);

  const TypeDefinition* find_type(std::string_view name) const;
  const DirectiveDefinition* find_directive(std::string_view name) const;
  const std::map<std::string, TypeDefinition, std::less<>>& types() const { return types_; }
  const std::map<std::string, DirectiveDefinition, std::less<>>& directives() const {
    return directives_;
  }
  // The description of the schema block, if it has one.
  const std::string& description() const { return description_; }

  // __schema and __type: fields every query root type has without declaring them, or nullptr
  // for any other name or type. (__typename, which every composite type has, is not one.)
  const FieldDefinition* meta_field(const TypeDefinition& parent, std::string_view name) const;

  // The root type of an operation kind, or nullptr when the schema has none.
  const TypeDefinition* root_type(OperationType operation) const;

  // Whether objects of type `object_type` can appear where `abstract_or_object` is expected.
  bool is_possible_type(const TypeDefinition& abstract_or_object,
                        const TypeDefinition& object_type) const;
  // Whether some object type can be both `a` and `b` (both composite).
  bool types_overlap(const TypeDefinition& a, const TypeDefinition& b) const;

  // Wiring. Each throws SchemaError when the named type or field does not exist, so that a
  // typo fails at start-up instead of leaving a field unresolved.
  void set_resolver(std::string_view type_name, std::string_view field_name,
                    FieldResolver resolver);
  void set_resolver(std::string_view type_name, std::string_view field_name,
                    SimpleFieldResolver resolver);
  // Throws SchemaError unless `field_name` is a field of the subscription root type.
  void set_subscribe_check(std::string_view field_name, SubscribeCheck check);
  // Throws SchemaError unless `field_name` is a field of the subscription root type.
  void set_event_view(std::string_view field_name, EventViewFunction view);
  void set_type_resolver(std::string_view abstract_type_name, TypeResolver resolver);
  void set_scalar_coercion(std::string_view scalar_name, ScalarCoercion coercion);

 private:
  TypeDefinition& type_for_wiring(std::string_view name);
  FieldDefinition& subscription_field_for_wiring(std::string_view field_name,
                                                 std::string_view what);

  std::map<std::string, TypeDefinition, std::less<>> types_;
  std::map<std::string, DirectiveDefinition, std::less<>> directives_;
  std::string query_type_;
  std::string mutation_type_;
  std::string subscription_type_;
  std::string description_;
  FieldDefinition schema_meta_field_;
  FieldDefinition type_meta_field_;
};

}  // namespace quorvia::graphql
