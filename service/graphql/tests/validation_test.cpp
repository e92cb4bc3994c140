/*
 * Table-driven tests for validate, run against the shared test schema. Each ValidationCase parses
 * its query, validates it and compares the resulting messages, in order, with the expected list.
 * When the case gives a location, the first error's first location is compared too. The cases are
 * grouped into suites for valid documents, fields, arguments, variables, and fragments and
 * operations. Separate tests cover the ordering of errors, the max_errors cap, and the max_depth
 * and max_fields options of ValidationOptions; the cases here show that a value of 0 turns the
 * depth and field limits off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphql/parser.h"
#include "graphql/tests/test_schema.h"
#include "graphql/validation.h"

namespace quorvia::graphql {
namespace {

// Reduces errors to their messages, keeping their order, so whole vectors can be compared with
// EXPECT_EQ and a mismatch prints as readable text.
std::vector<std::string> messages_of(const std::vector<GraphQLError>& errors) {
  std::vector<std::string> messages;
  messages.reserve(errors.size());
  for (const GraphQLError& error : errors) messages.push_back(error.message());
  return messages;
}

// One row of a suite. Its name becomes the gtest test name through case_name, so it must be unique
// within a suite and made of letters, digits and underscores only.
struct ValidationCase {
  std::string name;
  std::string query;
  // Compared as a whole vector, so the order of messages and their number both count.
  std::vector<std::string> messages;  // in source order; empty means valid
  // SourceLocation holds a 1-based line and column. For example, {1, 22} in `{ getTask(id: "1") {
  // nmae } }` points at the n of nmae. A line of 0, the default, means the location is not
  // checked.
  SourceLocation first_location = {};
};

// gtest calls this overload when a parameter has to be printed, so a failing case shows its query
// instead of a raw byte dump.
void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.query; }

class Validation : public ::testing::TestWithParam<ValidationCase> {};

// Validation runs with default ValidationOptions, so the depth and field limits play no part in
// these suites.
TEST_P(Validation, ReportsExpectedErrors) {
  const ValidationCase& c = GetParam();
  const std::vector<GraphQLError> errors = validate(testing::shared_test_schema(), parse(c.query));
  EXPECT_EQ(messages_of(errors), c.messages);
  // When errors is empty but messages were expected, the comparison above has already failed, so
  // only the location check is skipped.
  if (!errors.empty() && c.first_location.line != 0) {
    // ASSERT stops the test before the next line can index an empty locations vector.
    ASSERT_FALSE(errors[0].locations().empty());
    EXPECT_EQ(errors[0].locations()[0], c.first_location);
  }
}

// gtest appends the returned string to the suite name to form each test's name.
std::string case_name(const ::testing::TestParamInfo<ValidationCase>& info) {
  return info.param.name;
}

// Every case here expects no errors. The cases show what validation must accept: a nullable
// variable with a default used in an ID! position, an Int literal used for Float and for ID, a
// single value used for a list argument, and the same field selected twice with identical
// arguments, whose selections merge.
INSTANTIATE_TEST_SUITE_P(
    ValidDocuments, Validation,
    ::testing::Values(
        ValidationCase{"EveryFeatureTogether",
                       R"(
          query GetTask($id: ID!, $withUsers: Boolean = false, $first: Int) {
            task: getTask(id: $id) {
              ...TaskData
              users @include(if: $withUsers) { id }
              tags(first: $first)
              ... on Node { id }
            }
            search(text: "a") {
              __typename
              ... on User { firstname }
              ... on Task { name }
            }
          }
          fragment TaskData on Task { id name priority createdAt author { ...UserData } }
          fragment UserData on User { firstname lastname }
          mutation SetTask($input: TaskInput!) { setTask(input: $input) { id } }
          subscription SubTask($team: ID!) { subTask(team: $team) { id } }
        )",
                       {}},
        ValidationCase{"NullableVariableWithDefaultInRequiredPosition",
                       R"(query Q($id: ID = "1") { getUser(id: $id) { id } })",
                       {}},
        ValidationCase{"VariableInsideInputObjectLiteral",
                       R"(query Q($m: Int) { echo(input: {name: "x", length: {minutes: $m}}) })",
                       {}},
        ValidationCase{"SingleValueForListArgument", R"({ echo(ids: "a") })", {}},
        ValidationCase{"IntLiteralForFloatAndId", R"({ echo(ratio: 1, id: 7) })", {}},
        ValidationCase{"CustomDirectiveAndScalar",
                       R"({ echo(when: "2024-01-01T00:00:00Z", data: {any: [1, "x"]}) @cached })",
                       {}},
        ValidationCase{"SameFieldTwiceWithSameArguments",
                       R"({ getUser(id: "1") { id } getUser(id: "1") { firstname } })",
                       {}},
        ValidationCase{"TypenameOnUnion", R"({ search(text: "a") { __typename } })", {}}),
    case_name);

// Unknown fields get "Did you mean" suggestions in the order shown. "fristname" gets two, with
// firstname listed before lastname. On an interface, the suggestion points to an inline fragment
// on an implementing type that has the field. Two selections that share a response key must be the
// same field with the same arguments, whether the key comes from an alias or from the field name.
INSTANTIATE_TEST_SUITE_P(
    Fields, Validation,
    ::testing::Values(
        ValidationCase{"UnknownFieldWithSuggestion",
                       R"({ getTask(id: "1") { nmae } })",
                       {R"(Cannot query field "nmae" on type "Task". Did you mean "name"?)"},
                       {1, 22}},
        ValidationCase{
            "UnknownFieldSeveralSuggestions",
            R"({ getUser(id: "1") { fristname lastnam } })",
            {R"(Cannot query field "fristname" on type "User". Did you mean "firstname" or "lastname"?)",
             R"(Cannot query field "lastnam" on type "User". Did you mean "lastname"?)"}},
        ValidationCase{"UnknownFieldWithoutSuggestion",
                       R"({ zzzzzz })",
                       {R"(Cannot query field "zzzzzz" on type "Query".)"},
                       {1, 3}},
        ValidationCase{
            "FieldOnInterfaceSuggestsFragment",
            R"({ node(id: "1") { name } })",
            {R"(Cannot query field "name" on type "Node". Did you mean to use an inline fragment on "Task"?)"}},
        ValidationCase{
            "LeafWithSelection",
            R"({ getTask(id: "1") { name { x } } })",
            {R"(Field "name" must not have a selection since type "String!" has no subfields.)"},
            {1, 22}},
        ValidationCase{
            "ObjectWithoutSelection",
            R"({ getTask(id: "1") })",
            {R"(Field "getTask" of type "Task" must have a selection of subfields. Did you mean "getTask { ... }"?)"},
            {1, 3}},
        ValidationCase{
            "ListOfObjectsWithoutSelection",
            R"({ getTasks })",
            {R"(Field "getTasks" of type "[Task!]!" must have a selection of subfields. Did you mean "getTasks { ... }"?)"}},
        ValidationCase{
            "AliasConflict",
            R"({ getUser(id: "1") { x: firstname x: lastname } })",
            {R"(Fields "x" conflict because "firstname" and "lastname" are different fields. Use different aliases on the fields to fetch both if this was intentional.)"}},
        ValidationCase{
            "ArgumentConflict",
            R"({ getUser(id: "1") { id } getUser(id: "2") { id } })",
            {R"(Fields "getUser" conflict because they have differing arguments. Use different aliases on the fields to fetch both if this was intentional.)"}}),
    case_name);

// In the first case, the missing required argument is reported before the unknown one because
// errors are sorted by location: the field starts at column 3 and the idd argument at column 11.
// DuplicateArgument is located at the second id, column 20, and NullForNonNull at the null
// literal, column 15. Messages quote literals as they were written.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Validation,
    ::testing::Values(
        ValidationCase{
            "UnknownArgumentAndMissingRequired",
            R"({ getUser(idd: "1") { id } })",
            {R"(Field "getUser" argument "id" of type "ID!" is required, but it was not provided.)",
             R"(Unknown argument "idd" on field "Query.getUser". Did you mean "id"?)"}},
        ValidationCase{"DuplicateArgument",
                       R"({ getUser(id: "1", id: "2") { id } })",
                       {R"(There can be only one argument named "id".)"},
                       {1, 20}},
        ValidationCase{"NullForNonNull",
                       R"({ getUser(id: null) { id } })",
                       {R"(Expected value of type "ID!", found null.)"},
                       {1, 15}},
        ValidationCase{
            "StringForInt",
            R"({ echo(count: "x") })",
            {R"(Expected value of type "Int", found "x"; Int cannot represent non-integer value: "x")"}},
        ValidationCase{
            "IntOutOfRange",
            R"({ echo(count: 3000000000) })",
            {R"(Expected value of type "Int", found 3000000000; Int cannot represent non 32-bit signed integer value: 3000000000)"}},
        ValidationCase{
            "FloatForId",
            R"({ echo(id: 1.5) })",
            {R"(Expected value of type "ID", found 1.5; ID cannot represent a non-string and non-integer value: 1.5)"}},
        ValidationCase{
            "UnknownEnumValue",
            R"({ echo(priority: HIHG) })",
            {R"(Expected value of type "Priority", found HIHG; Value "HIHG" does not exist in "Priority" enum. Did you mean the enum value "HIGH"?)"}},
        ValidationCase{
            "StringForEnum",
            R"({ echo(priority: "HIGH") })",
            {R"(Expected value of type "Priority", found "HIGH"; Enum "Priority" cannot represent non-enum value: "HIGH". Did you mean the enum value "HIGH"?)"}},
        ValidationCase{"InputObjectFieldProblems",
                       R"({ echo(input: {nam: "x", priority: LOW}) })",
                       {R"(Field "TaskInput.name" of required type "String!" was not provided.)",
                        R"(Field "nam" is not defined by type "TaskInput". Did you mean "name"?)"}},
        ValidationCase{"ScalarForInputObject",
                       R"({ echo(input: 5) })",
                       {R"(Expected value of type "TaskInput", found 5.)"}},
        ValidationCase{"NullInsideNonNullList",
                       R"({ echo(ids: ["a", null]) })",
                       {R"(Expected value of type "ID!", found null.)"}},
        ValidationCase{
            "CustomScalarHookRejectsLiteral",
            R"({ echo(when: "tomorrow") })",
            {R"(Expected value of type "DateTime", found "tomorrow"; DateTime must be an ISO 8601 date-time.)"}}),
    case_name);

// The locations show where each error is anchored. An undefined variable points at its use: the $
// at column 23. An unused or wrongly typed variable points at its definition, column 9. An unknown
// type points at the type name, column 13. Messages name the operation only when it has a name.
// Variables used inside a spread fragment count against the operation that spreads it.
INSTANTIATE_TEST_SUITE_P(
    Variables, Validation,
    ::testing::Values(
        ValidationCase{"Undefined",
                       R"(query Q { getUser(id: $id) { id } })",
                       {R"(Variable "$id" is not defined by operation "Q".)"},
                       {1, 23}},
        ValidationCase{"UndefinedInAnonymousOperation",
                       R"({ getUser(id: $id) { id } })",
                       {R"(Variable "$id" is not defined.)"}},
        ValidationCase{
            "UndefinedThroughFragment",
            R"(query Q { getUser(id: "1") { ...F } } fragment F on User { friends @skip(if: $hide) { id } })",
            {R"(Variable "$hide" is not defined by operation "Q".)"}},
        ValidationCase{"Unused",
                       R"(query Q($id: ID) { getTasks { id } })",
                       {R"(Variable "$id" is never used in operation "Q".)"},
                       {1, 9}},
        ValidationCase{"Duplicate",
                       R"(query Q($id: ID!, $id: ID!) { getUser(id: $id) { id } })",
                       {R"(There can be only one variable named "$id".)"}},
        ValidationCase{
            "WrongType",
            R"(query Q($id: String) { getUser(id: $id) { id } })",
            {R"(Variable "$id" of type "String" used in position expecting type "ID!".)"},
            {1, 9}},
        ValidationCase{"NullableIntoNonNull",
                       R"(query Q($id: ID) { getUser(id: $id) { id } })",
                       {R"(Variable "$id" of type "ID" used in position expecting type "ID!".)"}},
        ValidationCase{
            "ListItemNullability",
            R"(query Q($ids: [ID]) { echo(ids: $ids) })",
            {R"(Variable "$ids" of type "[ID]" used in position expecting type "[ID!]".)"}},
        ValidationCase{
            "NestedInInputObject",
            R"(query Q($m: String) { echo(input: {name: "x", length: {minutes: $m}}) })",
            {R"(Variable "$m" of type "String" used in position expecting type "Int".)"}},
        ValidationCase{"UnknownType",
                       R"(query Q($t: Strin) { echo(text: $t) })",
                       {R"(Unknown type "Strin". Did you mean "String"?)"},
                       {1, 13}},
        ValidationCase{"OutputType",
                       R"(query Q($u: User) { echo(text: $u) })",
                       {R"(Variable "$u" cannot be non-input type "User".)"}},
        ValidationCase{
            "BadDefault",
            R"(query Q($n: Int = "x") { echo(count: $n) })",
            {R"(Expected value of type "Int", found "x"; Int cannot represent non-integer value: "x")"}}),
    case_name);

// UnknownFragment is located at the spread's first dot, column 22, Unused at the fragment keyword,
// column 16, and DuplicateOperationName at the second query keyword, column 24. A cycle through
// another fragment produces one message naming the path, not one per fragment. A spread that
// reaches its own fragment through a nested field is still a cycle.
INSTANTIATE_TEST_SUITE_P(
    FragmentsAndOperations, Validation,
    ::testing::Values(
        ValidationCase{"UnknownFragment",
                       R"({ getUser(id: "1") { ...G } })",
                       {R"(Unknown fragment "G".)"},
                       {1, 22}},
        ValidationCase{"FragmentOnUnknownType",
                       R"({ getUser(id: "1") { ...F } } fragment F on Usr { id })",
                       {R"(Unknown type "Usr". Did you mean "User"?)"}},
        ValidationCase{"InlineFragmentOnScalar",
                       R"({ getUser(id: "1") { ... on String { id } } })",
                       {R"(Fragment cannot condition on non composite type "String".)"}},
        ValidationCase{
            "ImpossibleInlineFragment",
            R"({ getUser(id: "1") { ... on Task { id } } })",
            {R"(Fragment cannot be spread here as objects of type "User" can never be of type "Task".)"}},
        ValidationCase{
            "ImpossibleNamedSpread",
            R"({ getUser(id: "1") { ...T } } fragment T on Task { id })",
            {R"(Fragment "T" cannot be spread here as objects of type "User" can never be of type "Task".)"}},
        ValidationCase{"Unused",
                       R"({ __typename } fragment F on User { id })",
                       {R"(Fragment "F" is never used.)"},
                       {1, 16}},
        ValidationCase{
            "DuplicateName",
            R"({ getUser(id: "1") { ...F } } fragment F on User { id } fragment F on User { id })",
            {R"(There can be only one fragment named "F".)"}},
        ValidationCase{
            "CycleThroughAnother",
            R"({ getUser(id: "1") { ...A } } fragment A on User { ...B } fragment B on User { ...A })",
            {R"(Cannot spread fragment "A" within itself via "B".)"}},
        ValidationCase{"SelfCycle",
                       R"({ getUser(id: "1") { ...A } } fragment A on User { friends { ...A } })",
                       {R"(Cannot spread fragment "A" within itself.)"}},
        ValidationCase{"DuplicateOperationName",
                       R"(query A { __typename } query A { __typename })",
                       {R"(There can be only one operation named "A".)"},
                       {1, 24}},
        ValidationCase{"AnonymousBesideNamed",
                       R"({ __typename } query B { __typename })",
                       {R"(This anonymous operation must be the only defined operation.)"}},
        ValidationCase{"SubscriptionWithTwoRootFields",
                       R"(subscription S { subTask(team: "1") { id } subUser(team: "1") { id } })",
                       {R"(Subscription "S" must select only one top level field.)"}},
        ValidationCase{
            "UnknownDirective", R"({ __typename @foo })", {R"(Unknown directive "@foo".)"}},
        ValidationCase{
            "DirectiveWithoutRequiredArgument",
            R"({ __typename @skip })",
            {R"(Directive "@skip" argument "if" of type "Boolean!" is required, but it was not provided.)"}},
        ValidationCase{"DirectiveInWrongPlace",
                       R"(query @skip(if: true) { __typename })",
                       {R"(Directive "@skip" may not be used on QUERY.)"}},
        ValidationCase{"DirectiveTwice",
                       R"({ __typename @skip(if: true) @skip(if: false) })",
                       {R"(The directive "@skip" can only be used once at this location.)"}},
        ValidationCase{
            "DirectiveArgumentType",
            R"({ __typename @include(if: "yes") })",
            {R"(Expected value of type "Boolean!", found "yes"; Boolean cannot represent a non boolean value: "yes")"}}),
    case_name);

// The unused variable is found only after the whole operation has been visited, yet it comes
// first. This shows that errors are sorted by source position rather than by the rule that found
// them. The expected positions are the variable at 1:9, nope at 2:3, getUser missing its required
// id at 3:3, and the unknown field idd at 3:13.
TEST(ValidationOrder, ErrorsComeInSourceOrderWithLocations) {
  const std::vector<GraphQLError> errors =
      validate(testing::shared_test_schema(),
               parse("query Q($unused: Int) {\n  nope\n  getUser { idd }\n}"));
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].locations()[0], (SourceLocation{1, 9}));
  EXPECT_EQ(errors[1].locations()[0], (SourceLocation{2, 3}));
  EXPECT_EQ(errors[2].locations()[0], (SourceLocation{3, 3}));
  EXPECT_EQ(errors[3].locations()[0], (SourceLocation{3, 13}));
}

// With ten unknown fields and max_errors of 3, validation returns the first three errors followed
// by one abort message, so the result holds max_errors + 1 entries.
TEST(ValidationOrder, StopsAtTheErrorLimit) {
  std::string query = "{";
  for (int i = 0; i < 10; ++i) query += " bad" + std::to_string(i);
  query += " }";
  ValidationOptions options;
  options.max_errors = 3;
  const std::vector<GraphQLError> errors =
      validate(testing::shared_test_schema(), parse(query), options);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors.back().message(),
            "Too many validation errors, error limit reached. Validation aborted.");
}

// ---- Depth limit ----

struct DepthCase {
  std::string query;
  // Passed straight to ValidationOptions::max_depth; 0 turns the limit off.
  int max_depth;
  std::string message;  // empty when the query is within the limit
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.query; }

class DepthLimit : public ::testing::TestWithParam<DepthCase> {};

// Only the first message of a failing case is printed for context.
TEST_P(DepthLimit, CountsNestedFieldsThroughFragments) {
  ValidationOptions options;
  options.max_depth = GetParam().max_depth;
  const std::vector<GraphQLError> errors =
      validate(testing::shared_test_schema(), parse(GetParam().query), options);
  if (GetParam().message.empty()) {
    // gtest evaluates the streamed message only when the expectation fails, which is exactly when
    // errors is non-empty, so at(0) is only reached when an element exists.
    EXPECT_TRUE(errors.empty()) << errors.at(0).message();
  } else {
    EXPECT_EQ(messages_of(errors), std::vector<std::string>{GetParam().message});
  }
}

// Fields are counted as levels: getUser is 1, friends 2, the inner friends 3 and id 4. A limit of
// 4 passes, 3 fails and 0 turns the check off.
constexpr const char* kFourDeep = R"({ getUser(id: "1") { friends { friends { id } } } })";
// Fragment spreads add no level of their own: getTask 1, author 2, friends 3, id 4. Because the
// operation is named, the message names "Deep".
constexpr const char* kFourDeepViaFragments = R"(
  query Deep { getTask(id: "1") { ...A } }
  fragment A on Task { author { ...B } }
  fragment B on User { friends { id } })";

// The last case shows that a single top-level field counts as depth 1, so it is within a limit of
// 1.
INSTANTIATE_TEST_SUITE_P(
    Limits, DepthLimit,
    ::testing::Values(DepthCase{kFourDeep, 4, ""}, DepthCase{kFourDeep, 0, ""},
                      DepthCase{kFourDeep, 3,
                                "The operation is nested 4 levels deep; the limit is 3."},
                      DepthCase{kFourDeepViaFragments, 4, ""},
                      DepthCase{kFourDeepViaFragments, 2,
                                "The operation \"Deep\" is nested 4 levels deep; the limit is 2."},
                      DepthCase{R"({ __typename })", 1, ""}));

// Expanding A inside friends would never end, so the depth count must stop at the cycle. The only
// message expected is the cycle error, with no depth error and no second copy.
TEST(DepthLimit, FragmentCycleIsReportedOnceAndDoesNotHang) {
  ValidationOptions options;
  options.max_depth = 2;
  const std::vector<GraphQLError> errors = validate(
      testing::shared_test_schema(),
      parse(R"({ getUser(id: "1") { ...A } } fragment A on User { friends { ...A } })"), options);
  EXPECT_EQ(messages_of(errors),
            std::vector<std::string>{"Cannot spread fragment \"A\" within itself."});
}

// ---- Field limit ----

std::string aliases_of_typename(int count) {
  // For example, a count of 2 gives "{ a0: __typename a1: __typename }". Each alias is a separate
  // field for the field limit, even though all of them select the same field.
  std::string query = "{";
  for (int i = 0; i < count; ++i) query += " a" + std::to_string(i) + ": __typename";
  return query + " }";
}

// Fragments each spreading the next one twice: 1 + 2 + 4 + 8 + 16 = 31 fields once expanded,
// from a document of a dozen selections.
constexpr const char* kDoublingFragments = R"(
  query Doubling { getUser(id: "1") { ...A } }
  fragment A on User { x: friends { ...B } y: friends { ...B } }
  fragment B on User { x: friends { ...C } y: friends { ...C } }
  fragment C on User { x: friends { ...D } y: friends { ...D } }
  fragment D on User { x: id y: id })";

struct FieldLimitCase {
  std::string name;
  std::string query;
  std::size_t max_fields;
  // True when validation must return exactly one error naming the limit; false when it must return
  // none.
  bool refused;
};

void PrintTo(const FieldLimitCase& c, std::ostream* out) { *out << c.name; }

// Supplies the test-name suffix, as case_name does for the other suites.
std::string field_limit_case_name(const ::testing::TestParamInfo<FieldLimitCase>& case_info) {
  return case_info.param.name;
}

class FieldLimit : public ::testing::TestWithParam<FieldLimitCase> {};

TEST_P(FieldLimit, CountsAliasesAndExpandedFragments) {
  ValidationOptions options;
  options.max_fields = GetParam().max_fields;
  const std::vector<GraphQLError> errors =
      validate(testing::shared_test_schema(), parse(GetParam().query), options);
  if (!GetParam().refused) {
    EXPECT_TRUE(errors.empty()) << errors.at(0).message();
    return;
  }
  // Exactly one error, because the size refusal replaces every other check; the full text of that
  // message is checked in the test below.
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].message().find("selects more than " + std::to_string(options.max_fields) +
                                     " fields"),
            std::string::npos)
      << errors[0].message();
}

// 500 fields pass and 501 fail at a limit of 500, so the limit itself is allowed.
// kDoublingFragments passes at 31 and fails at 30, which shows the count is taken after each
// spread is expanded rather than over the dozen selections as written.
INSTANTIATE_TEST_SUITE_P(
    Limits, FieldLimit,
    ::testing::Values(FieldLimitCase{"AtTheLimit", aliases_of_typename(500), 500, false},
                      FieldLimitCase{"OneOver", aliases_of_typename(501), 500, true},
                      FieldLimitCase{"ThousandAliases", aliases_of_typename(1000), 500, true},
                      FieldLimitCase{"Off", aliases_of_typename(1000), 0, false},
                      FieldLimitCase{"FragmentsExpanded", kDoublingFragments, 31, false},
                      FieldLimitCase{"FragmentsExpandedOver", kDoublingFragments, 30, true}),
    field_limit_case_name);

// A document over the limit is refused for its size alone: its other mistakes are not looked
// for, since finding them would cost time in the document's size.
TEST(FieldLimit, RefusesAnOversizedOperationBeforeOtherChecks) {
  // Each of the twenty aliases selects the unknown field nope, yet none of them is reported; the
  // only message is the size refusal for "Big".
  ValidationOptions options;
  options.max_fields = 10;
  std::string query = "query Big {";
  for (int i = 0; i < 20; ++i) query += " a" + std::to_string(i) + ": nope";
  query += " }";
  EXPECT_EQ(messages_of(validate(testing::shared_test_schema(), parse(query), options)),
            std::vector<std::string>{
                "The operation \"Big\" selects more than 10 fields, counting aliases and each "
                "fragment where it is spread. Ask for fewer fields, or split it into several "
                "operations."});
}

}  // namespace
}  // namespace quorvia::graphql
