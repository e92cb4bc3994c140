// quorvia-service: the workspace service. Serves the API and the client build from one process.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "api/oauth_local.h"
#include "api/operations.h"
#include "api/readiness.h"
#include "api/services.h"
#include "auth/crypto.h"
#include "config.h"
#include "log.h"
#include "net/http_server.h"
#include "net/tls_relay.h"
#include "routes.h"
#include "schema/accounts.h"
#include "schema/domains.h"
#include "schema/sessions.h"
#include "store/open_store.h"
#include "store/postgres/pg_event_listener.h"

namespace {

std::string endpoint_url(const boost::asio::ip::tcp::endpoint& endpoint,
                         std::string_view scheme = "http") {
  const auto address = endpoint.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return std::string(scheme) + "://" + host + ":" + std::to_string(endpoint.port());
}

// The HTTPS listener relays to the plain one; a plain listener on every address is reached
// through loopback.
std::unique_ptr<quorvia::net::TlsRelay> start_tls_relay(boost::asio::io_context& io,
                                                        const quorvia::ListenAddress& listen,
                                                        boost::asio::ip::tcp::endpoint plain,
                                                        const quorvia::ServiceConfig& config,
                                                        quorvia::net::RelayedPeers& relayed) {
  namespace ip = boost::asio::ip;
  if (plain.address().is_unspecified()) {
    plain.address(plain.address().is_v6() ? ip::address(ip::address_v6::loopback())
                                          : ip::address(ip::address_v4::loopback()));
  }
  auto relay = std::make_unique<quorvia::net::TlsRelay>(
      io, ip::tcp::endpoint(ip::make_address(listen.host), listen.port), plain,
      quorvia::net::make_server_tls_context(config.tls_certificate, config.tls_private_key),
      relayed);
  relay->start();
  return relay;
}

// The access-token secret: from the config, else from the data directory, made there (readable
// by this user only) on first start. Never logged.
std::string load_jwt_secret(const quorvia::ServiceConfig& config) {
  if (!config.jwt_secret.empty()) return config.jwt_secret;
  const auto file = config.data_dir / "jwt-secret";
  if (std::ifstream input(file); input) {
    std::string secret;
    std::getline(input, secret);
    if (secret.size() >= 32) return secret;
    throw std::runtime_error("the secret in " + file.string() + " is too short");
  }
  std::string secret = quorvia::auth::random_hex(32);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw std::runtime_error("cannot create " + file.string());
  const std::string line = secret + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write " + file.string());
  return secret;
}

// Bounds a drain: when the I/O loop has not ended `limit` after the stop signal, it is stopped
// and the connections still open are cut. Waits on a thread of its own, because a timer on the
// loop would itself keep the loop running.
class DrainDeadline {
 public:
  DrainDeadline() = default;
  DrainDeadline(const DrainDeadline&) = delete;
  DrainDeadline& operator=(const DrainDeadline&) = delete;
  ~DrainDeadline() { disarm(); }

  void arm(boost::asio::io_context& io, std::chrono::seconds limit) {
    if (watcher_.joinable()) return;
    watcher_ = std::thread([this, &io, limit] {
      std::unique_lock lock(mutex_);
      if (loop_ended_.wait_for(lock, limit, [this] { return ended_; })) return;
      quorvia::log::warn("draining took too long; cutting the remaining connections",
                         {{"seconds", limit.count()}});
      io.stop();
    });
  }

