/*
 * Tests Schema as built from SDL: root lookup, built-in scalars, possible types and overlap,
 * argument defaults and directives on the shared test SDL, and conventional root names when there
 * is no schema block. A parametrized table pins the exact SchemaError text for invalid
 * definitions. Wiring calls such as set_resolver are checked to throw SchemaError, with
 * suggestions, when a type or field name is unknown or of the wrong kind.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphql/schema.h"
#include "graphql/tests/test_schema.h"

namespace quorvia::graphql {
namespace {

TEST(Schema, BuildsTypesRootsAndPossibleTypes) {
  const Schema schema = Schema::from_sdl(testing::kTestSdl);

  EXPECT_EQ(schema.root_type(OperationType::Query)->name, "Query");
  EXPECT_EQ(schema.root_type(OperationType::Mutation)->name, "Mutation");
  EXPECT_EQ(schema.root_type(OperationType::Subscription)->name, "Subscription");

  for (const char* builtin : {"ID", "String", "Int", "Float", "Boolean"}) {
    ASSERT_NE(schema.find_type(builtin), nullptr) << builtin;
    EXPECT_TRUE(schema.find_type(builtin)->is_builtin_scalar());
  }
  EXPECT_EQ(schema.find_type("DateTime")->kind, TypeKind::Scalar);
  EXPECT_FALSE(schema.find_type("DateTime")->is_builtin_scalar());

  const TypeDefinition& node = *schema.find_type("Node");
  const TypeDefinition& search = *schema.find_type("SearchResult");
  // Each possible_types list is compared as an exact vector, so its order is fixed; the interface
  // and the union list the same two objects in opposite orders. is_possible_type is false when its
  // first argument is the object User rather than an abstract type.
  EXPECT_EQ(node.possible_types, (std::vector<std::string>{"Task", "User"}));
  EXPECT_EQ(search.possible_types, (std::vector<std::string>{"User", "Task"}));
  EXPECT_TRUE(schema.is_possible_type(node, *schema.find_type("User")));
  EXPECT_FALSE(schema.is_possible_type(*schema.find_type("User"), *schema.find_type("Task")));
  EXPECT_TRUE(schema.types_overlap(node, search));

  // Descriptions are dropped; defaults and extensions are kept.
  const FieldDefinition* tags = schema.find_type("Task")->find_field("tags");
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(ast::print_value(*tags->find_argument("first")->default_value), "2");
  EXPECT_NE(schema.find_type("Query")->find_field("version"), nullptr);
  EXPECT_EQ(schema.find_type("LengthInput")->input_fields.size(), 4u);
  EXPECT_NE(schema.find_directive("cached"), nullptr);
  EXPECT_NE(schema.find_directive("skip"), nullptr);
}

TEST(Schema, UsesConventionalRootNamesWithoutSchemaBlock) {
  const Schema schema = Schema::from_sdl("type Query { a: Int } type Mutation { b: Int }");
  // Without a schema block, types named Query and Mutation become the roots by name. With no
  // Subscription type, that root is null instead of an error.
  EXPECT_EQ(schema.root_type(OperationType::Mutation)->name, "Mutation");
  EXPECT_EQ(schema.root_type(OperationType::Subscription), nullptr);
}

struct BadSchemaCase {
  std::string sdl;
  std::string message;
};

void PrintTo(const BadSchemaCase& c, std::ostream* out) { *out << c.sdl; }

class InvalidSchemas : public ::testing::TestWithParam<BadSchemaCase> {};

// Only a SchemaError counts, and what() must match exactly, including any suggestion.
TEST_P(InvalidSchemas, AreRejectedWithReason) {
  try {
    Schema::from_sdl(GetParam().sdl);
    FAIL() << "accepted: " << GetParam().sdl;
  } catch (const SchemaError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Each message names where the problem sits: Query.a(x:) for an argument, I.p for an input field.
// Unknown names get a "Did you mean" suggestion, so Usr gets User. Default values are checked
// against their type, including an enum default on an input field. Type names beginning with __
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Definitions, InvalidSchemas,
    ::testing::Values(
        BadSchemaCase{"type Mutation { a: Int }", "The schema must define a Query type."},
        BadSchemaCase{"type Query { a: Int } type Query { b: Int }",
                      "Type \"Query\" is defined more than once."},
        BadSchemaCase{"type Query { user: Usr } type User { id: ID }",
                      "Unknown type \"Usr\" referenced by \"Query.user\". Did you mean \"User\"?"},
        BadSchemaCase{"type Query { a(x: Query): Int }",
                      "The type of \"Query.a(x:)\" must be an input type, but \"Query\" is not."},
        BadSchemaCase{"input I { a: Int } type Query { a: I }",
                      "The type of \"Query.a\" must be an output type, but \"I\" is not."},
        BadSchemaCase{"type Query { a: Int a: String }",
                      "Field \"Query.a\" can only be defined once."},
        BadSchemaCase{"interface Node { id: ID! } type Query implements Node { a: Int }",
                      "Interface field \"Node.id\" expected but \"Query\" does not provide it."},
        BadSchemaCase{"type Query { a: U } union U = Query | Int",
                      "Union \"U\" can only include object types, and \"Int\" is not one."},
        BadSchemaCase{"type Query { a: Int } extend type User { b: Int }",
                      "Cannot extend type \"User\" because it is not defined."},
        BadSchemaCase{"type Query { a: Int } enum E { A } extend input E { b: Int }",
                      "Cannot extend enum type \"E\" as input object."},
        BadSchemaCase{"schema { query: Q } type Query { a: Int }",
                      "The query root type \"Q\" must be a defined object type."},
        BadSchemaCase{"type Query { a(first: Int = \"x\"): Int }",
                      "The default value of \"Query.a(first:)\" does not fit its type \"Int\"."},
        BadSchemaCase{"type Query { a(i: I): Int } input I { p: E = HIGH } enum E { LOW }",
                      "The default value of \"I.p\" does not fit its type \"E\"."},
        BadSchemaCase{"type Query { a: E } enum E { A B A }",
                      "Enum value \"E.A\" can only be defined once."},
        BadSchemaCase{"type Query { a: __Type } type __Type { b: Int }",
                      "Type \"__Type\" must not begin with \"__\", which is reserved by GraphQL "
                      "introspection."}));

TEST(Schema, WiringRejectsUnknownNames) {
  Schema schema = Schema::from_sdl(testing::kTestSdl);
  // Each call is wrapped in a lambda so the loop can run it inside try and check the message. The
  // misspelled field gets three suggestions joined with commas and "or".
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { schema.set_resolver("Query", "getTsk", SimpleFieldResolver{}); },
       "Cannot set a resolver on unknown field \"Query.getTsk\". Did you mean \"getTask\", "
       "\"getTasks\", or \"getUser\"?"},
      {[&] { schema.set_resolver("Qeury", "getTask", SimpleFieldResolver{}); },
       "Unknown type \"Qeury\". Did you mean \"Query\"?"},
      {[&] { schema.set_type_resolver("User", TypeResolver{}); },
       "Type \"User\" is not an interface or union."},
      {[&] { schema.set_scalar_coercion("String", ScalarCoercion{}); },
       "Type \"String\" is not a custom scalar."},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      // ADD_FAILURE keeps the loop running so every case is reported.
      ADD_FAILURE() << "accepted; expected " << message;
    } catch (const SchemaError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace quorvia::graphql
