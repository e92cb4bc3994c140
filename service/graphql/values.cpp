/*
 * Converts GraphQL values between JSON, AST literals and schema types, in both directions. Leaf
 * helpers parse or serialize enums and the built-in scalars and hand every other leaf to the
 * type's custom coercion hooks. coerce_input_value walks a JSON variable value along its TypeRef
 * and collects every problem with its path, while value_from_literal turns a literal into JSON and
 * gives nullopt on any mismatch. coerce_variable_values builds the per-request variable map from
 * raw inputs, and coerce_argument_values then reads argument literals against that already coerced
 * map.
 */
#include "graphql/values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphql/internal_error.h"
#include "graphql/suggestions.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;

// The Int bounds are held as int64, so comparing them with parsed int64 values and doubles cannot
// overflow; Int accepts -2147483648 through 2147483647.
constexpr std::int64_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
// Integral doubles up to 2^53 convert to integers without loss.
constexpr double kMaxSafeInteger = 9007199254740992.0;

std::string format_double(double value) {
  char buffer[64];
  // Without a format argument to_chars writes the shortest text that reads back as the same
  // double, so 2.5 becomes "2.5" and not a long fixed expansion.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "NaN";
  return std::string(buffer, end);
}

// The finiteness test comes first because trunc of infinity equals infinity and would otherwise
// pass as whole.
bool is_integral(double value) { return std::isfinite(value) && std::trunc(value) == value; }

// The JSON number as a double, or nullopt when it is not a number.
std::optional<double> as_number(const json::value& value) {
  // Large int64 and uint64 values lose precision when turned into double; callers that need exact
  // integers range-check the result afterwards.
  if (value.is_int64()) return static_cast<double>(value.get_int64());
  if (value.is_uint64()) return static_cast<double>(value.get_uint64());
  if (value.is_double()) return value.get_double();
  return std::nullopt;
}

// The JSON number as an integer, or nullopt when it is not a whole number.
std::optional<std::int64_t> as_integer(const json::value& value) {
  if (value.is_int64()) return value.get_int64();
  if (value.is_uint64()) {
    // A uint64 above the int64 maximum has no int64 form, so it is rejected rather than wrapped to
    // a negative number.
    if (value.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(value.get_uint64());
  }
  // Doubles count only when whole and within 2^53 in magnitude, so 3.0 gives 3 while 3.5 and 1e20
  // give nullopt.
  if (value.is_double() && is_integral(value.get_double()) &&
      std::fabs(value.get_double()) <= kMaxSafeInteger) {
    return static_cast<std::int64_t>(value.get_double());
  }
  return std::nullopt;
}

// Reads a numeric string the way a resolver might hand one over ("12", "1.5").
std::optional<double> parse_number_text(std::string_view text) {
  double value = 0;
  // The whole text must be consumed: "12" and "1.5" parse, "12px", " 12" and "+12" fail;
  // from_chars also accepts "inf" and "nan", so callers test isfinite.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool is_missing_variable(const ast::Value& literal, const json::object& variables) {
  // Only a variable reference whose name is absent from the map counts; a variable supplied as
  // null is present and so not missing.
  return literal.kind == ast::Value::Kind::Variable && !variables.contains(literal.text);
}

std::vector<std::string> enum_suggestions(const TypeDefinition& type, std::string_view input) {
  std::vector<std::string> names;
  names.reserve(type.enum_values.size());
  for (const EnumValue& value : type.enum_values) names.push_back(value.name);
  return suggestion_list(input, names);
}

json::value run_custom_scalar_hook(const std::function<json::value(const json::value&)>& hook,
                                   const json::value& value) {
  // With no hook set, a custom scalar passes values through unchanged.
  if (!hook) return value;
  try {
    return hook(value);
  } catch (const GraphQLError&) {
    throw;
  } catch (const std::exception& failure) {
    throw internal_error(std::string(failure.what()) + " (in a custom scalar's coercion)");
  }
}

std::string print_path(const ResponsePath& path) {
  std::string out;
  // Keys get a leading dot and indices get brackets, so the path {"tags", 2} prints ".tags[2]" and
  // an empty path prints nothing.
  for (const PathSegment& segment : path) {
    if (const auto* key = std::get_if<std::string>(&segment)) {
      out += "." + *key;
    } else {
      out += "[" + std::to_string(std::get<std::size_t>(segment)) + "]";
    }
  }
  return out;
}

}  // namespace

