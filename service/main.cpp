// quorvia-service: the workspace service. Serves the API and the client build from one process.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <iostream>

#include "config.h"
#include "log.h"
#include "net/http_server.h"
#include "routes.h"
#include "store/instance.h"
#include "store/migrations.h"
#include "store/sqlite_database.h"

namespace {

std::string endpoint_url(const boost::asio::ip::tcp::endpoint& endpoint) {
  const auto address = endpoint.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return "http://" + host + ":" + std::to_string(endpoint.port());
}

int run(const quorvia::ServiceConfig& config) {
  namespace asio = boost::asio;
  using namespace quorvia;

  std::filesystem::create_directories(config.data_dir);
  store::SqliteDatabase db(config.data_dir / "quorvia.db");
  const int applied = store::apply_migrations(db, store::builtin_migrations());
  const std::string instance_id = store::ensure_instance_id(db);
  log::info("database ready", {{"path", (config.data_dir / "quorvia.db").string()},
                               {"migrationsApplied", applied},
                               {"schemaVersion", store::schema_version(db)}});

  api::GraphqlApi graphql(api::builtin_schema_sdl());
  graphql.finish_wiring();
  log::info("schema ready", {{"pendingRootFields", graphql.pending_root_fields().size()}});
  bus::EventBus bus;

  asio::io_context io(1);
  RouteContext routes{
      .static_dir = config.static_dir,
      .graphql = &graphql,
      .bus = &bus,
      .origins = net::OriginPolicy(config.public_origins),
      .socket_limits = {},
      .health =
          [&db, instance_id] {
            return boost::json::object{{"instance", instance_id},
                                       {"schemaVersion", store::schema_version(db)}};
          },
  };
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(config.listen_host),
                                         config.listen_port);
  net::HttpServer server(io, endpoint, config.max_body_bytes, make_request_handler(routes),
                         make_upgrade_handler(routes));
  server.start();
  // Catch the stop signals before announcing the address, so a supervisor that stops us right
  // after "listening" still gets a clean shutdown.
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code& error, int signal_number) {
    if (error) return;
    log::info("shutting down", {{"signal", signal_number}});
    server.stop();
  });
  log::info("listening", {{"url", endpoint_url(server.local_endpoint())}});

  io.run();
  log::info("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  quorvia::ParsedCommandLine parsed;
  try {
    parsed = quorvia::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const quorvia::ConfigError& error) {
    std::cerr << "quorvia-service: " << error.what() << "\n\n" << quorvia::usage_text();
    return 2;
  }
  if (parsed.show_help) {
    std::cout << quorvia::usage_text();
    return 0;
  }
  if (parsed.config.debug_logging) quorvia::log::set_min_level(quorvia::log::Level::debug);
  try {
    return run(parsed.config);
  } catch (const std::exception& failure) {
    quorvia::log::error("service failed to start", {{"error", failure.what()}});
    return 1;
  }
}
