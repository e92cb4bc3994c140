/*
 * Builds a checked schema from SDL text, then lets start-up code attach behaviour to it by name.
 * from_sdl works in a fixed order: built-in scalars and directives, introspection types, the SDL's
 * own definitions, then its extensions, directives and root types. Only once every name is known
 * does it check references, kinds, uniqueness and default values. After the checks pass it fills
 * possible_types for interfaces and unions, which is_possible_type and types_overlap read later.
 * The set_* methods find types and fields through type_for_wiring, throw SchemaError with
 * suggestions on a miss, and store callbacks directly on the definitions held in types_.
 */
#include "graphql/schema.h"

#include <algorithm>
#include <set>

#include "graphql/introspection.h"
#include "graphql/parser.h"
#include "graphql/suggestions.h"
#include "graphql/values.h"

namespace quorvia::graphql {
namespace {

// These scalars are inserted before any SDL type. Restating one as a scalar is skipped, and
// set_scalar_coercion refuses them.
constexpr std::string_view kBuiltinScalars[] = {"ID", "String", "Int", "Float", "Boolean"};

bool is_builtin_scalar_name(std::string_view name) {
  return std::find(std::begin(kBuiltinScalars), std::end(kBuiltinScalars), name) !=
         std::end(kBuiltinScalars);
}

// Used only in the message for an extension whose kind differs from its base. "type" covers a
// value outside the listed kinds.
std::string_view kind_name(TypeKind kind) {
  switch (kind) {
    case TypeKind::Scalar:
      return "scalar";
    case TypeKind::Object:
      return "object";
    case TypeKind::Interface:
      return "interface";
    case TypeKind::Union:
      return "union";
    case TypeKind::Enum:
      return "enum";
    case TypeKind::InputObject:
      return "input object";
  }
  return "type";
}

// Linear scan that returns the first item with that name, or nullptr. The pointer refers into the
// vector, so it is invalidated if the vector grows.
template <typename Item>
const Item* find_by_name(const std::vector<Item>& items, std::string_view name) {
  for (const Item& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

InputValue make_input_value(std::string name, ast::TypeRef type,
                            std::optional<ast::Value> default_value = std::nullopt) {
  InputValue value;
  value.name = std::move(name);
  value.type = std::move(type);
  value.default_value = std::move(default_value);
  return value;
}

// @skip and @include have the same shape: one required Boolean argument "if", allowed on fields
// and fragments.
DirectiveDefinition conditional_directive(std::string name) {
  DirectiveDefinition directive;
  directive.name = std::move(name);
  directive.arguments.push_back(
      make_input_value("if", ast::TypeRef::non_null(ast::TypeRef::named("Boolean"))));
  directive.locations = {"FIELD", "FRAGMENT_SPREAD", "INLINE_FRAGMENT"};
  return directive;
}

DirectiveDefinition specified_by_directive() {
  DirectiveDefinition directive;
  directive.name = "specifiedBy";
  directive.arguments.push_back(
      make_input_value("url", ast::TypeRef::non_null(ast::TypeRef::named("String"))));
  directive.locations = {"SCALAR"};
  return directive;
}

// The reason argument is optional and defaults to a String literal. As a directive argument, its
// type is checked by from_sdl like any other.
DirectiveDefinition deprecated_directive() {
  ast::Value reason;
  reason.kind = ast::Value::Kind::String;
  reason.text = std::string(kDefaultDeprecationReason);
  DirectiveDefinition directive;
  directive.name = "deprecated";
  directive.arguments.push_back(make_input_value("reason", ast::TypeRef::named("String"), reason));
  directive.locations = {"FIELD_DEFINITION", "ARGUMENT_DEFINITION", "INPUT_FIELD_DEFINITION",
                         "ENUM_VALUE"};
  return directive;
}

// Appends what an SDL definition (or extension) declares to a schema type.
void merge_definition(TypeDefinition& type, const ast::TypeDefinition& definition) {
  // Everything is appended and nothing is replaced. An extension that restates an existing field,
  // enum value or member therefore creates a duplicate, which the uniqueness checks in from_sdl
  // then reject.
  for (const std::string& name : definition.interfaces) type.interfaces.push_back(name);
  for (const ast::FieldDefinition& field : definition.fields) {
    // Only the declared parts are copied. resolver, subscribe_check and event_view stay empty
    // until wiring sets them.
    FieldDefinition out;
    out.name = field.name;
    out.arguments = field.arguments;
    out.type = field.type;
    out.description = field.description;
    out.deprecation_reason = field.deprecation_reason;
    type.fields.push_back(std::move(out));
  }
  for (const std::string& name : definition.members) type.members.push_back(name);
  for (const EnumValue& value : definition.enum_values) type.enum_values.push_back(value);
  for (const InputValue& field : definition.input_fields) type.input_fields.push_back(field);
}

template <typename Item>
void require_unique_names(const std::vector<Item>& items, const std::string& owner,
                          std::string_view what) {
  // The string_views point into `items`, which is not modified while the set is alive. The second
  // occurrence of a name throws, naming it as owner.name.
  std::set<std::string_view> seen;
  for (const Item& item : items) {
    if (!seen.insert(item.name).second) {
      throw SchemaError(std::string(what) + " \"" + owner + "." + item.name +
                        "\" can only be defined once.");
    }
  }
}

// Names that start with "__" belong to introspection.
void require_unreserved_name(const std::string& name, std::string_view what) {
  if (name.starts_with("__")) {
    throw SchemaError(std::string(what) + " \"" + name +
                      "\" must not begin with \"__\", which is reserved by GraphQL introspection.");
  }
}

void require_unique_strings(const std::vector<std::string>& items, const std::string& owner,
                            std::string_view what) {
  // Used for interface and union member lists. For example, `type A implements B & B` throws for
  // "B".
  std::set<std::string_view> seen;
  for (const std::string& item : items) {
    if (!seen.insert(item).second) {
      throw SchemaError(std::string(what) + " \"" + item + "\" of \"" + owner +
                        "\" can only be listed once.");
    }
  }
}

}  // namespace

// ---- TypeDefinition and friends ----

const InputValue* FieldDefinition::find_argument(std::string_view wanted) const {
  return find_by_name(arguments, wanted);
}

const InputValue* DirectiveDefinition::find_argument(std::string_view wanted) const {
  return find_by_name(arguments, wanted);
}

const FieldDefinition* TypeDefinition::find_field(std::string_view wanted) const {
  return find_by_name(fields, wanted);
}

FieldDefinition* TypeDefinition::find_field(std::string_view wanted) {
  // The non-const overload reuses the const lookup. Casting the result back is sound here because
  // `*this` is itself non-const.
  return const_cast<FieldDefinition*>(std::as_const(*this).find_field(wanted));
}

const InputValue* TypeDefinition::find_input_field(std::string_view wanted) const {
  return find_by_name(input_fields, wanted);
}

bool TypeDefinition::has_enum_value(std::string_view wanted) const {
  return find_by_name(enum_values, wanted) != nullptr;
}

bool TypeDefinition::is_composite() const {
  return kind == TypeKind::Object || kind == TypeKind::Interface || kind == TypeKind::Union;
}

bool TypeDefinition::is_abstract() const {
  return kind == TypeKind::Interface || kind == TypeKind::Union;
}

bool TypeDefinition::is_leaf() const { return kind == TypeKind::Scalar || kind == TypeKind::Enum; }

bool TypeDefinition::is_input() const { return is_leaf() || kind == TypeKind::InputObject; }

bool TypeDefinition::is_builtin_scalar() const {
  return kind == TypeKind::Scalar && is_builtin_scalar_name(name);
}

// ---- Building ----

Schema Schema::from_sdl(std::string_view sdl) {
  // Both documents are parsed before any state is built. A syntax error throws GraphQLError, and
  // no Schema is ever returned.
  const ast::TypeSystemDocument document = parse_type_system(sdl);
  const ast::TypeSystemDocument introspection = parse_type_system(introspection_sdl());
  Schema schema;

  // Built-ins go in first, so a user type such as `type String { ... }` hits the duplicate check
  // below. Only a restated `scalar String` is skipped.
  for (std::string_view name : kBuiltinScalars) {
    TypeDefinition scalar;
    scalar.kind = TypeKind::Scalar;
    scalar.name = std::string(name);
    schema.types_.emplace(scalar.name, std::move(scalar));
  }
  // The loop takes each directive by value so that it can be moved into the map.
  for (DirectiveDefinition directive :
       {conditional_directive("skip"), conditional_directive("include"), deprecated_directive(),
        specified_by_directive()}) {
    schema.directives_.emplace(directive.name, std::move(directive));
  }

  // Introspection types bypass the reserved-name and duplicate checks. Any SDL type starting with
  // "__" is rejected later, so the two sets cannot collide.
  for (const ast::TypeDefinition& definition : introspection.types) {
    TypeDefinition type;
    type.kind = definition.kind;
    type.name = definition.name;
    type.description = definition.description;
    merge_definition(type, definition);
    schema.types_.emplace(type.name, std::move(type));
  }
  // First pass: base definitions only. Extensions are skipped here so that `extend type Query` may
  // appear before `type Query` in the text.
  for (const ast::TypeDefinition& definition : document.types) {
    if (definition.is_extension) continue;
    // Restating a built-in scalar is harmless and some tools emit it.
    if (definition.kind == TypeKind::Scalar && is_builtin_scalar_name(definition.name)) continue;
    require_unreserved_name(definition.name, "Type");
    // An explicit check is needed because map::emplace keeps the existing entry silently instead
    // of failing.
    if (schema.types_.count(definition.name) > 0) {
      throw SchemaError("Type \"" + definition.name + "\" is defined more than once.");
    }
    TypeDefinition type;
    type.kind = definition.kind;
    type.name = definition.name;
    type.description = definition.description;
    type.specified_by_url = definition.specified_by_url;
    merge_definition(type, definition);
    schema.types_.emplace(type.name, std::move(type));
  }
  // Second pass: every base now exists, so extensions apply in source order. This includes
  // extensions of built-in or introspection types.
  for (const ast::TypeDefinition& extension : document.types) {
    if (!extension.is_extension) continue;
    auto found = schema.types_.find(extension.name);
    if (found == schema.types_.end()) {
      throw SchemaError("Cannot extend type \"" + extension.name + "\" because it is not defined.");
    }
    // For example, `extend enum Color` applied to an object Color throws "Cannot extend object
    // type ... as enum."
    if (found->second.kind != extension.kind) {
      throw SchemaError("Cannot extend " + std::string(kind_name(found->second.kind)) + " type \"" +
                        extension.name + "\" as " + std::string(kind_name(extension.kind)) + ".");
    }
    merge_definition(found->second, extension);
  }

  // The built-in directives are already in directives_, so redefining @skip or @deprecated throws
  // as a duplicate.
  for (const ast::DirectiveDefinition& definition : document.directives) {
    require_unreserved_name(definition.name, "Directive");
    if (schema.directives_.count(definition.name) > 0) {
      throw SchemaError("Directive \"@" + definition.name + "\" is defined more than once.");
    }
    DirectiveDefinition directive;
    directive.name = definition.name;
    directive.arguments = definition.arguments;
    directive.locations = definition.locations;
    directive.is_repeatable = definition.is_repeatable;
    directive.description = definition.description;
    schema.directives_.emplace(directive.name, std::move(directive));
  }

  // Only one non-extension schema block is allowed. Extension blocks may still add root types, but
  // each root may be set only once across all blocks.
  bool has_schema_definition = false;
  for (const ast::SchemaDefinition& definition : document.schema_definitions) {
    if (!definition.is_extension) {
      if (has_schema_definition) throw SchemaError("The schema is defined more than once.");
      has_schema_definition = true;
      schema.description_ = definition.description;
    }
    for (const ast::RootOperationType& root : definition.root_types) {
      // Binds a reference to the member that this root operation fills, so one check and one
      // assignment serve all three kinds.
      std::string& slot = root.operation == OperationType::Query      ? schema.query_type_
                          : root.operation == OperationType::Mutation ? schema.mutation_type_
                                                                      : schema.subscription_type_;
      if (!slot.empty()) {
        throw SchemaError("The " + std::string(to_string(root.operation)) +
                          " root type is defined more than once.");
      }
      slot = root.type_name;
    }
  }
  if (!has_schema_definition) {
    // Without a schema block the conventional names are the roots.
    if (schema.find_type("Query")) schema.query_type_ = "Query";
    if (schema.find_type("Mutation")) schema.mutation_type_ = "Mutation";
    if (schema.find_type("Subscription")) schema.subscription_type_ = "Subscription";
  }

  // Checks run after every definition is known, so order in the SDL does not matter.
  for (const auto& [operation, type_name] :
       {std::pair{OperationType::Query, schema.query_type_},
        std::pair{OperationType::Mutation, schema.mutation_type_},
        std::pair{OperationType::Subscription, schema.subscription_type_}}) {
    // An empty name means the root is unset. Only the query root is mandatory, as the next check
    // enforces.
    if (type_name.empty()) continue;
    const TypeDefinition* root = schema.find_type(type_name);
    if (!root || root->kind != TypeKind::Object) {
      throw SchemaError("The " + std::string(to_string(operation)) + " root type \"" + type_name +
                        "\" must be a defined object type.");
    }
  }
  if (schema.query_type_.empty()) throw SchemaError("The schema must define a Query type.");

  // Checks the innermost named type, with list and non-null wrappers ignored. Inputs must be
  // scalar, enum or input object. Outputs may be anything except an input object. Suggestions for
  // an unknown name are drawn from every type, introspection ones included.
  auto require_type = [&](const ast::TypeRef& ref, const std::string& where,
                          bool as_input) -> void {
    const TypeDefinition* type = schema.find_type(ref.named_type());
    if (!type) {
      throw SchemaError("Unknown type \"" + ref.named_type() + "\" referenced by \"" + where +
                        "\"." + did_you_mean(suggestion_list(ref.named_type(), [&] {
                          std::vector<std::string> names;
                          for (const auto& [name, unused] : schema.types_) names.push_back(name);
                          return names;
                        }())));
    }
    const bool fits = as_input ? type->is_input() : type->kind != TypeKind::InputObject;
    if (!fits) {
      throw SchemaError("The type of \"" + where + "\" must be " +
                        (as_input ? "an input" : "an output") + " type, but \"" + type->name +
                        "\" is not.");
    }
  };

  // Every type is checked, introspection types included. Scalars have nothing to check.
  for (const auto& [name, type] : schema.types_) {
    switch (type.kind) {
      case TypeKind::Scalar:
        break;
      case TypeKind::Object:
      case TypeKind::Interface:
        if (type.fields.empty()) {
          throw SchemaError("Type \"" + name + "\" must define one or more fields.");
        }
        require_unique_names(type.fields, name, "Field");
        require_unique_strings(type.interfaces, name, "Interface");
        for (const FieldDefinition& field : type.fields) {
          const std::string where = name + "." + field.name;
          require_type(field.type, where, false);
          require_unique_names(field.arguments, where, "Argument");
          for (const InputValue& argument : field.arguments) {
            require_type(argument.type, where + "(" + argument.name + ":)", true);
          }
        }
        // Applies to objects and interfaces alike. Each listed name must be an interface, and each
        // of its fields must be found by name on this type.
        for (const std::string& interface_name : type.interfaces) {
          const TypeDefinition* interface_type = schema.find_type(interface_name);
          if (!interface_type || interface_type->kind != TypeKind::Interface) {
            throw SchemaError("Type \"" + name + "\" can only implement interfaces, and \"" +
                              interface_name + "\" is not one.");
          }
          for (const FieldDefinition& expected : interface_type->fields) {
            if (!type.find_field(expected.name)) {
              throw SchemaError("Interface field \"" + interface_name + "." + expected.name +
                                "\" expected but \"" + name + "\" does not provide it.");
            }
          }
        }
        break;
      case TypeKind::Union:
        // For example, `union U` with no members, or `union U = A | A`, throws.
        if (type.members.empty()) {
          throw SchemaError("Union \"" + name + "\" must have one or more member types.");
        }
        require_unique_strings(type.members, name, "Member type");
        // Members must be object types, so `union U = SomeInterface` throws.
        for (const std::string& member : type.members) {
          const TypeDefinition* member_type = schema.find_type(member);
          if (!member_type || member_type->kind != TypeKind::Object) {
            throw SchemaError("Union \"" + name + "\" can only include object types, and \"" +
                              member + "\" is not one.");
          }
        }
        break;
      case TypeKind::Enum:
        if (type.enum_values.empty()) {
          throw SchemaError("Enum \"" + name + "\" must define one or more values.");
        }
        require_unique_names(type.enum_values, name, "Enum value");
        break;
      case TypeKind::InputObject:
        if (type.input_fields.empty()) {
          throw SchemaError("Input type \"" + name + "\" must define one or more fields.");
        }
        require_unique_names(type.input_fields, name, "Input field");
        // Input object fields may only refer to scalars, enums or other input objects.
        for (const InputValue& field : type.input_fields) {
          require_type(field.type, name + "." + field.name, true);
        }
        break;
    }
  }
  // Built-in directive arguments pass through the same check as SDL-declared ones.
  for (const auto& [name, directive] : schema.directives_) {
    for (const InputValue& argument : directive.arguments) {
      require_type(argument.type, "@" + name + "(" + argument.name + ":)", true);
    }
  }

  // Defaults are read with the schema's own types, so a typo such as `first: Int = "x"` fails
  // here rather than on the first request that leaves the argument out.
  auto require_valid_default = [&](const InputValue& value, const std::string& where) {
    // Defaults may not refer to variables, so an empty variables object is passed. The default is
    // rejected when value_from_literal gives back nothing.
    if (value.default_value &&
        !value_from_literal(schema, *value.default_value, value.type, boost::json::object{})) {
      throw SchemaError("The default value of \"" + where + "\" does not fit its type \"" +
                        ast::to_string(value.type) + "\".");
    }
  };
  for (const auto& [name, type] : schema.types_) {
    for (const FieldDefinition& field : type.fields) {
      for (const InputValue& argument : field.arguments) {
        require_valid_default(argument, name + "." + field.name + "(" + argument.name + ":)");
      }
    }
    for (const InputValue& field : type.input_fields) {
      require_valid_default(field, name + "." + field.name);
    }
  }

  // possible_types is filled only after every check has passed, so all the names it holds are
  // known object types. A union's list is a copy of its members.
  for (auto& [name, type] : schema.types_) {
    if (type.kind == TypeKind::Union) type.possible_types = type.members;
  }
  // Only object types register themselves, so an interface that implements another interface does
  // not appear in that interface's list. The lookup cannot miss, because every listed interface
  // was confirmed to exist above. For example, `type Dog implements Pet` adds "Dog" to
  // Pet.possible_types.
  for (const auto& [name, type] : schema.types_) {
    if (type.kind != TypeKind::Object) continue;
    for (const std::string& interface_name : type.interfaces) {
      schema.types_.find(interface_name)->second.possible_types.push_back(name);
    }
  }

  // The meta fields live on the Schema rather than in the query type's field list, and meta_field
  // hands them out. wire_introspection runs last, after possible_types is final.
  schema.schema_meta_field_ = introspection_schema_field();
  schema.type_meta_field_ = introspection_type_field();
  wire_introspection(schema);
  return schema;
}

// ---- Lookups ----

const TypeDefinition* Schema::find_type(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto found = types_.find(name);
  return found == types_.end() ? nullptr : &found->second;
}

const FieldDefinition* Schema::meta_field(const TypeDefinition& parent,
                                          std::string_view name) const {
  // Only "__"-prefixed names asked of the query root type match. For example, __schema on the
  // Mutation type returns nullptr.
  if (!name.starts_with("__") || parent.name != query_type_) return nullptr;
  if (name == schema_meta_field_.name) return &schema_meta_field_;
  if (name == type_meta_field_.name) return &type_meta_field_;
  return nullptr;
}

const DirectiveDefinition* Schema::find_directive(std::string_view name) const {
  auto found = directives_.find(name);
  return found == directives_.end() ? nullptr : &found->second;
}

const TypeDefinition* Schema::root_type(OperationType operation) const {
  switch (operation) {
    case OperationType::Query:
      return find_type(query_type_);
    case OperationType::Mutation:
      // An unset mutation or subscription root gives nullptr. The query root is always set once
      // from_sdl returns.
      return mutation_type_.empty() ? nullptr : find_type(mutation_type_);
    case OperationType::Subscription:
      return subscription_type_.empty() ? nullptr : find_type(subscription_type_);
  }
  return nullptr;
}

bool Schema::is_possible_type(const TypeDefinition& abstract_or_object,
                              const TypeDefinition& object_type) const {
  // An object type covers only itself. Abstract types search the possible_types list built at the
  // end of from_sdl.
  if (abstract_or_object.kind == TypeKind::Object)
    return abstract_or_object.name == object_type.name;
  const auto& possible = abstract_or_object.possible_types;
  return std::find(possible.begin(), possible.end(), object_type.name) != possible.end();
}

// Two abstract types overlap when any object in a's list is possible in b. For example, interface
// Pet covering Dog and Cat, and union Search = Cat | Human, overlap through Cat.
bool Schema::types_overlap(const TypeDefinition& a, const TypeDefinition& b) const {
  if (a.name == b.name) return true;
  if (a.kind == TypeKind::Object) return is_possible_type(b, a);
  if (b.kind == TypeKind::Object) return is_possible_type(a, b);
  for (const std::string& name : a.possible_types) {
    const TypeDefinition* object_type = find_type(name);
    if (object_type && is_possible_type(b, *object_type)) return true;
  }
  return false;
}

// ---- Wiring ----

TypeDefinition& Schema::type_for_wiring(std::string_view name) {
  // Mutable lookup for the set_* methods. A miss lists every type name for the did-you-mean
  // suggestion.
  auto found = types_.find(name);
  if (found == types_.end()) {
    std::vector<std::string> names;
    for (const auto& [type_name, unused] : types_) names.push_back(type_name);
    throw SchemaError("Unknown type \"" + std::string(name) + "\"." +
                      did_you_mean(suggestion_list(name, names)));
  }
  return found->second;
}

void Schema::set_resolver(std::string_view type_name, std::string_view field_name,
                          FieldResolver resolver) {
  TypeDefinition& type = type_for_wiring(type_name);
  // Only object types accept resolvers. Naming a field of an interface gives the same
  // unknown-field error as a typo.
  FieldDefinition* field = type.kind == TypeKind::Object ? type.find_field(field_name) : nullptr;
  if (!field) {
    std::vector<std::string> names;
    for (const FieldDefinition& candidate : type.fields) names.push_back(candidate.name);
    throw SchemaError("Cannot set a resolver on unknown field \"" + std::string(type_name) + "." +
                      std::string(field_name) + "\"." +
                      did_you_mean(suggestion_list(field_name, names)));
  }
  // Replaces any resolver set earlier for the same field.
  field->resolver = std::move(resolver);
}

void Schema::set_resolver(std::string_view type_name, std::string_view field_name,
                          SimpleFieldResolver resolver) {
  // The simpler signature is adapted by wrapping it in a FieldResolver that drops the ResolveInfo.
  set_resolver(type_name, field_name,
               FieldResolver([resolver = std::move(resolver)](const boost::json::value& parent,
                                                              const boost::json::object& args,
                                                              void* context, const ResolveInfo&) {
                 return resolver(parent, args, context);
               }));
}

FieldDefinition& Schema::subscription_field_for_wiring(std::string_view field_name,
                                                       std::string_view what) {
  // Throws when subscription_type_ is unset.
  const TypeDefinition* root = root_type(OperationType::Subscription);
  if (!root) throw SchemaError("The schema has no subscription type.");
  // The root is looked up again through type_for_wiring to get a non-const reference.
  FieldDefinition* field = type_for_wiring(root->name).find_field(field_name);
  if (!field) {
    throw SchemaError("Cannot set " + std::string(what) + " on unknown field \"" + root->name +
                      "." + std::string(field_name) + "\".");
  }
  return *field;
}

void Schema::set_subscribe_check(std::string_view field_name, SubscribeCheck check) {
  subscription_field_for_wiring(field_name, "a subscribe check").subscribe_check = std::move(check);
}

void Schema::set_event_view(std::string_view field_name, EventViewFunction view) {
  subscription_field_for_wiring(field_name, "an event view").event_view = std::move(view);
}

void Schema::set_type_resolver(std::string_view abstract_type_name, TypeResolver resolver) {
  TypeDefinition& type = type_for_wiring(abstract_type_name);
  if (!type.is_abstract()) {
    throw SchemaError("Type \"" + type.name + "\" is not an interface or union.");
  }
  type.type_resolver = std::move(resolver);
}

void Schema::set_scalar_coercion(std::string_view scalar_name, ScalarCoercion coercion) {
  TypeDefinition& type = type_for_wiring(scalar_name);
  // Built-in scalars keep their own coercion, and non-scalar types are rejected here as well.
  if (type.kind != TypeKind::Scalar || type.is_builtin_scalar()) {
    throw SchemaError("Type \"" + type.name + "\" is not a custom scalar.");
  }
  type.coercion = std::move(coercion);
}

}  // namespace quorvia::graphql