std::string inspect(const json::value& value) {
  // Renders a value compactly for error messages, recursing so nested doubles keep format_double's
  // short form and object keys are JSON-quoted, for example {"a":[1,2.5]} with no spaces.
  switch (value.kind()) {
    case json::kind::double_:
      return format_double(value.get_double());
    case json::kind::array: {
      std::string out = "[";
      for (std::size_t i = 0; i < value.get_array().size(); ++i) {
        if (i > 0) out += ",";
        out += inspect(value.get_array()[i]);
      }
      return out + "]";
    }
    case json::kind::object: {
      std::string out = "{";
      bool first = true;
      for (const auto& member : value.get_object()) {
        if (!first) out += ",";
        first = false;
        out += json::serialize(json::value(member.key())) + ":" + inspect(member.value());
      }
      return out + "}";
    }
    default:
      return json::serialize(value);
  }
}

// ---- Leaf types ----

json::value parse_leaf_value(const TypeDefinition& type, const json::value& value) {
  // Coerces a JSON variable value to a leaf type or throws GraphQLError with a client-ready
  // message; enums are recognised by kind, the five built-in scalars by name, and any other leaf
  // goes to the parse hook.
  const std::string& name = type.name;
  if (type.kind == TypeKind::Enum) {
    if (!value.is_string()) {
      throw GraphQLError("Enum \"" + name +
                         "\" cannot represent non-string value: " + inspect(value) + ".");
    }
    const std::string text(value.get_string());
    if (!type.has_enum_value(text)) {
      throw GraphQLError("Value \"" + text + "\" does not exist in \"" + name + "\" enum." +
                         did_you_mean(enum_suggestions(type, text), "the enum value"));
    }
    return value;
  }
  if (name == "Int") {
    const std::optional<double> number = as_number(value);
    // Int accepts any JSON number without a fraction, so 7 and 7.0 give 7 while 7.5 and "7" fail;
    // the range check then rejects values such as 2147483648.
    if (!number || !is_integral(*number)) {
      throw GraphQLError("Int cannot represent non-integer value: " + inspect(value));
    }
    if (*number < kMinInt || *number > kMaxInt) {
      throw GraphQLError("Int cannot represent non 32-bit signed integer value: " + inspect(value));
    }
    return static_cast<std::int64_t>(*number);
  }
  if (name == "Float") {
    const std::optional<double> number = as_number(value);
    // Float takes integers as well and returns a double, so 3 comes back as 3.0.
    if (!number || !std::isfinite(*number)) {
      throw GraphQLError("Float cannot represent non numeric value: " + inspect(value));
    }
    return *number;
  }
  if (name == "String") {
    if (!value.is_string()) {
      throw GraphQLError("String cannot represent a non string value: " + inspect(value));
    }
    return value;
  }
  if (name == "Boolean") {
    if (!value.is_bool()) {
      throw GraphQLError("Boolean cannot represent a non boolean value: " + inspect(value));
    }
    return value;
  }
  if (name == "ID") {
    // ID keeps strings as they are and writes whole numbers as decimal text, so 42 and 42.0 both
    // give "42" while 42.5 and true fail.
    if (value.is_string()) return value;
    if (const std::optional<std::int64_t> number = as_integer(value)) {
      return json::string(std::to_string(*number));
    }
    throw GraphQLError("ID cannot represent value: " + inspect(value));
  }
  return run_custom_scalar_hook(type.coercion.parse, value);
}

