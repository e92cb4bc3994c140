/*
 * Builds introspection from three pieces: the SDL of the meta types, the __schema and __type root
 * fields, and a resolver for each meta field that needs one. Values pass between resolvers as
 * small JSON objects. __type and the __Schema resolvers hand out name references or wrapper
 * objects, and each __Type resolver looks the named type up again in info.schema. Fields, input
 * values, enum values and directives are built whole, so their own fields read straight off the
 * parent. wire_introspection only sets resolvers, so the schema must already hold the types of
 * introspection_sdl().
 */
#include "graphql/introspection.h"

#include <boost/json.hpp>
#include <string>

namespace quorvia::graphql {
namespace {

namespace json = boost::json;

// Introspection values are plain JSON: a named type is {"name": "Task"}, read again from the
// schema when a field of it is asked for, and a wrapping type is
// {"kind": "NON_NULL" or "LIST", "ofType": <inner>}. Fields, input values, enum values and
// directives are written out whole, since their properties are all small.
constexpr std::string_view kIntrospectionSdl = R"graphql(
type __Schema {
  description: String
  types: [__Type!]!
  queryType: __Type!
  mutationType: __Type
  subscriptionType: __Type
  directives: [__Directive!]!
}

type __Type {
  kind: __TypeKind!
  name: String
  description: String
  specifiedByURL: String
  fields(includeDeprecated: Boolean = false): [__Field!]
  interfaces: [__Type!]
  possibleTypes: [__Type!]
  enumValues(includeDeprecated: Boolean = false): [__EnumValue!]
  inputFields(includeDeprecated: Boolean = false): [__InputValue!]
  ofType: __Type
  isOneOf: Boolean
}

enum __TypeKind {
  SCALAR
  OBJECT
  INTERFACE
  UNION
  ENUM
  INPUT_OBJECT
  LIST
  NON_NULL
}

type __Field {
  name: String!
  description: String
  args(includeDeprecated: Boolean = false): [__InputValue!]!
  type: __Type!
  isDeprecated: Boolean!
  deprecationReason: String
}

type __InputValue {
  name: String!
  description: String
  type: __Type!
  defaultValue: String
  isDeprecated: Boolean!
  deprecationReason: String
}

type __EnumValue {
  name: String!
  description: String
  isDeprecated: Boolean!
  deprecationReason: String
}

type __Directive {
  name: String!
  description: String
  locations: [__DirectiveLocation!]!
  args(includeDeprecated: Boolean = false): [__InputValue!]!
  isRepeatable: Boolean!
}

enum __DirectiveLocation {
  QUERY
  MUTATION
  SUBSCRIPTION
  FIELD
  FRAGMENT_DEFINITION
  FRAGMENT_SPREAD
  INLINE_FRAGMENT
  VARIABLE_DEFINITION
  SCHEMA
  SCALAR
  OBJECT
  FIELD_DEFINITION
  ARGUMENT_DEFINITION
  INTERFACE
  UNION
  ENUM
  ENUM_VALUE
  INPUT_OBJECT
  INPUT_FIELD_DEFINITION
}
)graphql";

// Maps a schema kind to its __TypeKind name. LIST and NON_NULL never reach here, because type_ref
// writes them into the wrapper value itself. The trailing return only covers values outside the
// enumerators.
std::string_view kind_name(TypeKind kind) {
  switch (kind) {
    case TypeKind::Scalar:
      return "SCALAR";
    case TypeKind::Object:
      return "OBJECT";
    case TypeKind::Interface:
      return "INTERFACE";
    case TypeKind::Union:
      return "UNION";
    case TypeKind::Enum:
      return "ENUM";
    case TypeKind::InputObject:
      return "INPUT_OBJECT";
  }
  return "SCALAR";
}

// An empty description or URL becomes null, so clients cannot tell an empty string from a missing
// one.
json::value text_or_null(const std::string& text) {
  return text.empty() ? json::value(nullptr) : json::value(text);
}

json::object named_type(std::string_view name) { return json::object{{"name", name}}; }

// Recurses through wrappers, so `[Task!]` becomes {"kind": "LIST", "ofType": {"kind": "NON_NULL",
// "ofType": {"name": "Task"}}}.
json::object type_ref(const ast::TypeRef& type) {
  switch (type.kind) {
    case ast::TypeRef::Kind::Named:
      return named_type(type.name);
    case ast::TypeRef::Kind::List:
      return json::object{{"kind", "LIST"}, {"ofType", type_ref(type.inner())}};
    case ast::TypeRef::Kind::NonNull:
      return json::object{{"kind", "NON_NULL"}, {"ofType", type_ref(type.inner())}};
  }
  // Reached only for a kind outside the three enumerators; it falls back to a named reference.
  return named_type(type.name);
}

// Both keys come from the one optional, so isDeprecated is true exactly when a reason is present,
// even an empty one.
void add_deprecation(json::object& out, const std::optional<std::string>& reason) {
  out["isDeprecated"] = reason.has_value();
  out["deprecationReason"] = reason ? json::value(*reason) : json::value(nullptr);
}

json::object input_value(const InputValue& value) {
  // The default is printed back as GraphQL source text, because defaultValue is a String field; a
  // missing default gives null.
  json::object out{
      {"name", value.name},
      {"description", text_or_null(value.description)},
      {"type", type_ref(value.type)},
      {"defaultValue", value.default_value ? json::value(ast::print_value(*value.default_value))
                                           : json::value(nullptr)}};
  add_deprecation(out, value.deprecation_reason);
  return out;
}

// Keeps declaration order; the caller decides whether deprecated entries are dropped.
json::array input_values(const std::vector<InputValue>& values) {
  json::array out;
  for (const InputValue& value : values) out.push_back(input_value(value));
  return out;
}

// args are listed in full here; the __Field.args resolver filters them later by includeDeprecated.
json::object field(const FieldDefinition& definition) {
  json::object out{{"name", definition.name},
                   {"description", text_or_null(definition.description)},
                   {"args", input_values(definition.arguments)},
                   {"type", type_ref(definition.type)}};
  add_deprecation(out, definition.deprecation_reason);
  return out;
}

json::object enum_value(const EnumValue& value) {
  json::object out{{"name", value.name}, {"description", text_or_null(value.description)}};
  add_deprecation(out, value.deprecation_reason);
  return out;
}

json::object directive(const DirectiveDefinition& definition) {
  json::array locations;
  for (const std::string& location : definition.locations) locations.emplace_back(location);
  return json::object{{"name", definition.name},
                      {"description", text_or_null(definition.description)},
                      {"locations", std::move(locations)},
                      {"args", input_values(definition.arguments)},
                      {"isRepeatable", definition.is_repeatable}};
}

// Only a boolean true turns filtering off. A missing, null or non-boolean argument keeps
// deprecated items out, matching the SDL default of false.
bool include_deprecated(const json::object& args) {
  const json::value* given = args.if_contains("includeDeprecated");
  return given && given->is_bool() && given->get_bool();
}

// Keeps the items of `items` that are not deprecated, unless deprecated ones are asked for.
json::value without_deprecated(json::array items, const json::object& args) {
  if (include_deprecated(args)) return items;
  json::array kept;
  for (json::value& item : items) {
    // at() relies on every item built by field, enum_value and input_value carrying isDeprecated.
    if (!item.at("isDeprecated").as_bool()) kept.push_back(std::move(item));
  }
  return kept;
}

// The schema type a __Type value names; nullptr for a list or non-null wrapper.
const TypeDefinition* type_of(const json::value& parent, const ResolveInfo& info) {
  // Wrappers are the only values with a "kind" key, which is how they are told apart from
  // references to named types.
  const json::object& object = parent.as_object();
  if (object.contains("kind")) return nullptr;
  return info.schema.find_type(object.at("name").as_string());
}

// Turns stored names into references, so a listed type is expanded only when a client selects its
// fields.
json::array named_types(const std::vector<std::string>& names) {
  json::array out;
  for (const std::string& name : names) out.push_back(named_type(name));
  return out;
}

// A schema without a mutation or subscription root answers null for that field.
json::value root_type(const Schema& schema, OperationType operation) {
  const TypeDefinition* root = schema.root_type(operation);
  return root ? json::value(named_type(root->name)) : json::value(nullptr);
}

using TypeFieldResolver = json::value (*)(const TypeDefinition& type, const json::object& args);

// A __Type field read from the schema type; wrappers answer only kind, name and ofType.
FieldResolver on_named_type(TypeFieldResolver resolve) {
  // The parent is the __Type value itself. For a wrapper, every field built this way answers null,
  // since a wrapper stores only kind and ofType.
  return [resolve](const json::value& parent, const json::object& args, void*,
                   const ResolveInfo& info) -> json::value {
    const TypeDefinition* type = type_of(parent, info);
    return type ? resolve(*type, args) : json::value(nullptr);
  };
}

FieldResolver filtered_property(std::string_view property) {
  return [property](const json::value& parent, const json::object& args, void*,
                    const ResolveInfo&) -> json::value {
    // The __Field or __Directive value already holds its args written out whole, so this only
    // filters the stored array.
    return without_deprecated(parent.as_object().at(property).as_array(), args);
  };
}

}  // namespace

