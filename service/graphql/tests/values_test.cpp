/*
 * Tests for the value functions in values.h. coerce_variable_values turns a request's variables
 * JSON into coerced values for an operation's variable definitions, and reports a message per
 * problem. serialize_leaf_value turns a resolver's leaf result into its wire value, or throws
 * GraphQLError. value_from_literal evaluates an argument literal, with its variables, against an
 * input type. Variable cases wrap their definitions in a minimal query and compare both the
 * coerced object and the messages.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphql/parser.h"
#include "graphql/tests/test_schema.h"
#include "graphql/values.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;

// ---- Variables of a request ----

struct VariableCase {
  std::string name;
  // Inserted between the parentheses of `query Q(...)`, so several definitions are separated by
  // commas.
  std::string definitions;  // e.g. "$id: ID!"
  std::string inputs;       // JSON object
  // When this is empty, the values are not checked and only the errors are compared.
  std::string expected;     // JSON object of coerced values; empty when errors are expected
  std::vector<std::string> errors = {};
};

void PrintTo(const VariableCase& c, std::ostream* out) { *out << c.definitions; }

class VariableCoercion : public ::testing::TestWithParam<VariableCase> {};

// Errors are compared in every case, so a case with expected values must also produce no errors.
// The values are wrapped in json::value and compared with ==, which for boost::json objects
// ignores key order.
TEST_P(VariableCoercion, CoercesOrExplains) {
  const VariableCase& c = GetParam();
  const ast::Document document = parse("query Q(" + c.definitions + ") { __typename }");
  const CoercedVariables result = coerce_variable_values(
      testing::shared_test_schema(), document.operations.at(0), testing::parse_object(c.inputs));
  std::vector<std::string> errors;
  for (const GraphQLError& error : result.errors) errors.push_back(error.message());
  EXPECT_EQ(errors, c.errors);
  if (!c.expected.empty()) {
    EXPECT_EQ(json::value(result.values), json::parse(c.expected));
  }
}

std::string case_name(const ::testing::TestParamInfo<VariableCase>& info) {
  return info.param.name;
}

// Absent and null are kept apart. An absent variable with no default stays absent, while an
// explicit null is kept even when there is a default. A default fills only an absent variable.
// Keys that no variable declares are dropped. A required variable with a default may be absent.
// Inside input objects, an explicit null field is kept and a missing field with a default is
// filled, as days: 0 is here.
INSTANTIATE_TEST_SUITE_P(
    NullAndAbsent, VariableCoercion,
    ::testing::Values(
        VariableCase{"AbsentStaysAbsent", "$id: ID", "{}", "{}"},
        VariableCase{"NullStaysNull", "$id: ID", R"({"id": null})", R"({"id": null})"},
        VariableCase{"DefaultFillsAbsent", "$n: Int = 3", "{}", R"({"n": 3})"},
        VariableCase{"NullOverridesDefault", "$n: Int = 3", R"({"n": null})", R"({"n": null})"},
        VariableCase{"UndeclaredInputsIgnored", "$n: Int", R"({"other": "x", "n": 1})",
                     R"({"n": 1})"},
        VariableCase{"RequiredMissing",
                     "$id: ID!",
                     "{}",
                     "",
                     {R"(Variable "$id" of required type "ID!" was not provided.)"}},
        VariableCase{"RequiredNull",
                     "$id: ID!",
                     R"({"id": null})",
                     "",
                     {R"(Variable "$id" of non-null type "ID!" must not be null.)"}},
        VariableCase{"RequiredWithDefault", "$id: ID! = \"x\"", "{}", R"({"id": "x"})"},
        VariableCase{"InputFieldNullKeptDefaultFilled", "$in: TaskInput",
                     R"({"in": {"name": "x", "length": {"hours": null}}})",
                     R"({"in": {"name": "x", "length": {"hours": null, "days": 0}}})"}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Scalars, VariableCoercion,
    ::testing::Values(
        VariableCase{"IdFromInteger", "$id: ID", R"({"id": 7})", R"({"id": "7"})"},
        VariableCase{"IdFromBoolean",
                     "$id: ID",
                     R"({"id": true})",
                     "",
                     {R"(Variable "$id" got invalid value true; ID cannot represent value: true)"}},
        VariableCase{"IntFromWholeFloat", "$n: Int", R"({"n": 4.0})", R"({"n": 4})"},
        VariableCase{
            "IntFraction",
            "$n: Int",
            R"({"n": 1.5})",
            "",
            {R"(Variable "$n" got invalid value 1.5; Int cannot represent non-integer value: 1.5)"}},
        VariableCase{
            "IntAbove32Bits",
            "$n: Int",
            R"({"n": 2147483648})",
            "",
            {R"(Variable "$n" got invalid value 2147483648; Int cannot represent non 32-bit signed integer value: 2147483648)"}},
        VariableCase{
            "IntHugeWholeNumber",
            "$n: Int",
            R"({"n": 1e20})",
            "",
            {R"(Variable "$n" got invalid value 1e+20; Int cannot represent non 32-bit signed integer value: 1e+20)"}},
        VariableCase{"IntLowest", "$n: Int", R"({"n": -2147483648})", R"({"n": -2147483648})"},
        VariableCase{
            "IntFromString",
            "$n: Int",
            R"({"n": "5"})",
            "",
            {R"(Variable "$n" got invalid value "5"; Int cannot represent non-integer value: "5")"}},
        VariableCase{"FloatFromInt", "$f: Float", R"({"f": 2})", R"({"f": 2.0})"},
        VariableCase{
            "FloatFromString",
            "$f: Float",
            R"({"f": "2"})",
            "",
            {R"(Variable "$f" got invalid value "2"; Float cannot represent non numeric value: "2")"}},
        VariableCase{
            "StringFromNumber",
            "$s: String",
            R"({"s": 1})",
            "",
            {R"(Variable "$s" got invalid value 1; String cannot represent a non string value: 1)"}},
        VariableCase{
            "BooleanFromString",
            "$b: Boolean",
            R"({"b": "true"})",
            "",
            {R"(Variable "$b" got invalid value "true"; Boolean cannot represent a non boolean value: "true")"}},
        VariableCase{"EnumValue", "$p: Priority", R"({"p": "LOW"})", R"({"p": "LOW"})"},
        VariableCase{
            "EnumTypo",
            "$p: Priority",
            R"({"p": "HIHG"})",
            "",
            {R"(Variable "$p" got invalid value "HIHG"; Value "HIHG" does not exist in "Priority" enum. Did you mean the enum value "HIGH"?)"}},
        VariableCase{
            "EnumNotString",
            "$p: Priority",
            R"({"p": 1})",
            "",
            {R"(Variable "$p" got invalid value 1; Enum "Priority" cannot represent non-string value: 1.)"}},
        VariableCase{
            "CustomScalarHook",
            "$w: DateTime",
            R"({"w": "yesterday"})",
            "",
            {R"(Variable "$w" got invalid value "yesterday"; DateTime must be an ISO 8601 date-time.)"}},
        VariableCase{"CustomScalarPassThrough", "$d: JSON", R"({"d": {"a": [1, null]}})",
                     R"({"d": {"a": [1, null]}})"}),
    case_name);

// A single non-list value is wrapped into a one-item list and then coerced, so 5 becomes ["5"]. In
// [[1], 2, null], the 2 is wrapped as [2] and the null is kept because the outer list's items are
// nullable. Deep errors give a path from the variable name through indexes and fields. Every
// variable is checked, in definition order, even after one of them fails.
INSTANTIATE_TEST_SUITE_P(
    ListsAndObjects, VariableCoercion,
    ::testing::Values(
        VariableCase{"SingleValueWrapped", "$ids: [ID!]", R"({"ids": 5})", R"({"ids": ["5"]})"},
        VariableCase{
            "NullItemInNonNullList",
            "$ids: [ID!]",
            R"({"ids": ["a", null]})",
            "",
            {R"(Variable "$ids" got invalid value null at "ids[1]"; Expected non-nullable type "ID!" not to be null.)"}},
        VariableCase{"NestedLists", "$m: [[Int]]", R"({"m": [[1], 2, null]})",
                     R"({"m": [[1], [2], null]})"},
        VariableCase{
            "UnknownInputField",
            "$in: TaskInput",
            R"({"in": {"name": "x", "nmae": 1}})",
            "",
            {R"(Variable "$in" got invalid value {"name":"x","nmae":1}; Field "nmae" is not defined by type "TaskInput". Did you mean "name"?)"}},
        VariableCase{
            "MissingRequiredInputField",
            "$in: TaskInput",
            R"({"in": {"priority": "LOW"}})",
            "",
            {R"(Variable "$in" got invalid value {"priority":"LOW"}; Field "name" of required type "String!" was not provided.)"}},
        VariableCase{
            "DeepProblemHasPath",
            "$in: [TaskInput]",
            R"({"in": [{"name": "x", "length": {"minutes": 1.5}}]})",
            "",
            {R"(Variable "$in" got invalid value 1.5 at "in[0].length.minutes"; Int cannot represent non-integer value: 1.5)"}},
        VariableCase{
            "NotAnObject",
            "$in: TaskInput",
            R"({"in": "x"})",
            "",
            {R"(Variable "$in" got invalid value "x"; Expected type "TaskInput" to be an object.)"}},
        VariableCase{
            "EveryProblemReported",
            "$a: Int, $b: ID!",
            R"({"a": "x"})",
            "",
            {R"(Variable "$a" got invalid value "x"; Int cannot represent non-integer value: "x")",
             R"(Variable "$b" of required type "ID!" was not provided.)"}},
        VariableCase{
            "OutputTypeVariable",
            "$u: User",
            R"({"u": {}})",
            "",
            {R"(Variable "$u" expected value of type "User" which cannot be used as an input type.)"}}),
    case_name);

// ---- Leaf values a resolver returns ----

struct SerializeCase {
  std::string type;
  std::string input;     // JSON
  // When fails is set, this holds the exact GraphQLError message the call must throw.
  std::string expected;  // JSON, or the error message when `fails`
  bool fails = false;
};

void PrintTo(const SerializeCase& c, std::ostream* out) { *out << c.type << " " << c.input; }

class LeafSerialization : public ::testing::TestWithParam<SerializeCase> {};

// find_type's result is dereferenced directly, so every type name in the cases must exist in the
// test schema; built-in scalars are included.
TEST_P(LeafSerialization, ProducesWireValue) {
  const SerializeCase& c = GetParam();
  const TypeDefinition& type = *testing::shared_test_schema().find_type(c.type);
  if (c.fails) {
    try {
      serialize_leaf_value(type, json::parse(c.input));
      // Reached only when serialization returned instead of throwing. An exception other than
      // GraphQLError escapes the try block and fails the test on its own.
      FAIL() << c.type << " accepted " << c.input;
    } catch (const GraphQLError& error) {
      EXPECT_EQ(error.message(), c.expected);
    }
  } else {
    const json::value out = serialize_leaf_value(type, json::parse(c.input));
    // The comparison is on serialized text, so number formatting counts. For example, a Float of
    // 0.25 comes out as "2.5E-1", while a Float given the integer 2 stays "2".
    EXPECT_EQ(json::serialize(out), c.expected) << c.type << " " << c.input;
  }
}

// Output serialization is more lenient than variable coercion. Int takes true as 1, "12" as 12 and
// 5.0 as 5. String takes booleans and numbers, Boolean takes 0, and ID takes 42 as "42". Enum
// output must still name a declared value, and the JSON scalar passes values through unchanged.
INSTANTIATE_TEST_SUITE_P(
    BuiltinsAndEnums, LeafSerialization,
    ::testing::Values(
        SerializeCase{"Int", "5", "5"}, SerializeCase{"Int", "5.0", "5"},
        SerializeCase{"Int", "true", "1"}, SerializeCase{"Int", "\"12\"", "12"},
        SerializeCase{"Int", "1.5", "Int cannot represent non-integer value: 1.5", true},
        SerializeCase{"Int", "3000000000",
                      "Int cannot represent non 32-bit signed integer value: 3000000000", true},
        SerializeCase{"Int", "\"abc\"", "Int cannot represent non-integer value: \"abc\"", true},
        SerializeCase{"Float", "2", "2"}, SerializeCase{"Float", "0.25", "2.5E-1"},
        SerializeCase{"Float", "\"x\"", "Float cannot represent non numeric value: \"x\"", true},
        SerializeCase{"String", "\"a\"", "\"a\""}, SerializeCase{"String", "true", "\"true\""},
        SerializeCase{"String", "12", "\"12\""}, SerializeCase{"String", "1.5", "\"1.5\""},
        SerializeCase{"String", "[1]", "String cannot represent value: [1]", true},
        SerializeCase{"Boolean", "false", "false"}, SerializeCase{"Boolean", "0", "false"},
        SerializeCase{"Boolean", "\"x\"", "Boolean cannot represent a non boolean value: \"x\"",
                      true},
        SerializeCase{"ID", "\"a1\"", "\"a1\""}, SerializeCase{"ID", "42", "\"42\""},
        SerializeCase{"ID", "true", "ID cannot represent value: true", true},
        SerializeCase{"Priority", "\"HIGH\"", "\"HIGH\""},
        SerializeCase{"Priority", "\"URGENT\"",
                      "Enum \"Priority\" cannot represent value: \"URGENT\"", true},
        SerializeCase{"JSON", "{\"any\":[1]}", "{\"any\":[1]}"}));

// ---- Literals in the document ----

TEST(ValueFromLiteral, KeepsNullApartFromMissingVariables) {
  // The document is parsed but never validated, so the unknown field f only carries literals to
  // test. Only $one is given a value, and $missing is absent.
  const ast::Document document = parse(
      R"({ f(a: [$one, $missing], b: {name: "x", priority: $missing, length: {hours: null}}) })");
  // std::get throws if the first selection is not a plain field.
  const auto& field = std::get<ast::Field>(document.operations[0].selection_set[0].node);
  const json::object variables = testing::parse_object(R"({"one": "1"})");

  const auto list =
      value_from_literal(testing::shared_test_schema(), field.arguments[0].value,
                         parse("query($x: [ID]) { a }").operations[0].variables[0].type, variables);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(*list, json::parse(R"(["1", null])"));

  const auto object = value_from_literal(testing::shared_test_schema(), field.arguments[1].value,
                                         ast::TypeRef::named("TaskInput"), variables);
  ASSERT_TRUE(object.has_value());
  EXPECT_EQ(*object, json::parse(R"({"name": "x", "length": {"hours": null, "days": 0}})"));

  // The same literal against [ID!] yields no value at all: a missing variable cannot fill a
  // non-null item, so the result is empty instead of holding a null.
  const auto non_null_list = value_from_literal(
      testing::shared_test_schema(), field.arguments[0].value,
      parse("query($x: [ID!]) { a }").operations[0].variables[0].type, variables);
  EXPECT_FALSE(non_null_list.has_value());
}

}  // namespace
}  // namespace quorvia::graphql