json::value parse_leaf_literal(const TypeDefinition& type, const ast::Value& literal,
                               const json::object* variables) {
  using Kind = ast::Value::Kind;
  // Coerces an AST literal by its literal kind rather than its JSON type, so a quoted "5" never
  // passes as Int; the variables are used only for custom scalars.
  const std::string& name = type.name;
  if (type.kind == TypeKind::Enum) {
    if (literal.kind != Kind::Enum) {
      // A non-enum literal such as a string is refused, but its printed form is still passed to
      // the suggestions so a near match can be offered.
      const std::string printed = ast::print_value(literal);
      throw GraphQLError("Enum \"" + name + "\" cannot represent non-enum value: " + printed + "." +
                         did_you_mean(enum_suggestions(type, printed), "the enum value"));
    }
    if (!type.has_enum_value(literal.text)) {
      throw GraphQLError("Value \"" + literal.text + "\" does not exist in \"" + name + "\" enum." +
                         did_you_mean(enum_suggestions(type, literal.text), "the enum value"));
    }
    return json::string(literal.text);
  }
  if (name == "Int") {
    if (literal.kind != Kind::Int) {
      throw GraphQLError("Int cannot represent non-integer value: " + ast::print_value(literal));
    }
    std::int64_t number = 0;
    // The digits go straight to int64; a from_chars failure beyond int64 gets the same 32-bit
    // message as a value just outside Int, so 2147483648 and 99999999999999999999 are reported
    // alike.
    auto [end, error] =
        std::from_chars(literal.text.data(), literal.text.data() + literal.text.size(), number);
    if (error != std::errc() || number < kMinInt || number > kMaxInt) {
      throw GraphQLError("Int cannot represent non 32-bit signed integer value: " + literal.text);
    }
    return number;
  }
  if (name == "Float") {
    // Int literals are accepted for Float, so the literal 3 becomes the double 3.0.
    if (literal.kind != Kind::Int && literal.kind != Kind::Float) {
      throw GraphQLError("Float cannot represent non numeric value: " + ast::print_value(literal));
    }
    const std::optional<double> number = parse_number_text(literal.text);
    if (!number || !std::isfinite(*number)) {
      throw GraphQLError("Float cannot represent non numeric value: " + literal.text);
    }
    return *number;
  }
  if (name == "String") {
    if (literal.kind != Kind::String) {
      throw GraphQLError("String cannot represent a non string value: " +
                         ast::print_value(literal));
    }
    return json::string(literal.text);
  }
  if (name == "Boolean") {
    if (literal.kind != Kind::Boolean) {
      throw GraphQLError("Boolean cannot represent a non boolean value: " +
                         ast::print_value(literal));
    }
    return literal.boolean;
  }
  if (name == "ID") {
    // ID takes String or Int literals and returns both as text, so the literal 42 gives "42"
    // spelled with the literal's own digits.
    if (literal.kind != Kind::String && literal.kind != Kind::Int) {
      throw GraphQLError("ID cannot represent a non-string and non-integer value: " +
                         ast::print_value(literal));
    }
    return json::string(literal.text);
  }
  // A custom scalar's literal is first turned into JSON with variables substituted, so the hook
  // sees the same shape of input as parse_leaf_value gives it.
  return run_custom_scalar_hook(type.coercion.parse, literal_to_json(literal, variables));
}