std::string_view introspection_sdl() { return kIntrospectionSdl; }

bool is_introspection_field(std::string_view name) {
  return name == "__schema" || name == "__type";
}

FieldDefinition introspection_schema_field() {
  FieldDefinition definition;
  definition.name = "__schema";
  definition.description = "Access the current type schema of this server.";
  definition.type = ast::TypeRef::non_null(ast::TypeRef::named("__Schema"));
  // Every __Schema field reads info.schema rather than its parent, so an empty object is enough:
  // the value only has to be non-null.
  definition.resolver = [](const json::value&, const json::object&, void*,
                           const ResolveInfo&) -> json::value { return json::object(); };
  return definition;
}

FieldDefinition introspection_type_field() {
  FieldDefinition definition;
  definition.name = "__type";
  definition.description = "Request the type information of a single type.";
  definition.type = ast::TypeRef::named("__Type");
  InputValue name;
  name.name = "name";
  name.type = ast::TypeRef::non_null(ast::TypeRef::named("String"));
  definition.arguments.push_back(std::move(name));
  definition.resolver = [](const json::value&, const json::object& args, void*,
                           const ResolveInfo& info) -> json::value {
    // A known name yields a reference that the __Type resolvers expand. An unknown name answers
    // null, which the nullable result type allows.
    const json::string& wanted = args.at("name").as_string();
    return info.schema.find_type(wanted) ? json::value(named_type(wanted)) : json::value(nullptr);
  };
  return definition;
}

