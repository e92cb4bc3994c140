// Introspection answers in the standard shape, so that tooling can read the
// schema: descriptions, deprecations, default values as GraphQL text, directives.
#include "graphql/introspection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphql/request.h"

namespace quorvia::graphql {
namespace {

namespace json = boost::json;

// Covers each introspection case the tests read: a block-string schema description, a custom
// scalar with @specifiedBy, a repeatable directive with a list default, enum values deprecated
// with and without a reason, input defaults in enum, list and object form, and deprecated fields,
// input fields and arguments. It also has an interface and a union. The expectations below depend
// on this text, so renaming or reordering members here changes them.
constexpr const char* kSdl = R"graphql(
"""
The workspace.
"""
schema { query: Query mutation: Mutation }

"An instant, as ISO 8601 text."
scalar DateTime @specifiedBy(url: "https://example.com/iso8601")

directive @tagged(names: [String!] = ["a"]) repeatable on FIELD | FRAGMENT_SPREAD

"How urgent a task is."
enum Priority {
  LOW
  "Soon."
  MEDIUM
  HIGH
  URGENT @deprecated(reason: "Use HIGH.")
  BLOCKER @deprecated
}

"""
What a new task needs.
  Indented lines stay indented.
"""
input TaskInput {
  "The title."
  name: String!
  priority: Priority = MEDIUM
  tags: [String!] = ["inbox", "a \"quoted\" tag"]
  length: LengthInput = {minutes: 30, days: 0}
  color: String @deprecated(reason: "Colours come from the project.")
}

input LengthInput { minutes: Int days: Int = 0 }

interface Node { id: ID! }

type Task implements Node {
  id: ID!
  name(upper: Boolean = false, "Old form." caps: Boolean @deprecated): String!
  due: DateTime
  title: String @deprecated(reason: "Use name.")
}

union Found = Task

type Query { task(id: ID!): Task search(text: String): [Found!]! }
type Mutation { addTask(input: TaskInput!): Task }
)graphql";

// Built on the first call and shared by every test in this file. A function-local static is
// initialized once even under concurrent calls, and if from_sdl throws, the next call tries again.
const Schema& schema() {
  static const Schema built = Schema::from_sdl(kSdl);
  return built;
}

// Runs the query and returns only its data member, or a JSON null when there is none. A failed
// request then shows up as a mismatch in the caller's EXPECT_EQ rather than as an exception from
// at(). EXPECT_FALSE records any errors with the full response but lets the test go on.
json::value data_of(std::string_view query, const RequestOptions& options = {}) {
  const json::object response =
      run_request(schema(), query, "", {}, nullptr, nullptr, options).to_json();
  EXPECT_FALSE(response.contains("errors")) << json::serialize(response);
  return response.contains("data") ? response.at("data") : json::value();
}

TEST(Introspection, DescribesAnInputTypeWithDefaultsAsGraphqlText) {
  const json::value data = data_of(R"({
    __type(name: "TaskInput") {
      kind name description fields { name } enumValues { name } isOneOf
      inputFields { name description defaultValue isDeprecated type { kind name ofType { kind name ofType { name } } } }
      withOld: inputFields(includeDeprecated: true) { name isDeprecated deprecationReason }
    }
  })");
  // For input objects, fields and enumValues are null rather than empty. The block-string
  // description loses its common indentation but keeps the extra two spaces. defaultValue is
  // GraphQL text, not JSON: MEDIUM is unquoted, the list re-escapes its inner quotes, the object
  // prints as {minutes: 30, days: 0}, and a field with no default gives null. The deprecated color
  // appears only under the withOld alias, last, in declaration order.
  EXPECT_EQ(data, json::parse(R"({"__type": {
    "kind": "INPUT_OBJECT", "name": "TaskInput",
    "description": "What a new task needs.\n  Indented lines stay indented.",
    "fields": null, "enumValues": null, "isOneOf": false,
    "inputFields": [
      {"name": "name", "description": "The title.", "defaultValue": null, "isDeprecated": false,
       "type": {"kind": "NON_NULL", "name": null, "ofType": {"kind": "SCALAR", "name": "String", "ofType": null}}},
      {"name": "priority", "description": null, "defaultValue": "MEDIUM", "isDeprecated": false,
       "type": {"kind": "ENUM", "name": "Priority", "ofType": null}},
      {"name": "tags", "description": null, "defaultValue": "[\"inbox\", \"a \\\"quoted\\\" tag\"]",
       "isDeprecated": false,
       "type": {"kind": "LIST", "name": null, "ofType": {"kind": "NON_NULL", "name": null, "ofType": {"name": "String"}}}},
      {"name": "length", "description": null, "defaultValue": "{minutes: 30, days: 0}",
       "isDeprecated": false, "type": {"kind": "INPUT_OBJECT", "name": "LengthInput", "ofType": null}}],
    "withOld": [
      {"name": "name", "isDeprecated": false, "deprecationReason": null},
      {"name": "priority", "isDeprecated": false, "deprecationReason": null},
      {"name": "tags", "isDeprecated": false, "deprecationReason": null},
      {"name": "length", "isDeprecated": false, "deprecationReason": null},
      {"name": "color", "isDeprecated": true, "deprecationReason": "Colours come from the project."}]
  }})"));
}

