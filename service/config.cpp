#include "config.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "net/client_address.h"

namespace quorvia {
namespace {

std::uint16_t parse_port(std::string_view text, std::string_view where) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value > 65535) {
    throw ConfigError(std::string(where) + ": \"" + std::string(text) + "\" is not a port number");
  }
  return static_cast<std::uint16_t>(value);
}

// Accepts "host:port", "[v6]:port" or ":port"; an empty host keeps `fallback_host`.
ListenAddress parse_listen(std::string_view text, std::string_view fallback_host,
                           std::string_view where) {
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    throw ConfigError(std::string(where) + ": expected host:port, got \"" + std::string(text) +
                      "\"");
  }
  std::string_view host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  return ListenAddress{.host = std::string(host.empty() ? fallback_host : host),
                       .port = parse_port(text.substr(colon + 1), where)};
}

void apply_listen(std::string_view text, ServiceConfig& config, std::string_view where) {
  const ListenAddress address = parse_listen(text, config.listen_host, where);
  config.listen_host = address.host;
  config.listen_port = address.port;
}

// The TLS listener needs its certificate and key, and they mean nothing without it.
void check_tls(const ServiceConfig& config) {
  const bool has_files = !config.tls_certificate.empty() || !config.tls_private_key.empty();
  if (config.tls_listen && (config.tls_certificate.empty() || config.tls_private_key.empty())) {
    throw ConfigError("a TLS listener needs both --tls-cert and --tls-key");
  }
  if (!config.tls_listen && has_files) {
    throw ConfigError("--tls-cert and --tls-key need --tls-listen");
  }
}

void check_origin(const std::string& origin, std::string_view where) {
  const bool has_scheme = origin.starts_with("http://") || origin.starts_with("https://");
  const auto after_scheme = origin.find("://") + 3;
  if (!has_scheme || origin.find('/', after_scheme) != std::string::npos ||
      origin.size() <= after_scheme) {
    throw ConfigError(std::string(where) + ": \"" + origin +
                      "\" is not an origin like https://app.example.com");
  }
}

bool is_dns_label(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
    return false;
  }
  return std::all_of(label.begin(), label.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

void check_trusted_proxy(const std::string& proxy, std::string_view where) {
  try {
    net::AddressRanges().add(proxy);
  } catch (const net::AddressRangeError& error) {
    throw ConfigError(std::string(where) + ": " + error.what());
  }
}

// The URL itself is not echoed: it usually carries the password.
void check_database_url(const std::string& url, std::string_view where) {
  if (!url.starts_with("postgresql://") && !url.starts_with("postgres://")) {
    throw ConfigError(std::string(where) +
                      " must be a PostgreSQL URL like postgresql://user:password@host:5432/db");
  }
}

// Instances that share a database must also share the signing secret: a secret made in each
// data directory would make one instance refuse the others' sessions.
void check_shared_secrets(const ServiceConfig& config) {
  if (!config.database_url.empty() && config.jwt_secret.empty()) {
    throw ConfigError(
        "a PostgreSQL database needs the config key \"jwtSecret\", the same on every instance");
  }
}

std::int64_t parse_seconds(const std::string& text, std::string_view where) {
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc{} || end != text.data() + text.size() || seconds <= 0) {
    throw ConfigError(std::string(where) + ": \"" + text + "\" is not a positive number");
  }
  return seconds;
}

const boost::json::value* find_key(const boost::json::object& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &it->value();
}

std::string string_key(const boost::json::object& object, std::string_view key) {
  const auto* value = find_key(object, key);
  if (!value->is_string())
    throw ConfigError("config key \"" + std::string(key) + "\" must be text");
  return std::string(value->as_string());
}

}  // namespace

