/*
 * Builds the in-memory schema that the engine's tests run against. The SDL text is parsed into a
 * Schema, and then field resolvers, a type resolver for the Node interface and a coercion hook for
 * the DateTime scalar are attached to it. Field resolvers read two JSON arrays that are parsed on
 * first use and matched by id through find_by_id. The append mutation writes into a TestContext
 * reached through the opaque context pointer, so any execution of append must pass one.
 * shared_test_schema builds the schema once per process and hands out a const reference to it.
 */
#include "graphql/tests/test_schema.h"

#include "graphql/error.h"

namespace quorvia::graphql::testing {

namespace json = boost::json;

// The SDL uses each kind of definition the engine handles, so tests can reach each path: custom
// scalars, a directive with a defaulted argument, an interface, an enum, a union, input objects
// with defaults and a trailing `extend type`. The default `days: Int = 0` is what the values tests
// expect to see filled in. The `first: Int = 2` default is what the Task.tags resolver reads.
// Query.version comes only from the extension, and make_test_schema attaches a resolver to it.
const char* const kTestSdl = R"graphql(
"""
Types shaped like the workspace's records.
"""
schema {
  query: Query
  mutation: Mutation
  subscription: Subscription
}

scalar DateTime
scalar JSON

directive @cached(seconds: Int = 60) on FIELD

interface Node {
  id: ID!
}

enum Priority { LOW MEDIUM HIGH }

type User implements Node {
  id: ID!
  firstname: String
  lastname: String
  email: String
  friends: [User!]
}

"A task on a board."
type Task implements Node {
  id: ID!
  name: String!
  priority: Priority
  done: Boolean
  estimate: Float
  users: [User]
  author: User!
  "Tags, the first few."
  tags(first: Int = 2): [String!]!
  createdAt: DateTime
}

union SearchResult = User | Task

input LengthInput {
  minutes: Int
  hours: Int
  days: Int = 0
  weeks: Int
}

input TaskInput {
  name: String!
  priority: Priority
  length: LengthInput
  tags: [String!]
}

type Query {
  getUser(id: ID!): User
  getTask(id: ID!): Task
  getTasks(project: ID): [Task!]!
  node(id: ID!): Node
  search(text: String!): [SearchResult!]!
  echo(
    id: ID
    text: String
    count: Int
    ratio: Float
    flag: Boolean
    priority: Priority
    ids: [ID!]
    input: TaskInput
    when: DateTime
    data: JSON
  ): JSON
  failing: String
  failingRequired: String!
  notAList: [String]
}

type Mutation {
  append(value: String!): [String!]!
  setTask(input: TaskInput!): Task
}

type Subscription {
  subTask(team: ID!): Task
  subUser(team: ID!): User
}

extend type Query {
  version: String
}
)graphql";

namespace {

// The function-local static is parsed on the first call, and C++ initialises it only once, even
// when threads race. Each later call returns a reference to the same array. The third record's id
// is a JSON integer rather than a string, which is the case find_by_id's numeric branch exists
// for.
const json::array& users() {
  static const json::array data = json::parse(R"([
    {"id": "u1", "firstname": "Ada", "lastname": "Lovelace", "email": "ada@example.com"},
    {"id": "u2", "firstname": "Alan", "lastname": "Turing", "friends": [{"id": "u1", "firstname": "Ada"}]},
    {"id": 42, "firstname": "Numeric"}
  ])")
                                      .as_array();
  return data;
}

// Tasks carry an author_id instead of an author object, and the Task.author resolver turns that
// into a user record. The project key is not in the SDL and is read only by the getTasks filter.
// The null inside t1's users list fills a nullable list item.
const json::array& tasks() {
  static const json::array data = json::parse(R"([
    {"id": "t1", "name": "Write plan", "priority": "HIGH", "done": false, "estimate": 1.5,
     "author_id": "u1", "tags": ["a", "b", "c"], "users": [{"id": "u1"}, null],
     "createdAt": "2024-01-02T03:04:05Z", "project": "p1"},
    {"id": "t2", "name": "Review", "priority": "LOW", "done": true, "estimate": 2,
     "author_id": "u2", "tags": [], "project": "p1"},
    {"id": "t3", "name": "Orphan", "author_id": "nobody", "tags": ["x"], "project": "p2"},
    {"id": "t4", "name": "Bad estimate", "estimate": "abc", "author_id": "u1", "tags": [],
     "project": "p3"}
  ])")
                                      .as_array();
  return data;
}

// Scans the records in order and returns a copy of the first match, or JSON null when nothing
// matches. A record matches when its id equals the requested value, or when the record id is an
// integer whose decimal text equals a requested string. For example, a record id of 42 matches
// both 42 and "42". A string record id "7" does not match an integer 7, because the conversion
// runs in one direction only.
json::value find_by_id(const json::array& records, const json::value& id) {
  for (const json::value& record : records) {
    // at() throws when a record has no "id" key; every record in both arrays has one.
    const json::value& record_id = record.at("id");
    if (record_id == id || (record_id.is_int64() && id.is_string() &&
                            std::to_string(record_id.get_int64()) == id.get_string())) {
      return record;
    }
  }
  // nullptr converts to a JSON null value, which callers pass back as a null field or test with
  // is_null().
  return nullptr;
}

}  // namespace