TEST(Introspection, DescribesAnEnumAndHidesDeprecatedValuesUnlessAsked) {
  const json::value data = data_of(R"({
    __type(name: "Priority") {
      kind description inputFields { name } possibleTypes { name }
      current: enumValues { name description }
      all: enumValues(includeDeprecated: true) { name isDeprecated deprecationReason }
    }
  })");
  // Without includeDeprecated, URGENT and BLOCKER are left out. BLOCKER has @deprecated with no
  // argument, so its reason is the directive's default. That is the same text __schema lists below
  // as the reason argument's defaultValue, but here it is a plain string rather than quoted
  // GraphQL text.
  EXPECT_EQ(data, json::parse(R"({"__type": {
    "kind": "ENUM", "description": "How urgent a task is.", "inputFields": null, "possibleTypes": null,
    "current": [{"name": "LOW", "description": null}, {"name": "MEDIUM", "description": "Soon."},
                {"name": "HIGH", "description": null}],
    "all": [{"name": "LOW", "isDeprecated": false, "deprecationReason": null},
            {"name": "MEDIUM", "isDeprecated": false, "deprecationReason": null},
            {"name": "HIGH", "isDeprecated": false, "deprecationReason": null},
            {"name": "URGENT", "isDeprecated": true, "deprecationReason": "Use HIGH."},
            {"name": "BLOCKER", "isDeprecated": true, "deprecationReason": "No longer supported"}]
  }})"));
}

TEST(Introspection, DescribesObjectsInterfacesUnionsScalarsAndUnknownNames) {
  const json::value data = data_of(R"({
    task: __type(name: "Task") {
      kind interfaces { name } possibleTypes { name }
      fields { name args { name defaultValue } }
      withOld: fields(includeDeprecated: true) {
        name isDeprecated deprecationReason args(includeDeprecated: true) { name description isDeprecated }
      }
    }
    node: __type(name: "Node") { kind possibleTypes { name } }
    found: __type(name: "Found") { kind possibleTypes { name } fields { name } }
    dateTime: __type(name: "DateTime") { kind description specifiedByURL }
    string: __type(name: "String") { kind specifiedByURL }
    missing: __type(name: "Nope") { name }
  })");
  // Deprecated fields (title) and deprecated arguments (caps) appear only when includeDeprecated
  // is set, and the flag works separately at each level. The argument default false comes back as
  // the text "false". possibleTypes is null for an object but lists implementers for an interface
  // and members for a union, whose fields are null. specifiedByURL is null for the built-in
  // String. An unknown name yields null with no error, which data_of also checks.
  EXPECT_EQ(data, json::parse(R"({
    "task": {"kind": "OBJECT", "interfaces": [{"name": "Node"}], "possibleTypes": null,
      "fields": [{"name": "id", "args": []},
                 {"name": "name", "args": [{"name": "upper", "defaultValue": "false"}]},
                 {"name": "due", "args": []}],
      "withOld": [
        {"name": "id", "isDeprecated": false, "deprecationReason": null, "args": []},
        {"name": "name", "isDeprecated": false, "deprecationReason": null,
         "args": [{"name": "upper", "description": null, "isDeprecated": false},
                  {"name": "caps", "description": "Old form.", "isDeprecated": true}]},
        {"name": "due", "isDeprecated": false, "deprecationReason": null, "args": []},
        {"name": "title", "isDeprecated": true, "deprecationReason": "Use name.", "args": []}]},
    "node": {"kind": "INTERFACE", "possibleTypes": [{"name": "Task"}]},
    "found": {"kind": "UNION", "possibleTypes": [{"name": "Task"}], "fields": null},
    "dateTime": {"kind": "SCALAR", "description": "An instant, as ISO 8601 text.",
                 "specifiedByURL": "https://example.com/iso8601"},
    "string": {"kind": "SCALAR", "specifiedByURL": null},
    "missing": null
  })"));
}