std::string origin_host(std::string_view origin) {
  std::string host(
      origin.substr(origin.find("://") == std::string_view::npos ? 0 : origin.find("://") + 3));
  host = host.substr(0, host.find('/'));
  if (const auto colon = host.rfind(':'); colon != std::string::npos && host.back() != ']') {
    host.resize(colon);
  }
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

std::string checked_cookie_domain(std::string_view text, std::string_view where) {
  std::string domain;
  for (const char c : text)
    domain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // Browsers ignore a leading dot; keep the stored form plain.
  if (domain.starts_with('.')) domain.erase(0, 1);
  const auto fail = [&]() -> ConfigError {
    return ConfigError(std::string(where) + ": \"" + std::string(text) +
                       "\" is not a host name like example.com (no scheme, port or path)");
  };
  if (domain.empty() || domain.size() > 253) throw fail();
  bool all_numeric = true;
  std::size_t start = 0;
  while (true) {
    const auto dot = domain.find('.', start);
    const std::string_view label =
        std::string_view(domain).substr(start, dot == std::string::npos ? dot : dot - start);
    if (!is_dns_label(label)) throw fail();
    if (!std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      all_numeric = false;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Browsers refuse a Domain attribute that is an IP address.
  if (all_numeric) throw fail();
  return domain;
}

void apply_config_file(const std::filesystem::path& file, ServiceConfig& config) {
  std::ifstream input(file);
  if (!input) throw ConfigError("cannot read config file " + file.string());
  std::stringstream text;
  text << input.rdbuf();
  boost::json::error_code error;
  const auto document = boost::json::parse(text.str(), error);
  if (error || !document.is_object()) {
    throw ConfigError("config file " + file.string() + " is not a JSON object");
  }
  const auto& object = document.as_object();
  for (const auto& [key, value] : object) {
    if (key == "listen") {
      apply_listen(string_key(object, key), config, "config key \"listen\"");
    } else if (key == "dataDir") {
      config.data_dir = string_key(object, key);
    } else if (key == "staticDir") {
      config.static_dir = string_key(object, key);
    } else if (key == "publicOrigins") {
      if (!value.is_array()) throw ConfigError("config key \"publicOrigins\" must be a list");
      config.public_origins.clear();
      for (const auto& origin : value.as_array()) {
        if (!origin.is_string()) throw ConfigError("config key \"publicOrigins\" must list text");
        config.public_origins.emplace_back(origin.as_string());
        check_origin(config.public_origins.back(), "config key \"publicOrigins\"");
      }
    } else if (key == "maxBodyBytes") {
      if (!value.is_int64() || value.as_int64() <= 0) {
        throw ConfigError("config key \"maxBodyBytes\" must be a positive number");
      }
      config.max_body_bytes = static_cast<std::size_t>(value.as_int64());
    } else if (key == "maxAnonymousBodyBytes") {
      if (!value.is_int64() || value.as_int64() <= 0) {
        throw ConfigError("config key \"maxAnonymousBodyBytes\" must be a positive number");
      }
      config.max_anonymous_body_bytes = static_cast<std::size_t>(value.as_int64());
    } else if (key == "debugLogging") {
      if (!value.is_bool()) throw ConfigError("config key \"debugLogging\" must be true or false");
      config.debug_logging = value.as_bool();
    } else if (key == "accessTokenSeconds") {
      if (!value.is_int64() || value.as_int64() <= 0) {
        throw ConfigError("config key \"accessTokenSeconds\" must be a positive number");
      }
      config.access_token_seconds = value.as_int64();
    } else if (key == "jwtSecret") {
      config.jwt_secret = string_key(object, key);
      if (config.jwt_secret.size() < 32) {
        throw ConfigError("config key \"jwtSecret\" must be at least 32 characters");
      }
    } else if (key == "databaseUrl") {
      config.database_url = string_key(object, key);
      check_database_url(config.database_url, "config key \"databaseUrl\"");
    } else if (key == "devMail") {
      if (!value.is_bool()) throw ConfigError("config key \"devMail\" must be true or false");
      config.dev_mail = value.as_bool();
    } else if (key == "cookieDomain") {
      config.cookie_domain =
          checked_cookie_domain(string_key(object, key), "config key \"cookieDomain\"");
    } else if (key == "tlsListen") {
      config.tls_listen =
          parse_listen(string_key(object, key), "127.0.0.1", "config key \"tlsListen\"");
    } else if (key == "tlsCertificate") {
      config.tls_certificate = string_key(object, key);
    } else if (key == "tlsPrivateKey") {
      config.tls_private_key = string_key(object, key);
    } else if (key == "trustedProxies") {
      if (!value.is_array()) throw ConfigError("config key \"trustedProxies\" must be a list");
      config.trusted_proxies.clear();
      for (const auto& proxy : value.as_array()) {
        if (!proxy.is_string()) throw ConfigError("config key \"trustedProxies\" must list text");
        config.trusted_proxies.emplace_back(proxy.as_string());
        check_trusted_proxy(config.trusted_proxies.back(), "config key \"trustedProxies\"");
      }
    } else if (key == "localIdentity") {
      if (!value.is_bool()) {
        throw ConfigError("config key \"localIdentity\" must be true or false");
      }
      config.local_identity = value.as_bool();
    } else if (key == "drainSeconds") {
      if (!value.is_int64() || value.as_int64() <= 0) {
        throw ConfigError("config key \"drainSeconds\" must be a positive number");
      }
      config.drain_seconds = value.as_int64();
    } else if (key == "introspection") {
      if (!value.is_bool()) throw ConfigError("config key \"introspection\" must be true or false");
      config.introspection = value.as_bool();
    } else {
      throw ConfigError("unknown config key \"" + std::string(key) + "\"");
    }
  }
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  // The config file is applied first so that flags override it wherever they appear.
  std::optional<std::filesystem::path> config_file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--config") {
      if (i + 1 >= args.size()) throw ConfigError("--config needs a value");
      config_file = args[i + 1];
    }
  }
  if (config_file) apply_config_file(*config_file, parsed.config);

  bool origins_from_flags = false;
  bool proxies_from_flags = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      parsed.show_help = true;
      continue;
    }
    if (flag == "--debug") {
      parsed.config.debug_logging = true;
      continue;
    }
    if (flag == "--dev-mail") {
      parsed.config.dev_mail = true;
      continue;
    }
    if (flag == "--local-identity") {
      parsed.config.local_identity = true;
      continue;
    }
    if (flag == "--no-introspection") {
      parsed.config.introspection = false;
      continue;
    }
    if (i + 1 >= args.size()) throw ConfigError(flag + " needs a value");
    const std::string& value = args[++i];
    if (flag == "--config") {
      continue;
    } else if (flag == "--listen") {
      apply_listen(value, parsed.config, "--listen");
    } else if (flag == "--data-dir") {
      parsed.config.data_dir = value;
    } else if (flag == "--static-dir") {
      parsed.config.static_dir = value;
    } else if (flag == "--origin") {
      check_origin(value, "--origin");
      if (!origins_from_flags) parsed.config.public_origins.clear();
      origins_from_flags = true;
      parsed.config.public_origins.push_back(value);
    } else if (flag == "--trusted-proxy") {
      check_trusted_proxy(value, "--trusted-proxy");
      if (!proxies_from_flags) parsed.config.trusted_proxies.clear();
      proxies_from_flags = true;
      parsed.config.trusted_proxies.push_back(value);
    } else if (flag == "--database-url") {
      check_database_url(value, "--database-url");
      parsed.config.database_url = value;
    } else if (flag == "--tls-listen") {
      parsed.config.tls_listen = parse_listen(value, "127.0.0.1", "--tls-listen");
    } else if (flag == "--tls-cert") {
      parsed.config.tls_certificate = value;
    } else if (flag == "--tls-key") {
      parsed.config.tls_private_key = value;
    } else if (flag == "--cookie-domain") {
      parsed.config.cookie_domain = checked_cookie_domain(value, "--cookie-domain");
    } else if (flag == "--access-token-seconds") {
      parsed.config.access_token_seconds = parse_seconds(value, flag);
    } else if (flag == "--drain-seconds") {
      parsed.config.drain_seconds = parse_seconds(value, flag);
    } else {
      throw ConfigError("unknown flag " + flag + " (see --help)");
    }
  }
  check_tls(parsed.config);
  check_shared_secrets(parsed.config);
  return parsed;
}

