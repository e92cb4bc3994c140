#pragma once

// Syntax trees produced by the parser: executable documents (operations and fragments) and
// type-system documents (the schema's SDL).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "graphql/error.h"

namespace quorvia::graphql {

enum class OperationType { Query, Mutation, Subscription };

// "query", "mutation" or "subscription".
std::string_view to_string(OperationType type);

enum class TypeKind { Scalar, Object, Interface, Union, Enum, InputObject };

// The reason @deprecated gives when it is written without one.
inline constexpr std::string_view kDefaultDeprecationReason = "No longer supported";

namespace ast {

// A type reference such as `ID`, `[String!]` or `Task!`.
struct TypeRef {
  enum class Kind { Named, List, NonNull };

  Kind kind = Kind::Named;
  std::string name;                        // Named only
  std::shared_ptr<const TypeRef> of_type;  // List and NonNull only
  SourceLocation location;

  static TypeRef named(std::string name, SourceLocation location = {});
  static TypeRef list_of(TypeRef item, SourceLocation location = {});
  static TypeRef non_null(TypeRef inner, SourceLocation location = {});

  bool is_non_null() const { return kind == Kind::NonNull; }
  bool is_list() const { return kind == Kind::List; }
  // The wrapped type of a List or NonNull.
  const TypeRef& inner() const { return *of_type; }
  // The type without its non-null marker, if it has one.
  const TypeRef& nullable() const { return is_non_null() ? inner() : *this; }
  // The innermost named type: `[Task!]!` gives "Task".
  const std::string& named_type() const;
};

// Prints the type as written in GraphQL: "[ID!]!".
std::string to_string(const TypeRef& type);
bool operator==(const TypeRef& a, const TypeRef& b);

struct ObjectField;

// A value written in the document. Number literals keep their source text so that
// coercion decides how to read them.
struct Value {
  enum class Kind { Variable, Int, Float, String, Boolean, Null, Enum, List, Object };

  Kind kind = Kind::Null;
  std::string text;  // variable name (without "$"), number text, string contents or enum name
  bool boolean = false;
  std::vector<Value> list;
  std::vector<ObjectField> fields;
  SourceLocation location;
};

struct ObjectField {
  std::string name;
  Value value;
  SourceLocation location;
};

// Prints a value the way GraphQL source would write it: `{id: "a", tags: [$tag]}`.
std::string print_value(const Value& value);

struct Argument {
  std::string name;
  Value value;
  SourceLocation location;
};

struct Directive {
  std::string name;
  std::vector<Argument> arguments;
  SourceLocation location;
};

struct Selection;
using SelectionSet = std::vector<Selection>;

struct Field {
  std::string alias;  // empty when the field has no alias
  std::string name;
  std::vector<Argument> arguments;
  std::vector<Directive> directives;
  SelectionSet selection_set;
  SourceLocation location;

  // The key the field's value takes in the response: the alias, or else the name.
  const std::string& response_key() const { return alias.empty() ? name : alias; }
};

struct FragmentSpread {
  std::string name;
  std::vector<Directive> directives;
  SourceLocation location;
};

struct InlineFragment {
  std::string type_condition;  // empty when the fragment has no "on Type"
  std::vector<Directive> directives;
  SelectionSet selection_set;
  SourceLocation location;
};

struct Selection {
  std::variant<Field, FragmentSpread, InlineFragment> node;
};

struct VariableDefinition {
  std::string name;  // without "$"
  TypeRef type;
  std::optional<Value> default_value;
  std::vector<Directive> directives;
  SourceLocation location;
};

struct OperationDefinition {
  OperationType type = OperationType::Query;
  std::string name;  // empty for an anonymous operation
  std::vector<VariableDefinition> variables;
  std::vector<Directive> directives;
  SelectionSet selection_set;
  SourceLocation location;
};

struct FragmentDefinition {
  std::string name;
  std::string type_condition;
  std::vector<Directive> directives;
  SelectionSet selection_set;
  SourceLocation location;
};

// An executable document: what a client sends.
struct Document {
  std::vector<OperationDefinition> operations;
  std::vector<FragmentDefinition> fragments;

  const FragmentDefinition* find_fragment(std::string_view name) const;
};

// ---- Type-system documents (SDL) ----

// Descriptions are kept as written (block strings already dedented); a deprecation reason is
// present only on what carries @deprecated, with the directive's default reason when it names
// none.
struct InputValueDefinition {
  std::string name;
  TypeRef type;
  std::optional<Value> default_value;
  std::string description;
  std::optional<std::string> deprecation_reason;
  SourceLocation location;
};

struct FieldDefinition {
  std::string name;
  std::vector<InputValueDefinition> arguments;
  TypeRef type;
  std::string description;
  std::optional<std::string> deprecation_reason;
  SourceLocation location;
};

struct EnumValueDefinition {
  std::string name;
  std::string description;
  std::optional<std::string> deprecation_reason;
  SourceLocation location;
};

// One `scalar`, `type`, `interface`, `union`, `enum` or `input` definition, or an `extend` of one.
struct TypeDefinition {
  TypeKind kind = TypeKind::Object;
  std::string name;
  bool is_extension = false;
  std::vector<std::string> interfaces;             // Object, Interface
  std::vector<FieldDefinition> fields;             // Object, Interface
  std::vector<std::string> members;                // Union
  std::vector<EnumValueDefinition> enum_values;    // Enum
  std::vector<InputValueDefinition> input_fields;  // InputObject
  std::string description;
  std::string specified_by_url;  // Scalar: from @specifiedBy(url:)
  SourceLocation location;
};

struct RootOperationType {
  OperationType operation = OperationType::Query;
  std::string type_name;
};

struct SchemaDefinition {
  bool is_extension = false;
  std::vector<RootOperationType> root_types;
  std::string description;
  SourceLocation location;
};

struct DirectiveDefinition {
  std::string name;
  std::vector<InputValueDefinition> arguments;
  std::vector<std::string> locations;  // e.g. "FIELD", "FRAGMENT_SPREAD"
  bool is_repeatable = false;
  std::string description;
  SourceLocation location;
};

struct TypeSystemDocument {
  std::vector<SchemaDefinition> schema_definitions;
  std::vector<TypeDefinition> types;
  std::vector<DirectiveDefinition> directives;
};

}  // namespace ast
}  // namespace quorvia::graphql
