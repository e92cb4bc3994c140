#include <gtest/gtest.h>

#include "service_process.h"
#include "store/migrations.h"

namespace quorvia::testing {
namespace {

TEST(ServiceHttp, HealthReportsTheSameDataAndANewProcessAfterARestart) {
  ServiceProcess service;
  const auto first = service.request(http::verb::get, "/api/health");
  ASSERT_EQ(first.result_int(), 200);
  const auto first_body = boost::json::parse(first.body()).as_object();
  EXPECT_EQ(first_body.at("status"), "ok");
  EXPECT_EQ(first_body.at("schemaVersion"),
            quorvia::store::builtin_migrations(quorvia::store::Dialect::sqlite).back().version);

  ASSERT_EQ(service.stop(), 0);
  service.start();
  const auto second = service.request(http::verb::get, "/api/health");
  const auto second_body = boost::json::parse(second.body()).as_object();
  EXPECT_EQ(second_body.at("instance"), first_body.at("instance"));
  // The same data, another process.
  EXPECT_EQ(first_body.at("process").as_string().size(), 12U);
  EXPECT_NE(second_body.at("process"), first_body.at("process"));
}

TEST(ServiceHttp, ServesClientRoutesFilesAndErrors) {
  ServiceProcess service;
  write_file(service.root() / "dist" / "assets" / "app-1a2b.js", "console.log(1)");
  struct Case {
    http::verb method;
    std::string target;
    int status;
    std::string body_or_type;
  };
  const std::vector<Case> cases = {
      {http::verb::get, "/", 200, "<title>shell</title>"},
      {http::verb::get, "/overview/tasks?t=abc", 200, "<title>shell</title>"},
      {http::verb::get, "/assets/app-1a2b.js", 200, "console.log(1)"},
      {http::verb::get, "/assets/missing.js", 404, "Not found."},
      {http::verb::get, "/_next/anything", 404, "Not found."},
      {http::verb::get, "/%2e%2e/%2e%2e/etc/passwd", 400, "Bad path."},
      {http::verb::get, "/api/nothing-here", 404, "{\"error\":\"Unknown API path.\"}"},
      {http::verb::delete_, "/overview", 405, "Use GET."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const auto response = service.request(c.method, c.target);
    EXPECT_EQ(response.result_int(), c.status);
    EXPECT_EQ(response.body(), c.body_or_type);
  }
  const auto shell = service.request(http::verb::get, "/signin");
  EXPECT_EQ(shell[http::field::cache_control], "no-cache");
  EXPECT_EQ(shell[http::field::content_type], "text/html; charset=utf-8");
}

TEST(ServiceHttp, KeepsConnectionsAliveAcrossRequests) {
  ServiceProcess service;
  boost::asio::io_context io;
  boost::beast::tcp_stream stream(io);
  stream.connect({boost::asio::ip::make_address("127.0.0.1"), service.port()});
  for (int i = 0; i < 3; ++i) {
    const auto response =
        ServiceProcess::exchange(stream, http::verb::get, "/api/health", {}, true);
    EXPECT_EQ(response.result_int(), 200);
    EXPECT_TRUE(response.keep_alive());
  }
}

TEST(ServiceHttp, RefusesBodiesOverTheLimit) {
  auto root = make_temp_dir();
  write_file(root / "config.json", R"({"maxBodyBytes": 1024})");
  ServiceProcess service({"--config", (root / "config.json").string()});
  EXPECT_EQ(service.request(http::verb::post, "/api/health", std::string(2048, 'x')).result_int(),
            413);
  EXPECT_EQ(service.request(http::verb::get, "/api/health").result_int(), 200);
  std::filesystem::remove_all(root);
}

TEST(ServiceHttp, ServesTheReleaseMetadataOnlyWhilePublished) {
  ServiceProcess service;
  // A client build may carry a file of that name; it is never what the desktop host gets.
  write_file(service.root() / "dist" / "update-metadata.json", R"({"version":"0.0.1"})");
  const auto unpublished = service.request(http::verb::get, "/update-metadata.json");
  EXPECT_EQ(unpublished.result_int(), 404);
  EXPECT_EQ(boost::json::parse(unpublished.body()).at("error"), "No release is published.");

  const std::string metadata = R"({"version":"3.2.0","platforms":{}})";
  write_file(service.root() / "var" / "update-metadata.json", metadata);
  const auto published = service.request(http::verb::get, "/update-metadata.json");
  EXPECT_EQ(published.result_int(), 200);
  EXPECT_EQ(published.body(), metadata);
  EXPECT_EQ(published[http::field::content_type], "application/json");
  EXPECT_EQ(published[http::field::cache_control], "no-cache");
  EXPECT_EQ(service.request(http::verb::post, "/update-metadata.json").result_int(), 405);
}

TEST(ServiceHttp, ShutsDownCleanlyOnSigterm) {
  ServiceProcess service;
  EXPECT_EQ(service.stop(SIGTERM), 0);
  const auto& log = service.log_after_stop();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(boost::json::parse(log.back()).at("msg"), "stopped");
}

}  // namespace
}  // namespace quorvia::testing