std::string usage_text() {
  return R"(Usage: quorvia-service [flags]

  --config FILE      JSON config file (keys: listen, dataDir, staticDir, publicOrigins,
                     maxBodyBytes, maxAnonymousBodyBytes, debugLogging, accessTokenSeconds,
                     jwtSecret, databaseUrl, devMail, cookieDomain, localIdentity,
                     introspection, tlsListen, tlsCertificate, tlsPrivateKey,
                     trustedProxies, drainSeconds);
                     flags override it
  --listen HOST:PORT address to listen on (default 127.0.0.1:8080; port 0 picks a free one)
  --data-dir DIR     where the database and objects live (default var)
  --static-dir DIR   the client build to serve (default dist)
  --database-url URL PostgreSQL database (postgresql://user:password@host:port/db) shared
                     by every instance behind a balancer; needs jwtSecret in the config
                     file (default: SQLite in the data directory). The config file's
                     databaseUrl keeps the password out of the process list
  --origin ORIGIN    a page origin allowed to call the service; repeat for several
  --tls-listen HOST:PORT
                     also serve HTTPS here (needs --tls-cert and --tls-key)
  --tls-cert FILE    PEM certificate chain of the HTTPS listener
  --tls-key FILE     PEM private key of that certificate
  --access-token-seconds N
                     lifetime of an access token (default 900)
  --trusted-proxy ADDR
                     a proxy (address or network like 10.0.0.0/8) whose X-Forwarded-For
                     names the client, for the per-client limits; repeat for several
                     (default: none, the header is ignored)
  --cookie-domain HOST
                     Domain of the session cookies (e.g. example.com), so that the teams'
                     sub-domains share the session (default: host-only cookies)
  --dev-mail         list the local mail outbox at /api/dev/mail (development only)
  --local-identity   serve the local identity page in place of Google and Apple sign-in at
                     /api/oauth/google/start and /api/oauth/apple/start (development only:
                     anyone reaching it signs in as any address)
  --no-introspection refuse __schema and __type queries (GraphQL tooling reads the schema
                     through them; __typename keeps working)
  --drain-seconds N  on SIGTERM or SIGINT, how long requests in flight may take before
                     the remaining connections are cut (default 10); readiness turns
                     false and sockets are closed at once
  --debug            log debug lines too
  --help             show this text
)";
}

}  // namespace quorvia
