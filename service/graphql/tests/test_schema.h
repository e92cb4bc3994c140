#pragma once

// A small workspace-shaped schema with in-memory data, shared by the engine's tests.

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "graphql/schema.h"

namespace quorvia::graphql::testing {

extern const char* const kTestSdl;

// What resolvers of the test schema record through the context pointer.
struct TestContext {
  std::vector<std::string> log;
};

// The schema with resolvers wired to fixed data:
//   users u1 (Ada Lovelace), u2 (Alan Turing), 42 (numeric id);
//   tasks t1 and t2 (fine), t3 (author missing), t4 (estimate not a number);
//   getTask(id: "bad") fails with "Wrong Task".
Schema make_test_schema();

// make_test_schema(), made once and shared by the tests of one binary.
const Schema& shared_test_schema();

boost::json::object parse_object(const std::string& json_text);

}  // namespace quorvia::graphql::testing
