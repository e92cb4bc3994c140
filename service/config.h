#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvia {

struct ListenAddress {
  std::string host;
  std::uint16_t port = 0;
};

// Everything the service needs to start; built from a JSON config file and command-line flags,
// where flags win.
struct ServiceConfig {
  std::string listen_host = "127.0.0.1";
  std::uint16_t listen_port = 8080;  // 0 picks a free port, reported in the "listening" log line
  // A second listener speaking HTTPS with this certificate; the same routes answer on both.
  std::optional<ListenAddress> tls_listen;
  std::filesystem::path tls_certificate;  // PEM chain
  std::filesystem::path tls_private_key;  // PEM
  std::filesystem::path data_dir = "var";
  std::filesystem::path static_dir = "dist";
  // Page origins allowed to make credentialed requests (CORS and the socket origin check).
  std::vector<std::string> public_origins;
  std::size_t max_body_bytes = 64UL * 1024 * 1024;  // image data URLs travel inside GraphQL bodies
  // The body limit of requests without a verified session: signing up, signing in and resetting
  // a password send a few KB.
  std::size_t max_anonymous_body_bytes = 64UL * 1024;
  bool debug_logging = false;
  // Lifetime of an access token; short in tests so that refreshing can be exercised.
  std::int64_t access_token_seconds = std::int64_t{15} * 60;
  // Signing secret for access tokens; empty: read or made in the data directory.
  std::string jwt_secret;
  // A PostgreSQL connection URL (postgresql://user:password@host:port/database); empty: the
  // embedded SQLite database in the data directory. Several instances on one PostgreSQL
  // database serve together behind a balancer.
  std::string database_url;
  // Serves the local mail outbox at /api/dev/mail (development and tests only).
  bool dev_mail = false;
  // Domain attribute of the session cookies (a host name such as "example.com"), so that the
  // teams' sub-domains share one session; empty: host-only cookies.
  std::string cookie_domain;
  // Serves the local identity page that stands in for Google and Apple sign-in: anyone who
  // reaches it can sign in as any address, so development and tests only.
  bool local_identity = false;
  // Proxies in front of the service (addresses or CIDR networks) whose X-Forwarded-For names
  // the client; empty: the header is never believed.
  std::vector<std::string> trusted_proxies;
  // On SIGTERM or SIGINT, how long requests in flight may take to finish before the remaining
  // connections are cut and the process exits.
  std::int64_t drain_seconds = 10;
  // Answers __schema and __type, which GraphQL tooling reads; a public deployment may turn it
  // off so that strangers cannot list every operation.
  bool introspection = true;
};

// The host of a page origin ("https://app.example.com:8443" -> "app.example.com"), lower-cased.
std::string origin_host(std::string_view origin);

// The cookie domain as the service uses it (lower-cased, without a leading dot); throws
// ConfigError naming `where` unless it is a host name without scheme, port or path.
std::string checked_cookie_domain(std::string_view text, std::string_view where);

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParsedCommandLine {
  ServiceConfig config;
  bool show_help = false;
};

// Throws ConfigError with a message naming the bad flag or key.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args);
void apply_config_file(const std::filesystem::path& file, ServiceConfig& config);
std::string usage_text();

}  // namespace quorvia