// Each call parses the SDL again and returns an independent schema, so a test can change its own
// copy without touching the shared one.
Schema make_test_schema() {
  Schema schema = Schema::from_sdl(kTestSdl);

  schema.set_resolver("Query", "getUser", [](const json::value&, const json::object& args, void*) {
    // id is declared ID!, so at() assumes the argument is always present. An ID written as "42"
    // still reaches the integer-id record through find_by_id.
    return find_by_id(users(), args.at("id"));
  });
  schema.set_resolver("Query", "getTask",
                      [](const json::value&, const json::object& args, void*) -> json::value {
                        // The "bad" id throws before any lookup, so it fails even though no record
                        // has that id.
                        if (args.at("id") == "bad") throw GraphQLError("Wrong Task");
                        return find_by_id(tasks(), args.at("id"));
                      });
  schema.set_resolver("Query", "getTasks", [](const json::value&, const json::object& args, void*) {
    json::array out;
    for (const json::value& task : tasks()) {
      // An absent project argument keeps every task. A project given as explicit null is present
      // but equals no task's project, so the result is an empty list.
      const json::value* project = args.if_contains("project");
      if (!project || task.at("project") == *project) out.push_back(task);
    }
    return out;
  });
  schema.set_resolver("Query", "node", [](const json::value&, const json::object& args, void*) {
    // Users are searched before tasks, so an id present in both arrays would resolve to the user.
    // The Node type resolver then picks the object type from the returned record.
    json::value found = find_by_id(users(), args.at("id"));
    return found.is_null() ? find_by_id(tasks(), args.at("id")) : found;
  });
  // Node finds the object type from the record's shape; SearchResult uses "__typename".
  schema.set_type_resolver("Node", [](const json::value& value, void*) {
    // Only task records have a "name" key, so its presence selects Task and anything else falls
    // back to User. as_object() throws if the resolved value is not an object.
    return value.as_object().contains("name") ? std::string("Task") : std::string("User");
  });
  // Ignores the text argument and always returns the first user and the second task. Copying each
  // into a local json::object lets __typename be added without changing the static arrays.
  schema.set_resolver("Query", "search", [](const json::value&, const json::object&, void*) {
    json::object user = users().at(0).as_object();
    user["__typename"] = "User";
    json::object task = tasks().at(1).as_object();
    task["__typename"] = "Task";
    return json::array{user, task};
  });
  schema.set_resolver("Query", "echo",
                      [](const json::value&, const json::object& args, void*) { return args; });
  schema.set_resolver("Query", "failing",
                      [](const json::value&, const json::object&, void*) -> json::value {
                        throw GraphQLError("Boom");
                      });
  schema.set_resolver("Query", "failingRequired",
                      [](const json::value&, const json::object&, void*) { return nullptr; });
  schema.set_resolver("Query", "notAList",
                      [](const json::value&, const json::object&, void*) { return "text"; });
  schema.set_resolver("Query", "version",
                      [](const json::value&, const json::object&, void*) { return "1.0"; });

  schema.set_resolver("Task", "author", [](const json::value& parent, const json::object&, void*) {
    // A task with no matching author_id (t3's "nobody") yields null for a field declared User!.
    return find_by_id(users(), parent.at("author_id"));
  });
  schema.set_resolver("Task", "tags",
                      [](const json::value& parent, const json::object& args, void*) {
                        // args.at("first") relies on the SDL default of 2 being supplied when the
                        // query omits the argument. as_int64() throws unless the value is an
                        // integer. For example, t1's tags [a, b, c] with the default first of 2
                        // give [a, b], and t2's empty tags give [].
                        const json::array& all = parent.at("tags").as_array();
                        const auto first = static_cast<std::size_t>(args.at("first").as_int64());
                        json::array out;
                        for (std::size_t i = 0; i < all.size() && i < first; ++i) {
                          out.push_back(all[i]);
                        }
                        return out;
                      });

  schema.set_resolver("Mutation", "append",
                      [](const json::value&, const json::object& args, void* context) {
                        // The context must point to a TestContext. Its log outlives each call, so
                        // every append returns all values appended so far through that context:
                        // appending "a" and then "b" returns ["a", "b"].
                        auto& log = static_cast<TestContext*>(context)->log;
                        log.emplace_back(args.at("value").as_string());
                        json::array out;
                        for (const std::string& entry : log) out.emplace_back(entry);
                        return out;
                      });

  // The first hook accepts any JSON string containing a 'T' and returns it unchanged, and throws
  // GraphQLError otherwise. For example, "tomorrow" is rejected and so is a number. The second
  // slot of ScalarCoercion is left null.
  schema.set_scalar_coercion(
      "DateTime", ScalarCoercion{[](const json::value& value) -> json::value {
                                   // Enough of ISO 8601 for tests: a string with a "T".
                                   if (!value.is_string() ||
                                       value.get_string().find('T') == json::string::npos) {
                                     throw GraphQLError("DateTime must be an ISO 8601 date-time.");
                                   }
                                   return value;
                                 },
                                 nullptr});
  return schema;
}

json::object parse_object(const std::string& json_text) {
  // json::parse throws on malformed text, and as_object() throws when the text is valid JSON but
  // not an object.
  return json::parse(json_text).as_object();
}

const Schema& shared_test_schema() {
  // The function-local static is built once per test binary on first use. Because it is const,
  // callers cannot register further resolvers on it; a test that needs its own changes should call
  // make_test_schema.
  static const Schema instance = make_test_schema();
  return instance;
}

}  // namespace quorvia::graphql::testing
