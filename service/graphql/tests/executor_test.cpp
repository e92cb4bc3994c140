/*
 * End-to-end tests of request execution, mostly against the shared test schema. Table-driven cases
 * send a query and its variables through run_request, compare the whole JSON response, and check
 * that the serialized text reads back as the same object. Other tests build small schemas from SDL
 * with lambda resolvers to check mutation order, operation selection, what resolvers receive, how
 * internal exceptions are masked behind reporter ids, the streamed response text, and abstract
 * type resolution. The last tests cover describe_operation, subscription events and
 * ExecutionResult's own serialization. The internal error reporter is a process-wide setting, so
 * each test that installs one resets it to nullptr before it ends.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphql/executor.h"
#include "graphql/internal_error.h"
#include "graphql/parser.h"
#include "graphql/request.h"
#include "graphql/tests/test_schema.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;

// One table row. `name` becomes the test name through case_name, so it must consist only of
// letters, digits and underscores, as gtest requires.
struct ExecutionCase {
  std::string name;
  std::string query;
  std::string variables;  // JSON object
  std::string expected;   // the whole response as JSON
};

// Makes gtest print the query instead of the raw bytes of the struct when a case fails.
void PrintTo(const ExecutionCase& c, std::ostream* out) { *out << c.query; }

class Execution : public ::testing::TestWithParam<ExecutionCase> {};

TEST_P(Execution, ProducesResponse) {
  const ExecutionCase& c = GetParam();
  testing::TestContext context;
  // A TestContext is passed as the opaque context pointer for the test schema's resolvers to use.
  const ExecutionResult result = run_request(testing::shared_test_schema(), c.query, "",
                                             testing::parse_object(c.variables), &context);
  // Comparing json::value objects makes key order and whitespace irrelevant, while the streamed
  // text is printed on failure.
  EXPECT_EQ(json::value(result.to_json()), json::parse(c.expected))
      << json::serialize(result.to_json());
  // The text the service sends says the same as the object.
  EXPECT_EQ(json::parse(result.serialize()), json::value(result.to_json())) << result.serialize();
}

// Returns the row's own name as the suffix of the generated test name.
std::string case_name(const ::testing::TestParamInfo<ExecutionCase>& info) {
  return info.param.name;
}

// Selection cases. Aliases rename keys, and fragments of every kind merge into one object in
// document order. Interfaces and unions resolve their runtime type through a resolver or a
// __typename key. @skip and @include accept both literals and variables. Sub-selections that share
// a response key merge. In LeafSerialization, an integer literal passed as an ID comes back as the
// string "42".
INSTANTIATE_TEST_SUITE_P(
    Selections, Execution,
    ::testing::Values(
        ExecutionCase{
            "AliasesAndDefaultResolver",
            R"({ a: getUser(id: "u1") { first: firstname lastname } b: getUser(id: "u2") { firstname } })",
            "{}",
            R"({"data": {"a": {"first": "Ada", "lastname": "Lovelace"}, "b": {"firstname": "Alan"}}})"},
        ExecutionCase{"MissingRecordIsNull", R"({ getUser(id: "nobody") { id } })", "{}",
                      R"({"data": {"getUser": null}})"},
        ExecutionCase{
            "NamedAndInlineFragmentsMerge",
            R"(query { getTask(id: "t1") { id ...Parts ... on Task { name done } ... { priority } } }
                         fragment Parts on Task { name users { firstname } })",
            "{}",
            R"({"data": {"getTask": {"id": "t1", "name": "Write plan", "users": [{"firstname": null}, null], "done": false, "priority": "HIGH"}}})"},
        ExecutionCase{
            "TypenameEverywhere",
            R"({ __typename getTask(id: "t2") { __typename author { __typename id } } })", "{}",
            R"({"data": {"__typename": "Query", "getTask": {"__typename": "Task", "author": {"__typename": "User", "id": "u2"}}}})"},
        ExecutionCase{
            "InterfaceThroughTypeResolver",
            R"({ u: node(id: "u1") { __typename id ... on User { firstname } ... on Task { name } }
                           t: node(id: "t2") { __typename id ... on User { firstname } ... on Task { name } } })",
            "{}",
            R"({"data": {"u": {"__typename": "User", "id": "u1", "firstname": "Ada"}, "t": {"__typename": "Task", "id": "t2", "name": "Review"}}})"},
        ExecutionCase{
            "UnionThroughTypenameKey",
            R"({ search(text: "a") { __typename ... on User { firstname } ... on Node { id } } })",
            "{}",
            R"({"data": {"search": [{"__typename": "User", "firstname": "Ada", "id": "u1"}, {"__typename": "Task", "id": "t2"}]}})"},
        ExecutionCase{"SkipAndIncludeWithLiteralsAndVariables",
                      R"(query Q($yes: Boolean!, $no: Boolean!) { getTask(id: "t1") {
                           id @skip(if: true) name @include(if: $yes) done @include(if: $no)
                           ... on Task @skip(if: $yes) { priority } ...F @include(if: $yes) } }
                         fragment F on Task { estimate })",
                      R"({"yes": true, "no": false})",
                      R"({"data": {"getTask": {"name": "Write plan", "estimate": 1.5}}})"},
        ExecutionCase{
            "SameKeyFromTwoPlacesMergesSubSelections",
            R"({ getTask(id: "t1") { author { id } ... on Task { author { firstname } } } })", "{}",
            R"({"data": {"getTask": {"author": {"id": "u1", "firstname": "Ada"}}}})"},
        ExecutionCase{
            "ArgumentDefaultsAndExtendedField",
            R"({ getTask(id: "t1") { two: tags all: tags(first: 9) } version })", "{}",
            R"({"data": {"getTask": {"two": ["a", "b"], "all": ["a", "b", "c"]}, "version": "1.0"}})"},
        ExecutionCase{
            "LeafSerialization",
            R"({ n: getUser(id: 42) { id } getTask(id: "t2") { estimate priority createdAt } })",
            "{}",
            R"({"data": {"n": {"id": "42"}, "getTask": {"estimate": 2, "priority": "LOW", "createdAt": null}}})"}),
    case_name);

// Argument coercion cases, read back through echo. An explicit null keeps its key, while an
// omitted variable drops the argument. Literal coercion turns 7 into the ID "7", the Int literal 1
// into a Float, and a single value into a one-element list. Input object defaults fill fields such
// as days. Variable errors point at the variable's definition, column 9 of "query Q($...".
INSTANTIATE_TEST_SUITE_P(
    Arguments, Execution,
    ::testing::Values(
        ExecutionCase{
            "ExplicitNullPresentAbsentLeftOut",
            R"(query Q($t: String, $c: Int, $r: Float) { echo(text: $t, count: $c, ratio: $r, flag: null) })",
            R"({"t": null, "r": 0.5})",
            R"({"data": {"echo": {"text": null, "ratio": 0.5, "flag": null}}})"},
        ExecutionCase{"UndeclaredVariablesIgnored", R"(query Q($c: Int) { echo(count: $c) })",
                      R"({"c": 1, "unknown": "x"})", R"({"data": {"echo": {"count": 1}}})"},
        ExecutionCase{"VariableDefaultUsed", R"(query Q($c: Int = 3) { echo(count: $c) })", "{}",
                      R"({"data": {"echo": {"count": 3}}})"},
        ExecutionCase{
            "LiteralsOfEveryKind",
            R"({ echo(id: 7, text: """block""", count: -2, ratio: 1, flag: true, priority: HIGH, ids: "one", data: {x: [1, "a"]}) })",
            "{}",
            R"({"data": {"echo": {"id": "7", "text": "block", "count": -2, "ratio": 1.0, "flag": true, "priority": "HIGH", "ids": ["one"], "data": {"x": [1, "a"]}}}})"},
        ExecutionCase{
            "InputObjectLiteralWithDefaultsAndVariables",
            R"(query Q($m: Int, $p: Priority) { echo(input: {name: "x", priority: $p, length: {minutes: $m, hours: null}}) })",
            R"({"m": 5})",
            R"({"data": {"echo": {"input": {"name": "x", "length": {"minutes": 5, "hours": null, "days": 0}}}}})"},
        ExecutionCase{"InputObjectVariable", R"(query Q($in: TaskInput) { echo(input: $in) })",
                      R"({"in": {"name": "x", "tags": "solo"}})",
                      R"({"data": {"echo": {"input": {"name": "x", "tags": ["solo"]}}}})"},
        ExecutionCase{"NullVersusAbsentInsideLists",
                      R"(query Q($a: ID, $b: ID) { echo(ids: ["x"]) other: echo(data: [$a, $b]) })",
                      R"({"a": "1"})",
                      R"({"data": {"echo": {"ids": ["x"]}, "other": {"data": ["1", null]}}})"},
        ExecutionCase{
            "RequiredVariableMissing", R"(query Q($id: ID!) { getUser(id: $id) { id } })", "{}",
            R"({"errors": [{"message": "Variable \"$id\" of required type \"ID!\" was not provided.", "locations": [{"line": 1, "column": 9}]}]})"},
        ExecutionCase{
            "VariableOfWrongShape", R"(query Q($n: Int) { echo(count: $n) })", R"({"n": "five"})",
            R"({"errors": [{"message": "Variable \"$n\" got invalid value \"five\"; Int cannot represent non-integer value: \"five\"", "locations": [{"line": 1, "column": 9}]}]})"}),
    case_name);

// Error cases. A resolver failure nulls only its own field and keeps the rest. A null in a
// non-null field spreads to the nearest nullable parent, and up to "data" when only non-null
// wrappers lie above it. Every error is reported with its path. Validation and syntax errors leave
// out "data" entirely. The "nmae" case works out to a threshold of 2 for a 4-character input and a
// distance of 1 to "name" through the swap rule.
INSTANTIATE_TEST_SUITE_P(
    Errors, Execution,
    ::testing::Values(
        ExecutionCase{"ResolverErrorGivesPartialData",
                      R"({ getTask(id: "bad") { id } getUser(id: "u1") { firstname } })", "{}",
                      R"({"data": {"getTask": null, "getUser": {"firstname": "Ada"}},
                          "errors": [{"message": "Wrong Task", "locations": [{"line": 1, "column": 3}], "path": ["getTask"]}]})"},
        ExecutionCase{"NonNullFieldNullsItsParent", R"({ getTask(id: "t3") { id author { id } } })",
                      "{}",
                      R"({"data": {"getTask": null},
                          "errors": [{"message": "Cannot return null for non-nullable field Task.author.", "locations": [{"line": 1, "column": 26}], "path": ["getTask", "author"]}]})"},
        ExecutionCase{"NullBubblesThroughNonNullListToRoot",
                      R"({ version getTasks(project: "p2") { author { id } } })", "{}",
                      R"({"data": null,
                          "errors": [{"message": "Cannot return null for non-nullable field Task.author.", "locations": [{"line": 1, "column": 37}], "path": ["getTasks", 0, "author"]}]})"},
        ExecutionCase{"NullableListItemAbsorbsError",
                      R"({ getUser(id: "u2") { friends { id firstname } } })", "{}",
                      R"({"data": {"getUser": {"friends": [{"id": "u1", "firstname": "Ada"}]}}})"},
        ExecutionCase{"SerializationErrorHasPath",
                      R"({ getTasks(project: "p3") { name estimate } })", "{}",
                      R"({"data": {"getTasks": [{"name": "Bad estimate", "estimate": null}]},
                          "errors": [{"message": "Float cannot represent non numeric value: \"abc\"", "locations": [{"line": 1, "column": 34}], "path": ["getTasks", 0, "estimate"]}]})"},
        ExecutionCase{"NonNullRootFieldNullsData", R"({ version failingRequired })", "{}",
                      R"({"data": null,
                          "errors": [{"message": "Cannot return null for non-nullable field Query.failingRequired.", "locations": [{"line": 1, "column": 11}], "path": ["failingRequired"]}]})"},
        ExecutionCase{"SeveralErrorsAllReported", R"({ a: failing b: failing notAList })", "{}",
                      R"({"data": {"a": null, "b": null, "notAList": null},
                          "errors": [{"message": "Boom", "locations": [{"line": 1, "column": 3}], "path": ["a"]},
                                     {"message": "Boom", "locations": [{"line": 1, "column": 14}], "path": ["b"]},
                                     {"message": "Expected Iterable, but did not find one for field \"Query.notAList\".", "locations": [{"line": 1, "column": 25}], "path": ["notAList"]}]})"},
        ExecutionCase{
            "ValidationErrorsMeanNoData", R"({ getTask(id: "t1") { nmae } })", "{}",
            R"({"errors": [{"message": "Cannot query field \"nmae\" on type \"Task\". Did you mean \"name\"?", "locations": [{"line": 1, "column": 23}]}]})"},
        ExecutionCase{
            "SyntaxErrorMeansNoData", R"({ getTask(id: "t1") { })", "{}",
            R"({"errors": [{"message": "Syntax Error: Expected Name, found \"}\".", "locations": [{"line": 1, "column": 23}]}]})"}),
    case_name);

// ---- Behaviour beyond one response ----

TEST(Mutations, RootFieldsRunSeriallyInDocumentOrder) {
  testing::TestContext context;
  // The aliases are deliberately out of alphabetical order: each append sees the values before it,
  // which holds only if root fields run one after another in document order.
  const ExecutionResult result = run_request(
      testing::shared_test_schema(),
      R"(mutation { c: append(value: "1") a: append(value: "2") b: append(value: "3") })", "", {},
      &context);
  EXPECT_EQ(json::value(result.to_json()),
            json::parse(R"({"data": {"c": ["1"], "a": ["1", "2"], "b": ["1", "2", "3"]}})"));
  // The context log records the order in which the resolvers actually ran.
  EXPECT_EQ(context.log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(OperationSelection, PicksByNameOrExplainsWhy) {
  // execute takes an already parsed document, so these cases test operation selection alone.
  const ast::Document several = parse("query A { version } query B { __typename }");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A", R"({"data": {"version": "1.0"}})"},
      {"B", R"({"data": {"__typename": "Query"}})"},
      {"",
       R"({"errors": [{"message": "Must provide operation name if query contains multiple operations."}]})"},
      {"C", R"({"errors": [{"message": "Unknown operation named \"C\"."}]})"},
  };
  // An empty name is allowed only when the document holds exactly one operation; an unknown name
  // is an error with no location.
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(json::value(execute(testing::shared_test_schema(), several, name, {}).to_json()),
              json::parse(expected))
        << name;
  }
  // A schema with no mutation root rejects a mutation, and the error points at the start of the
  // operation.
  const Schema query_only = Schema::from_sdl("type Query { a: Int }");
  EXPECT_EQ(
      json::value(execute(query_only, parse("mutation { a }"), "", {}).to_json()),
      json::parse(
          R"({"errors": [{"message": "Schema is not configured to execute mutation operation.", "locations": [{"line": 1, "column": 1}]}]})"));
}

TEST(Resolvers, ReceiveContextInfoAndTheirOwnErrors) {
  Schema local = Schema::from_sdl("type Query { who(tag: String): String failing: Int }");
  // This resolver takes the four-argument form with ResolveInfo; the one below takes the
  // three-argument form, and set_resolver accepts both.
  local.set_resolver("Query", "who",
                     [](const json::value& parent, const json::object& args, void* context,
                        const ResolveInfo& info) -> json::value {
                       // The context arrives as void*, so the resolver must cast it back to the
                       // exact type the caller passed, here std::string.
                       return json::string(*static_cast<std::string*>(context) + " " +
                                           info.parent_type + "." + info.field_name + " " +
                                           info.field.response_key() + " " +
                                           json::serialize(parent) + " " + json::serialize(args));
                     });
  local.set_resolver("Query", "failing",
                     [](const json::value&, const json::object&, void*) -> json::value {
                       // The extensions set on a thrown GraphQLError come through into the
                       // response.
                       GraphQLError error("Not allowed");
                       error.extensions["code"] = "FORBIDDEN";
                       throw error;
                     });
  std::string context = "ctx";
  // The last argument is the root value, which becomes the `parent` of each root field's resolver.
  const ExecutionResult result = run_request(local, R"({ me: who(tag: "x") failing })", "", {},
                                             &context, json::parse(R"({"root": true})"));
  EXPECT_EQ(json::value(result.to_json()), json::parse(R"({
    "data": {"me": "ctx Query.who me {\"root\":true} {\"tag\":\"x\"}", "failing": null},
    "errors": [{"message": "Not allowed", "locations": [{"line": 1, "column": 21}],
                "path": ["failing"], "extensions": {"code": "FORBIDDEN"}}]})"));
}

// Only a GraphQLError speaks to the client. Anything else a resolver lets escape (here a
// database message) answers an error id, and its text goes to the reporter under that id.
TEST(Resolvers, OtherExceptionsAnswerAnErrorIdAndReportTheirDetail) {
  Schema local = Schema::from_sdl("type Query { a: [Int!] b: Int }");
  local.set_resolver("Query", "a",
                     [](const json::value&, const json::object&, void*) -> json::value {
                       throw std::runtime_error("SQLITE secret detail");
                     });
  local.set_resolver("Query", "b",
                     [](const json::value&, const json::object&, void*) { return json::value(1); });
  std::vector<std::pair<std::string, std::string>> reported;
  // The lambda captures `reported` by reference, so the reporter must be reset before the vector
  // goes out of scope.
  set_internal_error_reporter(
      [&](std::string_view id, std::string_view detail) { reported.emplace_back(id, detail); });
  const json::object response = run_request(local, "{ a b }", "", {}).to_json();
  set_internal_error_reporter(nullptr);

  // Field `a` is a nullable list, so its failure nulls only `a` and leaves `b` intact.
  EXPECT_EQ(response.at("data"), json::parse(R"({"a": null, "b": 1})"));
  const json::object& error = response.at("errors").at(0).as_object();
  ASSERT_EQ(reported.size(), 1U);
  const auto& [id, detail] = reported.front();
  EXPECT_EQ(error.at("message"),
            json::value("Something went wrong on our side (error id " + id + ")."));
  EXPECT_EQ(error.at("extensions"),
            json::value({{"code", "INTERNAL_SERVER_ERROR"}, {"errorId", id}}));
  EXPECT_EQ(error.at("path"), json::parse(R"(["a"])"));
  // The exception text must not appear anywhere in the client's response, only in what was sent to
  // the reporter.
  EXPECT_EQ(json::serialize(response).find("SQLITE"), std::string::npos);
  EXPECT_NE(detail.find("SQLITE secret detail"), std::string::npos) << detail;
  // The report names the failing field by its type and field, so the detail can be traced without
  // the response.
  EXPECT_NE(detail.find("Query.a"), std::string::npos) << detail;
  EXPECT_GE(id.size(), 8U);
}

// Two failures in one request must get two different ids, so each report can be matched to its own
// error.
TEST(Resolvers, EachInternalFailureGetsItsOwnId) {
  Schema local = Schema::from_sdl("type Query { a: Int b: Int }");
  const auto failing = [](const json::value&, const json::object&, void*) -> json::value {
    throw std::logic_error("bug");
  };
  local.set_resolver("Query", "a", failing);
  local.set_resolver("Query", "b", failing);
  // A reporter that discards its reports is installed here.
  set_internal_error_reporter([](std::string_view, std::string_view) {});
  const json::object response = run_request(local, "{ a b }", "", {}).to_json();
  set_internal_error_reporter(nullptr);
  const json::array& errors = response.at("errors").as_array();
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_NE(errors[0].at("extensions").at("errorId"), errors[1].at("extensions").at("errorId"));
}

// The response text is written while fields run: every kind of leaf must come out as JSON
// that reads back as the value, and a failed non-null item must take back what its object
// had written so far.
TEST(ResponseText, LeavesAreValidJsonAndFailuresTakeBackPartialObjects) {
  Schema local = Schema::from_sdl(
      "type Item { name: String! flag: Boolean count: Int ratio: Float } "
      "type Query { text: String items: [Item] strict: [Item!] }");
  // The string holds a quote, a backslash, control characters and a UTF-8 "é", all of which the
  // response text must escape so that it parses back to the same value.
  const std::string awkward = "quote \" backslash \\ newline \n tab \t bell \x07 caf\xC3\xA9";
  local.set_resolver("Query", "text", [awkward](const json::value&, const json::object&, void*) {
    return json::value(awkward);
  });
  const auto items = [](const json::value&, const json::object&, void*) {
    return json::parse(R"([{"name": "a", "flag": true, "count": -7, "ratio": 2.5},
                           {"name": null, "flag": false, "count": 2147483647, "ratio": 3}])");
  };
  local.set_resolver("Query", "items", items);
  local.set_resolver("Query", "strict", items);

  const ExecutionResult result =
      run_request(local, "{ text items { name flag count ratio } strict { count name } }", "", {});
  // The streamed text, not to_json, is under test here.
  const std::string text = result.serialize();
  const json::value answer = json::parse(text);
  EXPECT_EQ(answer.at("data").at("text"), json::value(awkward)) << text;
  EXPECT_EQ(answer.at("data").at("items"),
            json::parse(R"([{"name": "a", "flag": true, "count": -7, "ratio": 2.5}, null])"));
  // The second item's name failed after its count was written: with a non-null item the
  // whole list becomes null, and nothing of the half-written item is left in the text.
  EXPECT_TRUE(answer.at("data").at("strict").is_null()) << text;
  // 2147483647 occurs only in the second item, which ends up dropped from both lists, so its
  // absence shows that the written part of the object was taken back.
  EXPECT_EQ(text.find("2147483647"), std::string::npos) << text;
  // There are two errors, one for `name` in each list.
  ASSERT_EQ(result.errors.size(), 2u);
  EXPECT_EQ(result.errors[0].message(), "Cannot return null for non-nullable field Item.name.");
  // first_field_is_null looks at the first root field only. Here that field is `text`, which is
  // non-null, while the next run puts `strict` first.
  EXPECT_FALSE(result.first_field_is_null());
  EXPECT_TRUE(run_request(local, "{ strict { name } text }", "", {}).first_field_is_null());
}

TEST(AbstractTypes, UnresolvableTypeIsAFieldError) {
  // `one` has no __typename and the schema has no type resolver, `two` names a type that does not
  // implement Named, and only `three` resolves.
  Schema local = Schema::from_sdl(
      "interface Named { name: String } type A implements Named { name: String } "
      "type B { name: String } type Query { one: Named two: Named three: Named }");
  local.set_resolver("Query", "one", [](const json::value&, const json::object&, void*) {
    return json::parse(R"({"name": "x"})");
  });
  local.set_resolver("Query", "two", [](const json::value&, const json::object&, void*) {
    return json::parse(R"({"__typename": "B"})");
  });
  local.set_resolver("Query", "three", [](const json::value&, const json::object&, void*) {
    return json::parse(R"({"__typename": "A", "name": "ok"})");
  });
  const ExecutionResult result =
      run_request(local, "{ one { name } two { name } three { name } }", "", {});
  ASSERT_EQ(result.errors.size(), 2u);
  EXPECT_EQ(result.errors[0].message(),
            "Abstract type \"Named\" must resolve to an Object type at runtime for field "
            "\"Query.one\". Give the value a \"__typename\" or register a type resolver.");
  EXPECT_EQ(result.errors[1].message(),
            "Runtime Object type \"B\" is not a possible type for \"Named\".");
  // `data` holds the response's JSON text, so it is parsed before the comparison.
  EXPECT_EQ(json::parse(*result.data),
            json::parse(R"({"one": null, "two": null, "three": {"name": "ok"}})"));
}

// ---- Helpers the service uses to dispatch and to push subscription events ----

TEST(DescribeOperation, ListsRootFieldsWithCoercedArguments) {
  // The default of $hide is false, so @skip keeps `version` and @include drops `__typename`,
  // leaving two root fields.
  const ast::Document document = parse(R"(
    query GetTask($id: ID!, $hide: Boolean = false) {
      task: getTask(id: $id) { id }
      version @skip(if: $hide)
      __typename @include(if: $hide)
    }
    subscription SubTask($team: ID!) { subTask(team: $team) { id } })");

  // The integer 5 is coerced to the ID "5" both in the field's arguments and in the coerced
  // variable map, which also gains the default value of $hide.
  const OperationOverview query = describe_operation(
      testing::shared_test_schema(), document, "GetTask", testing::parse_object(R"({"id": 5})"));
  ASSERT_TRUE(query.errors.empty());
  EXPECT_EQ(query.operation->type, OperationType::Query);
  ASSERT_EQ(query.root_fields.size(), 2u);
  EXPECT_EQ(query.root_fields[0].name, "getTask");
  EXPECT_EQ(query.root_fields[0].response_key, "task");
  EXPECT_EQ(json::value(query.root_fields[0].arguments), json::parse(R"({"id": "5"})"));
  EXPECT_EQ(query.root_fields[1].name, "version");
  EXPECT_EQ(json::value(query.variables), json::parse(R"({"id": "5", "hide": false})"));

  // A required variable that was not provided yields one error and no root fields.
  const OperationOverview missing =
      describe_operation(testing::shared_test_schema(), document, "SubTask", {});
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].message(),
            "Variable \"$team\" of required type \"ID!\" was not provided.");
  EXPECT_TRUE(missing.root_fields.empty());
}

TEST(SubscriptionEvents, EachSubscriberGetsItsOwnSelection) {
  // The event serves as the root value; each document selects its own view of it, so "secret",
  // which neither document selects, never reaches a client.
  const ast::Document full = parse(
      "subscription SubTask($team: ID!) { subTask(team: $team) { id name author { firstname } } }");
  const ast::Document brief =
      parse("subscription ($team: ID!) { changed: subTask(team: $team) { __typename id } }");
  const json::value event =
      json::parse(R"({"subTask": {"id": "t9", "name": "Ship", "author_id": "u2", "secret": "x"}})");
  const json::object variables = testing::parse_object(R"({"team": "T1"})");

  // `author` is resolved from "author_id" by the schema's resolver, not copied from the event.
  EXPECT_EQ(
      json::value(execute_subscription_event(testing::shared_test_schema(), full, "SubTask",
                                             variables, nullptr, event)
                      .to_json()),
      json::parse(
          R"({"data": {"subTask": {"id": "t9", "name": "Ship", "author": {"firstname": "Alan"}}}})"));
  // The alias `changed` still reads the event's `subTask` entry, because the lookup uses the field
  // name rather than the response key.
  EXPECT_EQ(json::value(execute_subscription_event(testing::shared_test_schema(), brief, "",
                                                   variables, nullptr, event)
                            .to_json()),
            json::parse(R"({"data": {"changed": {"__typename": "Task", "id": "t9"}}})"));

  // A query document is refused, with the error located at the start of the operation.
  const ast::Document query = parse("{ version }");
  EXPECT_EQ(
      json::value(
          execute_subscription_event(testing::shared_test_schema(), query, "", {}, nullptr, event)
              .to_json()),
      json::parse(
          R"({"errors": [{"message": "Only a subscription operation can receive events.", "locations": [{"line": 1, "column": 1}]}]})"));
}

TEST(ExecutionResult, SerialisesOnlyWhatIsThere) {
  // An empty result serializes to {}, with neither "data" nor "errors".
  ExecutionResult result;
  EXPECT_EQ(json::value(result.to_json()), json::parse("{}"));
  result.data = R"({"a":1})";
  EXPECT_EQ(json::value(result.to_json()), json::parse(R"({"data": {"a": 1}})"));
  // A path mixes field names and list indices, and the index is written as a JSON number.
  result.errors.emplace_back("x", std::vector<SourceLocation>{{2, 3}},
                             ResponsePath{"a", std::size_t{0}});
  EXPECT_EQ(
      json::value(result.to_json()),
      json::parse(
          R"({"data": {"a": 1}, "errors": [{"message": "x", "locations": [{"line": 2, "column": 3}], "path": ["a", 0]}]})"));
}

}  // namespace
}  // namespace quorvia::graphql