  // The loop has ended.
  void disarm() {
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    loop_ended_.notify_all();
    if (watcher_.joinable()) watcher_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable loop_ended_;
  bool ended_ = false;
  std::thread watcher_;
};

int run(const quorvia::ServiceConfig& config) {
  namespace asio = boost::asio;
  using namespace quorvia;

  std::filesystem::create_directories(config.data_dir);
  const std::unique_ptr<store::Store> opened =
      store::open_store(config.database_url, config.data_dir);
  store::Store& store = *opened;
  const std::string instance_id = store.instance_id();
  log::info("database ready", {{"location", store.location()},
                               {"migrationsApplied", store.migrations_applied()},
                               {"schemaVersion", store.schema_version()}});

  auth::init_crypto();
  // Which of several processes on the same data answered: for operators reading the
  // balancer's logs beside ours. Random, so it tells nothing about the machine.
  const std::string process_id = auth::random_hex(6);
  bus::EventBus bus;
  // Alone on SQLite, events go from the commit straight onto the bus; beside other instances
  // on PostgreSQL, every instance delivers them from the event log (see below).
  const bool shared_database = !config.database_url.empty();
  bus::LoggedEventDelivery logged_delivery(store.events(), bus);
  std::unique_ptr<bus::Announcer> announcer;
  if (shared_database) {
    announcer = std::make_unique<bus::LoggedAnnouncer>(store, logged_delivery);
  } else {
    announcer = std::make_unique<bus::LocalAnnouncer>(store, bus);
  }
  api::AccountsOptions account_options;
  account_options.jwt_secret = load_jwt_secret(config);
  account_options.access_token_seconds = config.access_token_seconds;
  if (!config.public_origins.empty()) account_options.page_origin = config.public_origins.front();
  account_options.secure_cookies =
      !config.public_origins.empty() && config.public_origins.front().starts_with("https://");
  account_options.cookie_domain = config.cookie_domain;
  // The pages read the "user" and "ws-access-token" cookies: their origins must lie inside the
  // cookie domain, or the pages never see the session.
  for (const auto& origin : config.public_origins) {
    const std::string host = origin_host(origin);
    account_options.own_hosts.push_back(host);
    if (!config.cookie_domain.empty() && host != config.cookie_domain &&
        !host.ends_with("." + config.cookie_domain)) {
      log::warn("a page origin lies outside the cookie domain",
                {{"origin", origin}, {"cookieDomain", config.cookie_domain}});
    }
  }
  const api::Clock clock;
  api::RateLimits limits(store);
  api::Mailer mailer(store.outbox(), clock, account_options.page_origin);
  api::Services services{.store = store,
                         .announcer = *announcer,
                         .accounts = account_options,
                         .limits = limits,
                         .mailer = mailer,
                         .clock = clock};

  api::GraphqlApi graphql(api::builtin_schema_sdl());
  api::OperationRegistry operations(graphql.schema(), services);
  schema::register_domains(operations, services);
  graphql.finish_wiring();
  graphql.set_introspection(config.introspection);
  log::info("schema ready", {{"pendingRootFields", graphql.pending_root_fields().size()}});

  // Ready unless draining or unable to reach the database. SQLite's file answers at once and is
  // asked inline; a database over the network is watched from a thread of its own, so one that
  // stops answering never holds the I/O thread.
  const api::Readiness::DatabaseProbe probe = [&store] { return store.reachable(); };
  api::Readiness readiness(shared_database ? nullptr : probe);
  std::unique_ptr<api::DatabaseWatch> database_watch;
  if (shared_database) database_watch = std::make_unique<api::DatabaseWatch>(readiness, probe);
  asio::io_context io(1);
  // The event log's events, this instance's own included, reach the bus on the I/O thread in
  // sequence order. The listening connection is named after the process, so that an operator
  // can find one instance's.
  std::unique_ptr<store::PgEventListener> event_listener;
  if (shared_database) {
    store::PgEventListenerOptions listening;
    listening.application_name = "quorvia-events-" + std::to_string(getpid());
    listening.on_missed_events = [&readiness] { readiness.restart_sockets(); };
    event_listener = std::make_unique<store::PgEventListener>(
        config.database_url,
        [&io, &logged_delivery](std::vector<store::EventRow> events) {
          asio::post(io, [&logged_delivery, events = std::move(events)] {
            logged_delivery.deliver(events);
          });
        },
        listening);
    logged_delivery.start_after(event_listener->started_after());
    log::info("following the event log", {{"after", event_listener->started_after()}});
  }
  RouteContext routes{
      .static_dir = config.static_dir,
      .graphql = &graphql,
      .bus = &bus,
      .origins = net::OriginPolicy(config.public_origins),
      .socket_limits = {},
      .health =
          [&store, instance_id, process_id] {
            return boost::json::object{{"instance", instance_id},
                                       {"process", process_id},
                                       {"schemaVersion", store.schema_version()}};
          },
      .readiness = &readiness,
      .authenticate =
          [&services](api::RequestContext& context, std::string_view token) {
            schema::authenticate(services, context, token);
          },
      .dev_mail = nullptr,
      .update_metadata_file = config.data_dir / "update-metadata.json",
  };
  if (config.dev_mail) {
    routes.dev_mail = [&services](std::string_view recipient) {
      return schema::outbox(services, recipient);
    };
    log::warn("the local mail outbox is served at /api/dev/mail");
  }
  std::unique_ptr<api::LocalIdentity> local_identity;
  if (config.local_identity) {
    local_identity = std::make_unique<api::LocalIdentity>(
        api::LocalIdentityOptions{.origins = net::OriginPolicy(config.public_origins),
                                  .secure_cookies = account_options.secure_cookies},
        [&services](api::RequestContext& context, std::string_view provider, std::string_view email,
                    std::string_view full_name, const api::SignInState& state) {
          return schema::sign_in_with_provider(services, context, provider, email, full_name,
                                               state.project.value_or(""),
                                               state.invited.value_or(""));
        });
    routes.local_identity = local_identity.get();
    log::warn(
        "the local identity page stands in for Google and Apple sign-in at "
        "/api/oauth/{google,apple}/start: anyone reaching it signs in as any address");
  }
  // Argon2 runs beside the I/O thread, on half the cores: a sign-in never stalls the others.
  api::PasswordWorkers password_workers(std::max(1U, std::thread::hardware_concurrency() / 2));
  routes.password_workers = &password_workers;
  routes.password_planner = [&operations](std::string_view root_field,
                                          const boost::json::object& arguments) {
    return operations.password_work(root_field, arguments);
  };
  // Who a request comes from, for the per-client limits: see net/client_address.h.
  net::RelayedPeers relayed_peers;
  net::ClientAddressPolicy client_addresses{.relayed = &relayed_peers, .trusted_proxies = {}};
  for (const auto& proxy : config.trusted_proxies) client_addresses.trusted_proxies.add(proxy);
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(config.listen_host),
                                         config.listen_port);
  net::HttpServer server(io, endpoint, config.max_body_bytes, make_request_handler(routes),
                         make_upgrade_handler(routes));
  server.set_deferred_handler(make_deferred_handler(routes));
  server.set_client_address_policy(&client_addresses);
  server.set_body_limit_policy(
      make_body_limit_policy(routes, config.max_body_bytes, config.max_anonymous_body_bytes));
  server.start();
  std::unique_ptr<net::TlsRelay> tls_relay;
  if (config.tls_listen) {
    tls_relay =
        start_tls_relay(io, *config.tls_listen, server.local_endpoint(), config, relayed_peers);
  }
  // Catch the stop signals before announcing the address, so a supervisor that stops us right
  // after "listening" still gets a clean shutdown. Draining: readiness turns false so that a
  // balancer sends nothing more, the listeners close, sockets are closed with "service
  // restart" so their clients reconnect elsewhere, and requests in flight get their answers,
  // for at most the drain time.
  DrainDeadline drain_deadline;
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code& error, int signal_number) {
    if (error) return;
    log::info("shutting down", {{"signal", signal_number}, {"drainSeconds", config.drain_seconds}});
    readiness.start_draining();
    server.stop();
    if (tls_relay) tls_relay->stop();
    drain_deadline.arm(io, std::chrono::seconds(config.drain_seconds));
  });
  log::info("listening", {{"url", endpoint_url(server.local_endpoint())}, {"process", process_id}});
  if (tls_relay) {
    log::info("listening", {{"url", endpoint_url(tls_relay->local_endpoint(), "https")}});
  }

  io.run();
  drain_deadline.disarm();
  // Before the bus it posts to goes.
  event_listener.reset();
  log::info("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Answers of a few hundred KB are built and dropped on every request. By default glibc hands
  // such memory back to the kernel at once, and the next answer faults it in again page by
  // page; keeping some spare saves that churn. mallopt is not safe beside other threads, and
  // none exists yet this early.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);   // NOLINT(concurrency-mt-unsafe)
  mallopt(M_TRIM_THRESHOLD, 32 << 20);  // NOLINT(concurrency-mt-unsafe)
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