json::value serialize_leaf_value(const TypeDefinition& type, const json::value& value,
                                 const json::storage_ptr& storage) {
  // Converts a resolver's result for output and is more lenient than parsing; it throws
  // GraphQLError only when no conversion fits, and strings or enums passed through are copied into
  // storage.
  const std::string& name = type.name;
  if (type.kind == TypeKind::Enum) {
    if (!value.is_string() || !type.has_enum_value(value.get_string())) {
      throw GraphQLError("Enum \"" + name + "\" cannot represent value: " + inspect(value));
    }
    return json::value(value, storage);
  }
  if (name == "Int" || name == "Float") {
    std::optional<double> number = as_number(value);
    // For Int and Float, booleans count as 1 or 0 and non-empty strings are parsed as numbers; an
    // empty string keeps as_number's nullopt and fails, "12" gives 12, and "1.5" gives Float 1.5
    // but an Int error.
    if (value.is_bool()) number = value.get_bool() ? 1 : 0;
    if (value.is_string() && !value.get_string().empty()) {
      number = parse_number_text(value.get_string());
    }
    if (name == "Int") {
      if (!number || !is_integral(*number)) {
        throw GraphQLError("Int cannot represent non-integer value: " + inspect(value));
      }
      if (*number < kMinInt || *number > kMaxInt) {
        throw GraphQLError("Int cannot represent non 32-bit signed integer value: " +
                           inspect(value));
      }
      return static_cast<std::int64_t>(*number);
    }
    if (!number || !std::isfinite(*number)) {
      throw GraphQLError("Float cannot represent non numeric value: " + inspect(value));
    }
    // Whole numbers go out as integers so the JSON reads 5 rather than 5E0.
    if (is_integral(*number) && std::fabs(*number) <= kMaxSafeInteger) {
      return static_cast<std::int64_t>(*number);
    }
    return *number;
  }
  if (name == "String") {
    if (value.is_string()) return json::value(value, storage);
    // String output accepts booleans as "true" or "false", integers by their JSON text and finite
    // doubles through format_double, so 42 gives "42"; null, arrays, objects and non-finite
    // doubles fail.
    if (value.is_bool()) return json::string(value.get_bool() ? "true" : "false");
    if (value.is_int64() || value.is_uint64()) return json::string(json::serialize(value));
    if (value.is_double() && std::isfinite(value.get_double())) {
      return json::string(format_double(value.get_double()));
    }
    throw GraphQLError("String cannot represent value: " + inspect(value));
  }
  if (name == "Boolean") {
    if (value.is_bool()) return value;
    // Boolean accepts finite numbers, with any nonzero value meaning true: 0 gives false and -2.5
    // gives true, while strings are refused.
    if (const std::optional<double> number = as_number(value); number && std::isfinite(*number)) {
      return *number != 0;
    }
    throw GraphQLError("Boolean cannot represent a non boolean value: " + inspect(value));
  }
  if (name == "ID") {
    if (value.is_string()) return json::value(value, storage);
    // ID output follows the input rule: integers and whole doubles up to 2^53 become decimal text.
    if (const std::optional<std::int64_t> number = as_integer(value)) {
      return json::string(std::to_string(*number));
    }
    throw GraphQLError("ID cannot represent value: " + inspect(value));
  }
  return run_custom_scalar_hook(type.coercion.serialize, value);
}

json::value literal_to_json(const ast::Value& literal, const json::object* variables) {
  using Kind = ast::Value::Kind;
  // Turns a literal into untyped JSON for custom scalars; a variable is looked up in the map, and
  // an absent variable or a null map both give null.
  switch (literal.kind) {
    case Kind::Variable: {
      if (!variables) return nullptr;
      const json::value* found = variables->if_contains(literal.text);
      return found ? *found : json::value(nullptr);
    }
    case Kind::Int: {
      std::int64_t number = 0;
      auto [end, error] =
          std::from_chars(literal.text.data(), literal.text.data() + literal.text.size(), number);
      // An Int literal beyond int64 falls back to a double, so 99999999999999999999 becomes about
      // 1e20; text that parses as neither gives 0.
      if (error == std::errc()) return number;
      return parse_number_text(literal.text).value_or(0.0);
    }
    case Kind::Float:
      return parse_number_text(literal.text).value_or(0.0);
    case Kind::String:
    case Kind::Enum:
      return json::string(literal.text);
    case Kind::Boolean:
      return literal.boolean;
    case Kind::Null:
      return nullptr;
    case Kind::List: {
      json::array out;
      for (const ast::Value& item : literal.list) out.push_back(literal_to_json(item, variables));
      return out;
    }
    case Kind::Object: {
      json::object out;
      for (const ast::ObjectField& field : literal.fields) {
        // If a literal names a field twice, the later value overwrites the earlier one.
        out[field.name] = literal_to_json(field.value, variables);
      }
      return out;
    }
  }
  return nullptr;
}

// ---- Whole input values ----

