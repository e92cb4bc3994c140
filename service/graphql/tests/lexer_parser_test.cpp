/*
 * Tests the GraphQL lexer and the two parsers against fixed sources. The lexer cases pull tokens
 * through next() until EndOfFile and compare their describe() strings and source locations.
 * Literal cases go through parse_literal, which wraps each value as the single argument of a
 * field, so they also exercise the executable-document parser. Parametrized tables pair each
 * malformed source with the exact message and single location its GraphQLError must carry. Further
 * tests cover the nesting and token limits in ParseOptions and the separate type-system parser.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphql/lexer.h"
#include "graphql/parser.h"

namespace quorvia::graphql {
namespace {

// The value written as the argument of `{ f(a: <literal>) }`.
ast::Value parse_literal(const std::string& literal) {
  // Relies on the parser putting the lone field first in the first operation; if the document
  // shape differs, the chain of at() calls throws instead of reading past the end.
  const ast::Document document = parse("{ f(a: " + literal + ") }");
  const auto& field = std::get<ast::Field>(document.operations.at(0).selection_set.at(0).node);
  return field.arguments.at(0).value;
}

TEST(Lexer, ReadsEveryKindOfToken) {
  // Covers every punctuator, both number forms, both string forms and names. The three bytes
  // before "query" produce no token, the comma and the trailing # comment are skipped, and -12 is
  // one Int token rather than a minus followed by a number.
  Lexer lexer(
      "\xEF\xBB\xBF query($id: ID!) @x { ...F, a | & = [ ] -12 3.5e2 \"s\" \"\"\"b\"\"\" } # c");
  std::vector<std::string> seen;
  // EndOfFile is not pushed into seen, so the expected list ends at the closing brace.
  for (Token token = lexer.next(); token.kind != TokenKind::EndOfFile; token = lexer.next()) {
    seen.push_back(describe(token));
  }
  const std::vector<std::string> expected = {"Name \"query\"",
                                             "\"(\"",
                                             "\"$\"",
                                             "Name \"id\"",
                                             "\":\"",
                                             "Name \"ID\"",
                                             "\"!\"",
                                             "\")\"",
                                             "\"@\"",
                                             "Name \"x\"",
                                             "\"{\"",
                                             "\"...\"",
                                             "Name \"F\"",
                                             "Name \"a\"",
                                             "\"|\"",
                                             "\"&\"",
                                             "\"=\"",
                                             "\"[\"",
                                             "\"]\"",
                                             "Int \"-12\"",
                                             "Float \"3.5e2\"",
                                             "String \"s\"",
                                             "BlockString \"b\"",
                                             "\"}\""};
  EXPECT_EQ(seen, expected);
}

TEST(Lexer, LocationsCountLinesAndCodePoints) {
  Lexer lexer("a\r\n  b\n\"\xC3\xA9\xC3\xA9\" c\r d");
  const std::vector<SourceLocation> expected = {{1, 1}, {2, 3}, {3, 1}, {3, 6}, {4, 2}};
  for (const SourceLocation& location : expected) EXPECT_EQ(lexer.next().location, location);
}

struct LiteralCase {
  std::string literal;
  ast::Value::Kind kind;
  std::string text;  // decoded contents for strings, source text otherwise
};

// Names each parameter by its literal source, so gtest output shows which case failed instead of
// raw struct bytes.
void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.literal; }

class LiteralParsing : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralParsing, DecodesValue) {
  const ast::Value value = parse_literal(GetParam().literal);
  EXPECT_EQ(value.kind, GetParam().kind);
  // Lists, objects, booleans and null are compared by their printed form. The other kinds compare
  // value.text, which the table shows holds the decoded contents for strings and the bare name for
  // a variable: "id" for $id.
  if (value.kind == ast::Value::Kind::List || value.kind == ast::Value::Kind::Object ||
      value.kind == ast::Value::Kind::Boolean || value.kind == ast::Value::Kind::Null) {
    EXPECT_EQ(ast::print_value(value), GetParam().text);
  } else {
    EXPECT_EQ(value.text, GetParam().text);
  }
}

using Kind = ast::Value::Kind;
INSTANTIATE_TEST_SUITE_P(
    AllKinds, LiteralParsing,
    ::testing::Values(
        LiteralCase{"0", Kind::Int, "0"}, LiteralCase{"-42", Kind::Int, "-42"},
        LiteralCase{"1.5", Kind::Float, "1.5"}, LiteralCase{"-1e-3", Kind::Float, "-1e-3"},
        LiteralCase{"6.02E23", Kind::Float, "6.02E23"},
        LiteralCase{R"("plain")", Kind::String, "plain"},
        LiteralCase{R"("q\"b\\s\/n\nt\tu\u00e9")", Kind::String, "q\"b\\s/n\nt\tu\xC3\xA9"},
        LiteralCase{R"("\uD83D\uDE00 \u{1F600}")", Kind::String,
                    "\xF0\x9F\x98\x80 \xF0\x9F\x98\x80"},
        LiteralCase{"\"caf\xC3\xA9\"", Kind::String, "caf\xC3\xA9"},
        LiteralCase{"\"\"\"\n    first\n      indented\n\n    last\n  \"\"\"", Kind::String,
                    "first\n  indented\n\nlast"},
        LiteralCase{R"("""keeps \n and \""" inside""")", Kind::String,
                    "keeps \\n and \"\"\" inside"},
        LiteralCase{"true", Kind::Boolean, "true"}, LiteralCase{"false", Kind::Boolean, "false"},
        LiteralCase{"null", Kind::Null, "null"}, LiteralCase{"HIGH", Kind::Enum, "HIGH"},
        LiteralCase{"$id", Kind::Variable, "id"},
        LiteralCase{"[1, [\"a\"], []]", Kind::List, "[1, [\"a\"], []]"},
        LiteralCase{"{a: 1, b: {c: $v}, d: []}", Kind::Object, "{a: 1, b: {c: $v}, d: []}"}));

TEST(Parser, ReadsOperationsWithVariablesAndDirectives) {
  const ast::Document document = parse(R"(
    query GetTasks($project: ID!, $first: Int = 20, $tags: [String!]! = ["a"]) @live {
      tasks: getTasks(project: $project, first: $first) @include(if: true) {
        id
        ...TaskData
        ... on Task @skip(if: false) { name }
        ... { done }
      }
    }
    mutation { setTask(input: {name: "x"}) { id } }
    subscription SubTask { subTask(team: "t") { id } }
    { anonymous }
    fragment TaskData on Task { priority }
  )");
  // The four operations, including the shorthand { anonymous }, and the fragment are kept in
  // separate lists, each in source order.
  ASSERT_EQ(document.operations.size(), 4u);
  ASSERT_EQ(document.fragments.size(), 1u);

  const ast::OperationDefinition& query = document.operations[0];
  EXPECT_EQ(query.type, OperationType::Query);
  EXPECT_EQ(query.name, "GetTasks");
  EXPECT_EQ(query.location, (SourceLocation{2, 5}));
  ASSERT_EQ(query.variables.size(), 3u);
  EXPECT_EQ(ast::to_string(query.variables[0].type), "ID!");
  EXPECT_FALSE(query.variables[0].default_value.has_value());
  EXPECT_EQ(ast::print_value(*query.variables[1].default_value), "20");
  EXPECT_EQ(ast::to_string(query.variables[2].type), "[String!]!");
  EXPECT_EQ(query.directives.at(0).name, "live");

  const auto& field = std::get<ast::Field>(query.selection_set.at(0).node);
  EXPECT_EQ(field.alias, "tasks");
  EXPECT_EQ(field.name, "getTasks");
  EXPECT_EQ(field.response_key(), "tasks");
  EXPECT_EQ(field.arguments.size(), 2u);
  EXPECT_EQ(field.directives.at(0).name, "include");
  ASSERT_EQ(field.selection_set.size(), 4u);
  EXPECT_EQ(std::get<ast::FragmentSpread>(field.selection_set[1].node).name, "TaskData");
  const auto& typed = std::get<ast::InlineFragment>(field.selection_set[2].node);
  EXPECT_EQ(typed.type_condition, "Task");
  EXPECT_EQ(typed.directives.at(0).name, "skip");
  // An inline fragment with no type condition stores an empty string.
  EXPECT_EQ(std::get<ast::InlineFragment>(field.selection_set[3].node).type_condition, "");

  EXPECT_EQ(document.operations[1].type, OperationType::Mutation);
  EXPECT_EQ(document.operations[1].name, "");
  EXPECT_EQ(document.operations[2].type, OperationType::Subscription);
  EXPECT_EQ(document.operations[3].type, OperationType::Query);
  EXPECT_EQ(document.fragments[0].type_condition, "Task");
  EXPECT_NE(document.find_fragment("TaskData"), nullptr);
}

struct SyntaxErrorCase {
  std::string source;
  std::string message;
  SourceLocation location;
};

void PrintTo(const SyntaxErrorCase& c, std::ostream* out) { *out << c.source; }

class SyntaxErrors : public ::testing::TestWithParam<SyntaxErrorCase> {};

// A parse that returns normally counts as a failure, and every error case must report exactly one
// location.
TEST_P(SyntaxErrors, ReportMessageAndLocation) {
  try {
    parse(GetParam().source);
    FAIL() << "parsed without error: " << GetParam().source;
  } catch (const GraphQLError& error) {
    EXPECT_EQ(error.message(), GetParam().message);
    ASSERT_EQ(error.locations().size(), 1u);
    EXPECT_EQ(error.locations()[0], GetParam().location);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SyntaxErrors,
    ::testing::Values(
        SyntaxErrorCase{"", "Syntax Error: Unexpected <EOF>.", {1, 1}},
        SyntaxErrorCase{"{}", "Syntax Error: Expected Name, found \"}\".", {1, 2}},
        SyntaxErrorCase{"query {", "Syntax Error: Expected Name, found <EOF>.", {1, 8}},
        SyntaxErrorCase{"{ user(id: ) { id } }", "Syntax Error: Unexpected \")\".", {1, 12}},
        SyntaxErrorCase{"{ user() { id } }", "Syntax Error: Expected Name, found \")\".", {1, 8}},
        SyntaxErrorCase{"{ a }}", "Syntax Error: Unexpected \"}\".", {1, 6}},
        SyntaxErrorCase{"query Q {\n  user {\n    name\n  }\n",
                        "Syntax Error: Expected Name, found <EOF>.",
                        {5, 1}},
        SyntaxErrorCase{"{ alias: }", "Syntax Error: Expected Name, found \"}\".", {1, 10}},
        SyntaxErrorCase{"type User { id: ID }", "Syntax Error: Unexpected Name \"type\".", {1, 1}},
        SyntaxErrorCase{
            "fragment on on User { id }", "Syntax Error: Unexpected Name \"on\".", {1, 10}},
        SyntaxErrorCase{"fragment F User { id }",
                        "Syntax Error: Expected \"on\", found Name \"User\".",
                        {1, 12}},
        SyntaxErrorCase{"query ($a: Int = $b) { a }",
                        "Syntax Error: Unexpected variable \"$b\" in constant value.",
                        {1, 18}},
        SyntaxErrorCase{
            "query ($a Int) { a }", "Syntax Error: Expected \":\", found Name \"Int\".", {1, 11}},
        SyntaxErrorCase{"{ a(x: 01) }",
                        "Syntax Error: Invalid number, unexpected digit after 0: \"1\".",
                        {1, 9}},
        SyntaxErrorCase{"{ a(x: 1.) }",
                        "Syntax Error: Invalid number, expected digit but got: \")\".",
                        {1, 10}},
        SyntaxErrorCase{"{ a(x: 12abc) }",
                        "Syntax Error: Invalid number, expected digit but got: \"a\".",
                        {1, 10}},
        SyntaxErrorCase{
            "{ a(x: -) }", "Syntax Error: Invalid number, expected digit but got: \")\".", {1, 9}},
        SyntaxErrorCase{"{ a(x: \"abc) }", "Syntax Error: Unterminated string.", {1, 15}},
        SyntaxErrorCase{"{ a(x: \"ab\nc\") }", "Syntax Error: Unterminated string.", {1, 11}},
        SyntaxErrorCase{
            "{ a(x: \"\"\"never closed) }", "Syntax Error: Unterminated string.", {1, 26}},
        SyntaxErrorCase{"{ a(x: \"\\q\") }",
                        "Syntax Error: Invalid character escape sequence: \"\\q\".",
                        {1, 9}},
        SyntaxErrorCase{"{ a(x: \"\\u12G4\") }",
                        "Syntax Error: Invalid Unicode escape sequence: \"\\u12G4\".",
                        {1, 9}},
        SyntaxErrorCase{"{ a(x: \"\\uD800\") }",
                        "Syntax Error: Invalid Unicode escape sequence: \"\\uD800\".",
                        {1, 9}},
        SyntaxErrorCase{
            "{ a(x: 'b') }",
            "Syntax Error: Unexpected single quote character ('), did you mean to use a "
            "double quote (\")?",
            {1, 8}},
        SyntaxErrorCase{"{ a ? }", "Syntax Error: Unexpected character: \"?\".", {1, 5}},
        SyntaxErrorCase{"{ a .. }", "Syntax Error: Unexpected character: \".\".", {1, 5}},
        SyntaxErrorCase{"{ a \x07 }", "Syntax Error: Unexpected character: U+0007.", {1, 5}},
        SyntaxErrorCase{"{ \xC3\xA9 }", "Syntax Error: Unexpected character: U+00E9.", {1, 3}},
        SyntaxErrorCase{"{ \xFF }", "Syntax Error: Invalid character: byte 0xFF.", {1, 3}},
        SyntaxErrorCase{"{ a(x: \"\xC3\") }",
                        "Syntax Error: Invalid character within String: byte 0xC3.",
                        {1, 9}}));

TEST(Parser, LimitsNestingAndTokenCount) {
  std::string deep;
  // Two hundred nested selection sets are rejected under the default options but parse once
  // max_nesting is raised to 250.
  for (int i = 0; i < 200; ++i) deep += "{ a ";
  for (int i = 0; i < 200; ++i) deep += "} ";
  try {
    parse(deep);
    FAIL() << "deep document parsed";
  } catch (const GraphQLError& error) {
    EXPECT_EQ(error.message(), "Syntax Error: Document is nested too deeply.");
  }
  ParseOptions roomy;
  roomy.max_nesting = 250;
  EXPECT_NO_THROW(parse(deep, roomy));

  ParseOptions few_tokens;
  // With max_tokens at 5, "{ a b c }" is exactly five tokens and passes, while adding d makes six
  // and is rejected. So the limit is inclusive and end of file does not count against it.
  few_tokens.max_tokens = 5;
  EXPECT_NO_THROW(parse("{ a b c }", few_tokens));
  try {
    parse("{ a b c d }", few_tokens);
    FAIL() << "token limit not enforced";
  } catch (const GraphQLError& error) {
    EXPECT_EQ(error.message(),
              "Syntax Error: Document contains more than 5 tokens. Parsing aborted.");
  }
}

TEST(TypeSystemParser, ReadsEveryDefinitionKind) {
  const ast::TypeSystemDocument document = parse_type_system(R"(
    "Described schema" schema @d { query: Q mutation: M }
    extend schema { subscription: S }
    """Block description"""
    scalar DateTime @format(pattern: "iso")
    type Q implements & A & B @d {
      "field doc" f("arg doc" a: Int = 1 @deprecated, b: [ID!]!): String @deprecated(reason: "no")
    }
    interface A implements B { f: String }
    union U @d = | Q | M
    enum E { "doc" ONE @deprecated TWO }
    input I { x: Int = 3, y: [String] }
    directive @d(level: Int) repeatable on FIELD | OBJECT
    extend type Q { g: Int }
  )");
  ASSERT_EQ(document.schema_definitions.size(), 2u);
  EXPECT_TRUE(document.schema_definitions[1].is_extension);
  EXPECT_EQ(document.schema_definitions[0].root_types[1].type_name, "M");
  ASSERT_EQ(document.types.size(), 7u);
  const ast::TypeDefinition& q = document.types[1];
  EXPECT_EQ(q.kind, TypeKind::Object);
  EXPECT_EQ(q.interfaces, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(q.fields.size(), 1u);
  ASSERT_EQ(q.fields[0].arguments.size(), 2u);
  EXPECT_EQ(ast::print_value(*q.fields[0].arguments[0].default_value), "1");
  EXPECT_EQ(ast::to_string(q.fields[0].arguments[1].type), "[ID!]!");
  EXPECT_EQ(document.types[2].interfaces, (std::vector<std::string>{"B"}));
  EXPECT_EQ(document.types[3].members, (std::vector<std::string>{"Q", "M"}));
  ASSERT_EQ(document.types[4].enum_values.size(), 2u);
  EXPECT_EQ(document.types[4].enum_values[0].name, "ONE");
  EXPECT_EQ(document.types[4].enum_values[1].name, "TWO");
  EXPECT_EQ(document.types[5].input_fields.size(), 2u);
  EXPECT_TRUE(document.types[6].is_extension);
  ASSERT_EQ(document.directives.size(), 1u);
  EXPECT_EQ(document.directives[0].locations, (std::vector<std::string>{"FIELD", "OBJECT"}));
}

TEST(TypeSystemParser, RejectsMalformedDefinitions) {
  // Each case breaks one rule of the type-system grammar. The "query" case shows that executable
  // definitions are refused here, just as parse refuses "type".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"enum E { true }",
       "Syntax Error: Name \"true\" is reserved and cannot be used for an enum value."},
      {"type T { f(a: Int = $v): Int }",
       "Syntax Error: Unexpected variable \"$v\" in constant value."},
      {"directive @d on NOWHERE", "Syntax Error: Unexpected Name \"NOWHERE\"."},
      {"type T { f: }", "Syntax Error: Expected Name, found \"}\"."},
      {"query { a }", "Syntax Error: Unexpected Name \"query\"."},
  };
  for (const auto& [source, message] : cases) {
    try {
      parse_type_system(source);
      // ADD_FAILURE rather than FAIL, so the loop goes on to the remaining cases.
      ADD_FAILURE() << "parsed: " << source;
    } catch (const GraphQLError& error) {
      EXPECT_EQ(error.message(), message) << source;
    }
  }
}

}  // namespace
}  // namespace quorvia::graphql
