// The service's GraphQL surface in process: what reaches a client and what reaches the log.
#include "api/graphql_api.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

namespace quorvia::api {
namespace {

namespace json = boost::json;

// A failure the client must not read is logged as one JSON line carrying the detail and the
// error id the client was given.
TEST(GraphqlApi, LogsTheDetailOfAnInternalFailureUnderTheIdTheClientSees) {
  GraphqlApi api("type Query { broken: Int }");
  api.schema().set_resolver("Query", "broken",
                            [](const json::value&, const json::object&, void*) -> json::value {
                              throw std::runtime_error("SQLITE secret detail");
                            });
  api.finish_wiring();

  ::testing::internal::CaptureStderr();
  const json::object response = api.run("{ broken }", "", {}, nullptr).to_json();
  const std::string log = ::testing::internal::GetCapturedStderr();

  const json::value& error = response.at("errors").at(0);
  const json::string& id = error.at("extensions").at("errorId").as_string();
  EXPECT_EQ(json::serialize(response).find("SQLITE"), std::string::npos);
  json::object logged;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const json::object entry = json::parse(line).as_object();
    if (entry.contains("errorId") && entry.at("errorId") == id) logged = entry;
  }
  ASSERT_FALSE(logged.empty()) << log;
  EXPECT_EQ(logged.at("level"), "error");
  EXPECT_NE(std::string(logged.at("error").as_string()).find("SQLITE secret detail"),
            std::string::npos);
}

}  // namespace
}  // namespace quorvia::api