namespace {

std::optional<json::value> coerce_input_at(const Schema& schema, const json::value& value,
                                           const ast::TypeRef& type, ResponsePath& path,
                                           std::vector<InputProblem>& problems) {
  // Records the current path and the offending value, then returns nullopt, so callers can either
  // return it at once or call it and keep checking for more problems.
  auto problem = [&](const json::value& at, std::string message) {
    problems.push_back(InputProblem{path, at, std::move(message)});
    return std::nullopt;
  };

  // Non-null is unwrapped only after its null check, while a null at a nullable position returns
  // null before any list or object rule applies.
  if (type.is_non_null()) {
    if (value.is_null()) {
      return problem(value,
                     "Expected non-nullable type \"" + ast::to_string(type) + "\" not to be null.");
    }
    return coerce_input_at(schema, value, type.inner(), path, problems);
  }
  if (value.is_null()) return json::value(nullptr);

  if (type.is_list()) {
    // A single value where a list is expected counts as a list of one.
    if (!value.is_array()) {
      auto item = coerce_input_at(schema, value, type.inner(), path, problems);
      if (!item) return std::nullopt;
      return json::value(json::array{std::move(*item)});
    }
    json::array out;
    bool valid = true;
    // Every element is checked even after a failure, so each bad element is reported with its
    // index, yet the whole list fails if any element did.
    for (std::size_t i = 0; i < value.get_array().size(); ++i) {
      path.emplace_back(i);
      auto item = coerce_input_at(schema, value.get_array()[i], type.inner(), path, problems);
      path.pop_back();
      if (item) {
        out.push_back(std::move(*item));
      } else {
        valid = false;
      }
    }
    if (!valid) return std::nullopt;
    return json::value(std::move(out));
  }

  // The named type must exist and be an input kind; a leaf's GraphQLError is turned into a problem
  // rather than thrown onward.
  const TypeDefinition* definition = schema.find_type(type.name);
  if (!definition || !definition->is_input()) {
    return problem(value, "Type \"" + type.name + "\" cannot be used as an input type.");
  }
  if (definition->is_leaf()) {
    try {
      return parse_leaf_value(*definition, value);
    } catch (const GraphQLError& error) {
      return problem(value, error.message());
    }
  }

  if (!value.is_object()) {
    return problem(value, "Expected type \"" + definition->name + "\" to be an object.");
  }
  const json::object& input = value.get_object();
  json::object out;
  bool valid = true;
  // Declared fields are walked in schema order, so the output object and the missing-field
  // problems follow declaration order.
  for (const InputValue& field : definition->input_fields) {
    const json::value* given = input.if_contains(field.name);
    if (!given) {
      if (field.default_value) {
        // Defaults are read without variables; a default that fails to coerce leaves the field out
        // and records no problem.
        if (auto fallback = value_from_literal(schema, *field.default_value, field.type, {})) {
          out[field.name] = std::move(*fallback);
        }
      } else if (field.type.is_non_null()) {
        // A missing required field is reported at the object's own path, with the whole object as
        // the value.
        problem(value, "Field \"" + field.name + "\" of required type \"" +
                           ast::to_string(field.type) + "\" was not provided.");
        valid = false;
      }
      continue;
    }
    path.emplace_back(field.name);
    auto coerced = coerce_input_at(schema, *given, field.type, path, problems);
    path.pop_back();
    if (coerced) {
      out[field.name] = std::move(*coerced);
    } else {
      valid = false;
    }
  }
  // A second pass reports each key the type does not define, suggesting from all field names; any
  // such key fails the whole object.
  for (const auto& member : input) {
    if (definition->find_input_field(member.key())) continue;
    std::vector<std::string> names;
    for (const InputValue& field : definition->input_fields) names.push_back(field.name);
    problem(value, "Field \"" + std::string(member.key()) + "\" is not defined by type \"" +
                       definition->name + "\"." +
                       did_you_mean(suggestion_list(member.key(), names)));
    valid = false;
  }
  if (!valid) return std::nullopt;
  return json::value(std::move(out));
}

}  // namespace

std::optional<json::value> coerce_input_value(const Schema& schema, const json::value& value,
                                              const ast::TypeRef& type,
                                              std::vector<InputProblem>& problems) {
  // A fresh empty path makes every problem path relative to the top-level value.
  ResponsePath path;
  return coerce_input_at(schema, value, type, path, problems);
}