TEST(Introspection, DescribesTheSchemaAndItsDirectives) {
  const json::value data = data_of(R"({
    __schema {
      description queryType { name } mutationType { name } subscriptionType { name }
      types { name }
      directives { name isRepeatable locations args { name defaultValue type { kind } } }
    }
  })");
  const json::object& described = data.at("__schema").as_object();
  EXPECT_EQ(described.at("description"), "The workspace.");
  EXPECT_EQ(described.at("queryType"), json::parse(R"({"name": "Query"})"));
  EXPECT_EQ(described.at("mutationType"), json::parse(R"({"name": "Mutation"})"));
  EXPECT_TRUE(described.at("subscriptionType").is_null());
  // Types are checked by inclusion only, so extra types in kSdl or new built-ins do not break this
  // part. The list must still hold the introspection types __Type and __Schema.
  std::vector<std::string> types;
  for (const json::value& type : described.at("types").as_array()) {
    types.emplace_back(type.at("name").as_string());
  }
  for (const char* expected : {"Task", "TaskInput", "Priority", "String", "__Type", "__Schema"}) {
    EXPECT_NE(std::find(types.begin(), types.end(), expected), types.end()) << expected;
  }
  // Directives, in contrast, are compared as one whole array, so their order, the built-in set and
  // every argument's defaultValue text are all fixed. Only tagged is repeatable. The reason
  // argument of deprecated is a nullable scalar with a quoted default, while the if and url
  // arguments are non-null with no default.
  EXPECT_EQ(described.at("directives"), json::parse(R"([
    {"name": "deprecated", "isRepeatable": false,
     "locations": ["FIELD_DEFINITION", "ARGUMENT_DEFINITION", "INPUT_FIELD_DEFINITION", "ENUM_VALUE"],
     "args": [{"name": "reason", "defaultValue": "\"No longer supported\"", "type": {"kind": "SCALAR"}}]},
    {"name": "include", "isRepeatable": false, "locations": ["FIELD", "FRAGMENT_SPREAD", "INLINE_FRAGMENT"],
     "args": [{"name": "if", "defaultValue": null, "type": {"kind": "NON_NULL"}}]},
    {"name": "skip", "isRepeatable": false, "locations": ["FIELD", "FRAGMENT_SPREAD", "INLINE_FRAGMENT"],
     "args": [{"name": "if", "defaultValue": null, "type": {"kind": "NON_NULL"}}]},
    {"name": "specifiedBy", "isRepeatable": false, "locations": ["SCALAR"],
     "args": [{"name": "url", "defaultValue": null, "type": {"kind": "NON_NULL"}}]},
    {"name": "tagged", "isRepeatable": true, "locations": ["FIELD", "FRAGMENT_SPREAD"],
     "args": [{"name": "names", "defaultValue": "[\"a\"]", "type": {"kind": "LIST"}}]}
  ])"));
}

TEST(Introspection, MetaFieldsBelongToTheQueryRootOnly) {
  const json::value data = data_of(R"({ __type(name: "Query") { fields { name } } __typename })");
  // The query root's fields list leaves out the meta-fields __schema and __type even though they
  // can be queried on it, while __typename is still answered.
  EXPECT_EQ(
      data,
      json::parse(
          R"({"__type": {"fields": [{"name": "task"}, {"name": "search"}]}, "__typename": "Query"})"));

  // Selecting __schema below a mutation's result is a validation error naming the object type
  // Task, because the meta-fields exist only on the query root.
  const json::object nested =
      run_request(schema(),
                  R"(mutation { addTask(input: {name: "a"}) { __schema { description } } })", "",
                  {})
          .to_json();
  EXPECT_EQ(nested.at("errors").at(0).at("message"),
            "Cannot query field \"__schema\" on type \"Task\".");
}

TEST(Introspection, CanBeTurnedOffWhileTypenameKeepsWorking) {
  RequestOptions options;
  options.validation.allow_introspection = false;
  // Both queries fail as a whole with no data, the second even though its task field alone would
  // be valid. The message is matched by substring, so the surrounding text may change.
  for (const char* query : {"{ __schema { queryType { name } } }",
                            R"({ task(id: "1") { id } __type(name: "Task") { name } })"}) {
    SCOPED_TRACE(query);
    const json::object response =
        run_request(schema(), query, "", {}, nullptr, nullptr, options).to_json();
    EXPECT_FALSE(response.contains("data"));
    const std::string message(response.at("errors").at(0).at("message").as_string());
    EXPECT_NE(message.find("Introspection is turned off"), std::string::npos) << message;
  }
  // __typename is not treated as introspection, so it still resolves when introspection is off.
  EXPECT_EQ(data_of("{ __typename }", options), json::parse(R"({"__typename": "Query"})"));
}

}  // namespace
}  // namespace quorvia::graphql
