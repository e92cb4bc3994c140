#include "graphql/ast.h"

#include <boost/json.hpp>

namespace quorvia::graphql {

std::string_view to_string(OperationType type) {
  switch (type) {
    case OperationType::Query:
      return "query";
    case OperationType::Mutation:
      return "mutation";
    case OperationType::Subscription:
      return "subscription";
  }
  return "query";
}

namespace ast {

TypeRef TypeRef::named(std::string name, SourceLocation location) {
  TypeRef type;
  type.kind = Kind::Named;
  type.name = std::move(name);
  type.location = location;
  return type;
}

TypeRef TypeRef::list_of(TypeRef item, SourceLocation location) {
  TypeRef type;
  type.kind = Kind::List;
  type.of_type = std::make_shared<const TypeRef>(std::move(item));
  type.location = location;
  return type;
}

TypeRef TypeRef::non_null(TypeRef inner, SourceLocation location) {
  TypeRef type;
  type.kind = Kind::NonNull;
  type.of_type = std::make_shared<const TypeRef>(std::move(inner));
  type.location = location;
  return type;
}

const std::string& TypeRef::named_type() const {
  const TypeRef* type = this;
  while (type->kind != Kind::Named) type = type->of_type.get();
  return type->name;
}

std::string to_string(const TypeRef& type) {
  switch (type.kind) {
    case TypeRef::Kind::Named:
      return type.name;
    case TypeRef::Kind::List:
      return "[" + to_string(type.inner()) + "]";
    case TypeRef::Kind::NonNull:
      return to_string(type.inner()) + "!";
  }
  return type.name;
}

bool operator==(const TypeRef& a, const TypeRef& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == TypeRef::Kind::Named) return a.name == b.name;
  return a.inner() == b.inner();
}

std::string print_value(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Variable:
      return "$" + value.text;
    case Value::Kind::Int:
    case Value::Kind::Float:
    case Value::Kind::Enum:
      return value.text;
    case Value::Kind::String:
      // JSON string escaping is a valid GraphQL string literal.
      return boost::json::serialize(boost::json::value(value.text));
    case Value::Kind::Boolean:
      return value.boolean ? "true" : "false";
    case Value::Kind::Null:
      return "null";
    case Value::Kind::List: {
      std::string out = "[";
      for (std::size_t i = 0; i < value.list.size(); ++i) {
        if (i > 0) out += ", ";
        out += print_value(value.list[i]);
      }
      return out + "]";
    }
    case Value::Kind::Object: {
      std::string out = "{";
      for (std::size_t i = 0; i < value.fields.size(); ++i) {
        if (i > 0) out += ", ";
        out += value.fields[i].name + ": " + print_value(value.fields[i].value);
      }
      return out + "}";
    }
  }
  return "null";
}

const FragmentDefinition* Document::find_fragment(std::string_view name) const {
  for (const FragmentDefinition& fragment : fragments) {
    if (fragment.name == name) return &fragment;
  }
  return nullptr;
}

}  // namespace ast
}  // namespace quorvia::graphql