std::optional<json::value> value_from_literal(const Schema& schema, const ast::Value& literal,
                                              const ast::TypeRef& type,
                                              const json::object& variables) {
  using Kind = ast::Value::Kind;
  // Gives nullopt on any mismatch instead of a message, and reads variables from the map of
  // already coerced values.
  if (literal.kind == Kind::Variable) {
    // Variables were coerced to their declared type already; validation made sure that type
    // fits here.
    const json::value* found = variables.if_contains(literal.text);
    // A missing variable gives nullopt here; the list and object cases test is_missing_variable
    // first, so a missing one inside them can become null or a default instead.
    if (!found) return std::nullopt;
    if (found->is_null() && type.is_non_null()) return std::nullopt;
    return *found;
  }
  if (type.is_non_null()) {
    if (literal.kind == Kind::Null) return std::nullopt;
    return value_from_literal(schema, literal, type.inner(), variables);
  }
  if (literal.kind == Kind::Null) return json::value(nullptr);

  if (type.is_list()) {
    const ast::TypeRef& item_type = type.inner();
    if (literal.kind != Kind::List) {
      // A single literal for a list type is wrapped, so 5 for [Int] becomes [5].
      auto item = value_from_literal(schema, literal, item_type, variables);
      if (!item) return std::nullopt;
      return json::value(json::array{std::move(*item)});
    }
    json::array out;
    for (const ast::Value& item : literal.list) {
      // For example [1, $x] with $x absent gives [1, null] for [Int], while for [Int!] the whole
      // list fails.
      if (is_missing_variable(item, variables)) {
        // A list keeps its length: a missing variable reads as null where null is allowed.
        if (item_type.is_non_null()) return std::nullopt;
        out.emplace_back(nullptr);
        continue;
      }
      auto coerced = value_from_literal(schema, item, item_type, variables);
      if (!coerced) return std::nullopt;
      out.push_back(std::move(*coerced));
    }
    return json::value(std::move(out));
  }

  const TypeDefinition* definition = schema.find_type(type.name);
  // An unknown or non-input type gives nullopt, and a leaf's GraphQLError is swallowed into
  // nullopt as well.
  if (!definition || !definition->is_input()) return std::nullopt;
  if (definition->is_leaf()) {
    try {
      return parse_leaf_literal(*definition, literal, &variables);
    } catch (const GraphQLError&) {
      return std::nullopt;
    }
  }

  if (literal.kind != Kind::Object) return std::nullopt;
  // Any field the type does not define fails the whole object before any field is read.
  for (const ast::ObjectField& field : literal.fields) {
    if (!definition->find_input_field(field.name)) return std::nullopt;
  }
  json::object out;
  for (const InputValue& field : definition->input_fields) {
    const ast::ObjectField* given = nullptr;
    // The scan does not stop at a match, so if a literal names a field twice the last one is used.
    for (const ast::ObjectField& candidate : literal.fields) {
      if (candidate.name == field.name) given = &candidate;
    }
    // An absent field, or one given a missing variable, takes its default; unlike coerce_input_at,
    // a default that fails here fails the whole object.
    if (!given || is_missing_variable(given->value, variables)) {
      if (field.default_value) {
        auto fallback = value_from_literal(schema, *field.default_value, field.type, {});
        if (!fallback) return std::nullopt;
        out[field.name] = std::move(*fallback);
      } else if (field.type.is_non_null()) {
        return std::nullopt;
      }
      continue;
    }
    auto coerced = value_from_literal(schema, given->value, field.type, variables);
    if (!coerced) return std::nullopt;
    out[field.name] = std::move(*coerced);
  }
  return json::value(std::move(out));
}

// ---- Variables and arguments of a request ----