void wire_introspection(Schema& schema) {
  schema.set_resolver(
      "__Schema", "description",
      [](const json::value&, const json::object&, void*, const ResolveInfo& info) -> json::value {
        return text_or_null(info.schema.description());
      });
  schema.set_resolver(
      "__Schema", "types",
      [](const json::value&, const json::object&, void*, const ResolveInfo& info) -> json::value {
        json::array types;
        // Every type the schema holds is listed as a reference, in the order types() yields them.
        for (const auto& [name, type] : info.schema.types()) types.push_back(named_type(name));
        return types;
      });
  schema.set_resolver(
      "__Schema", "queryType",
      [](const json::value&, const json::object&, void*, const ResolveInfo& info) -> json::value {
        return root_type(info.schema, OperationType::Query);
      });
  schema.set_resolver(
      "__Schema", "mutationType",
      [](const json::value&, const json::object&, void*, const ResolveInfo& info) -> json::value {
        return root_type(info.schema, OperationType::Mutation);
      });
  schema.set_resolver(
      "__Schema", "subscriptionType",
      [](const json::value&, const json::object&, void*, const ResolveInfo& info) -> json::value {
        return root_type(info.schema, OperationType::Subscription);
      });
  schema.set_resolver(
      "__Schema", "directives",
      [](const json::value&, const json::object&, void*, const ResolveInfo& info) -> json::value {
        json::array directives;
        // Each directive is written out whole, args included, so __Directive fields need no
        // lookup.
        for (const auto& [name, definition] : info.schema.directives()) {
          directives.push_back(directive(definition));
        }
        return directives;
      });

  schema.set_resolver("__Type", "kind",
                      [](const json::value& parent, const json::object&, void*,
                         const ResolveInfo& info) -> json::value {
                        // Wrappers already carry "LIST" or "NON_NULL". A named type's kind is
                        // looked up, giving null when the schema has no type of that name.
                        if (const json::value* kind = parent.as_object().if_contains("kind")) {
                          return *kind;
                        }
                        const TypeDefinition* type = type_of(parent, info);
                        return type ? json::value(kind_name(type->kind)) : json::value(nullptr);
                      });
  schema.set_resolver("__Type", "description",
                      on_named_type([](const TypeDefinition& type, const json::object&) {
                        return text_or_null(type.description);
                      }));
  schema.set_resolver("__Type", "specifiedByURL",
                      on_named_type([](const TypeDefinition& type, const json::object&) {
                        return text_or_null(type.specified_by_url);
                      }));
  schema.set_resolver(
      "__Type", "fields",
      on_named_type([](const TypeDefinition& type, const json::object& args) -> json::value {
        // Kinds without fields answer null rather than an empty list.
        if (type.kind != TypeKind::Object && type.kind != TypeKind::Interface) return nullptr;
        json::array fields;
        for (const FieldDefinition& definition : type.fields) fields.push_back(field(definition));
        return without_deprecated(std::move(fields), args);
      }));
  schema.set_resolver(
      "__Type", "interfaces",
      on_named_type([](const TypeDefinition& type, const json::object&) -> json::value {
        if (type.kind != TypeKind::Object && type.kind != TypeKind::Interface) return nullptr;
        // Interfaces of an interface are listed too; other kinds answer null.
        return named_types(type.interfaces);
      }));
  schema.set_resolver(
      "__Type", "possibleTypes",
      on_named_type([](const TypeDefinition& type, const json::object&) -> json::value {
        // Only types for which is_abstract() holds list their possible types; the rest answer
        // null.
        if (!type.is_abstract()) return nullptr;
        return named_types(type.possible_types);
      }));
  schema.set_resolver(
      "__Type", "enumValues",
      on_named_type([](const TypeDefinition& type, const json::object& args) -> json::value {
        if (type.kind != TypeKind::Enum) return nullptr;
        json::array values;
        // Enum values keep their declared order, with deprecated ones dropped unless
        // includeDeprecated is true.
        for (const EnumValue& value : type.enum_values) values.push_back(enum_value(value));
        return without_deprecated(std::move(values), args);
      }));
  schema.set_resolver(
      "__Type", "inputFields",
      on_named_type([](const TypeDefinition& type, const json::object& args) -> json::value {
        if (type.kind != TypeKind::InputObject) return nullptr;
        // Input fields reuse input_value, so deprecated ones are dropped unless includeDeprecated
        // is true.
        return without_deprecated(input_values(type.input_fields), args);
      }));
  schema.set_resolver(
      "__Type", "isOneOf",
      on_named_type([](const TypeDefinition& type, const json::object&) -> json::value {
        // This schema language has no @oneOf, so no input type is one.
        if (type.kind != TypeKind::InputObject) return nullptr;
        return false;
      }));

  // The input values stored under args of fields and directives go through the same deprecation
  // filter.
  schema.set_resolver("__Field", "args", filtered_property("args"));
  schema.set_resolver("__Directive", "args", filtered_property("args"));
}

}  // namespace quorvia::graphql