CoercedVariables coerce_variable_values(const Schema& schema,
                                        const ast::OperationDefinition& operation,
                                        const json::object& inputs) {
  CoercedVariables result;
  // Variable definitions are handled in order, and each error is collected at the definition's
  // location without stopping; a variable with any error is left out of the values.
  for (const ast::VariableDefinition& definition : operation.variables) {
    const std::string variable = "\"$" + definition.name + "\"";
    const std::string type_text = ast::to_string(definition.type);
    auto fail = [&](const std::string& message) {
      result.errors.emplace_back(message, std::vector{definition.location});
    };

    // The check uses the innermost named type, so a variable typed [Foo!]! is tested by whether
    // Foo is an input type.
    const TypeDefinition* named = schema.find_type(definition.type.named_type());
    if (!named || !named->is_input()) {
      fail("Variable " + variable + " expected value of type \"" + type_text +
           "\" which cannot be used as an input type.");
      continue;
    }
    const json::value* given = inputs.if_contains(definition.name);
    // An absent variable takes its default, read without variables; a nullable one with no default
    // stays out of the map rather than becoming null, so later steps can tell it was not provided.
    if (!given) {
      if (definition.default_value) {
        if (auto fallback =
                value_from_literal(schema, *definition.default_value, definition.type, {})) {
          result.values[definition.name] = std::move(*fallback);
        } else {
          fail("Variable " + variable + " has an invalid default value.");
        }
      } else if (definition.type.is_non_null()) {
        fail("Variable " + variable + " of required type \"" + type_text + "\" was not provided.");
      }
      continue;
    }
    // An explicit null at a non-null type is caught here so the message names the variable rather
    // than using coerce_input_at's wording.
    if (given->is_null() && definition.type.is_non_null()) {
      fail("Variable " + variable + " of non-null type \"" + type_text + "\" must not be null.");
      continue;
    }
    std::vector<InputProblem> problems;
    auto coerced = coerce_input_value(schema, *given, definition.type, problems);
    for (const InputProblem& problem : problems) {
      // Each problem becomes one error: a bad item at path ["tags", 1] of $input reads 'Variable
      // "$input" got invalid value 2 at "input.tags[1]"' followed by the problem's own text.
      std::string message = "Variable " + variable + " got invalid value " + inspect(problem.value);
      if (!problem.path.empty()) {
        message += " at \"" + definition.name + print_path(problem.path) + "\"";
      }
      fail(message + "; " + problem.message);
    }
    // The value is stored only if coercion succeeded, so a partly bad value is dropped whole.
    if (coerced) result.values[definition.name] = std::move(*coerced);
  }
  return result;
}

json::object coerce_argument_values(const Schema& schema,
                                    const std::vector<InputValue>& definitions,
                                    const std::vector<ast::Argument>& arguments,
                                    SourceLocation owner_location, const json::object& variables) {
  // Walks the declared arguments in order, so given arguments that are not declared are never
  // read; unlike variable coercion, the first problem throws a GraphQLError.
  json::object out;
  for (const InputValue& definition : definitions) {
    const std::string name = "\"" + definition.name + "\"";
    const std::string type_text = ast::to_string(definition.type);
    const ast::Argument* given = nullptr;
    // Without a break, the last argument with a matching name wins.
    for (const ast::Argument& argument : arguments) {
      if (argument.name == definition.name) given = &argument;
    }

    // Defaults are read without variables, and a default that fails leaves the argument out
    // without an error; a non-null argument without a default throws at the location passed in.
    auto use_default_or_require = [&](const std::string& missing_message, SourceLocation location) {
      if (definition.default_value) {
        if (auto fallback =
                value_from_literal(schema, *definition.default_value, definition.type, {})) {
          out[definition.name] = std::move(*fallback);
        }
      } else if (definition.type.is_non_null()) {
        throw GraphQLError(missing_message, {location});
      }
    };

    if (!given) {
      use_default_or_require(
          "Argument " + name + " of required type \"" + type_text + "\" was not provided.",
          owner_location);
      continue;
    }
    const ast::Value& literal = given->value;
    bool is_null = literal.kind == ast::Value::Kind::Null;
    // For a variable argument, null-ness comes from the runtime value, so $x bound to null at Int!
    // throws the null message.
    if (literal.kind == ast::Value::Kind::Variable) {
      const json::value* value = variables.if_contains(literal.text);
      if (!value) {
        // An unprovided variable leaves the argument out, so resolvers can tell it from null.
        use_default_or_require("Argument " + name + " of required type \"" + type_text +
                                   "\" was provided the variable \"$" + literal.text +
                                   "\" which was not provided a runtime value.",
                               literal.location);
        continue;
      }
      is_null = value->is_null();
    }
    // The null check runs before coercion so an explicit null at a non-null argument gets its own
    // message rather than the generic invalid-value one.
    if (is_null && definition.type.is_non_null()) {
      throw GraphQLError(
          "Argument " + name + " of non-null type \"" + type_text + "\" must not be null.",
          {literal.location});
    }
    // Any other failure is reported with the printed literal, as in 'Argument "limit" has invalid
    // value' followed by that literal.
    auto coerced = value_from_literal(schema, literal, definition.type, variables);
    if (!coerced) {
      throw GraphQLError(
          "Argument " + name + " has invalid value " + ast::print_value(literal) + ".",
          {literal.location});
    }
    out[definition.name] = std::move(*coerced);
  }
  return out;
}

}  // namespace quorvia::graphql
