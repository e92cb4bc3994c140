/*
 * Tests how parse_command_line turns a list of flags, plus any JSON file named by --config, into
 * the ServiceConfig it returns in .config, and how bad input ends in a ConfigError whose message
 * names the problem. Tests that read a file write JSON to a fixed name under the temporary
 * directory, parse it and then remove it. Writing the same path again with std::ofstream truncates
 * the file, so each case in a test sees only the JSON written just before it. apply_config_file is
 * also called on its own, on a default ServiceConfig, to test the file reader alone.
 */
#include "config.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quorvia {
namespace {

TEST(Config, FlagsOverrideTheConfigFile) {
  const auto file = std::filesystem::temp_directory_path() / "quorvia-config-test.json";
  std::ofstream(file) << R"({"listen": "0.0.0.0:9000", "dataDir": "/srv/q",
                            "publicOrigins": ["https://app.example.com"], "maxBodyBytes": 100})";
  const auto parsed = parse_command_line(
      {"--listen", "127.0.0.1:0", "--config", file.string(), "--origin", "http://localhost:5173"});
  EXPECT_EQ(parsed.config.listen_host, "127.0.0.1");
  // A port of 0 is a valid value for the parser.
  EXPECT_EQ(parsed.config.listen_port, 0);
  EXPECT_EQ(parsed.config.data_dir, "/srv/q");
  EXPECT_EQ(parsed.config.max_body_bytes, 100U);
  EXPECT_EQ(parsed.config.public_origins, std::vector<std::string>{"http://localhost:5173"});
  std::filesystem::remove(file);
}

// The default is empty. ".Quorvia.Example" comes out as "quorvia.example", so the leading dot is
// dropped and letters are lowered. A single-label name such as "localhost" is accepted unchanged.
TEST(Config, CookieDomainIsAPlainLowerCaseHostName) {
  EXPECT_EQ(ServiceConfig{}.cookie_domain, "");
  EXPECT_EQ(parse_command_line({"--cookie-domain", ".Quorvia.Example"}).config.cookie_domain,
            "quorvia.example");
  EXPECT_EQ(parse_command_line({"--cookie-domain", "localhost"}).config.cookie_domain, "localhost");
  const auto file = std::filesystem::temp_directory_path() / "quorvia-config-cookie.json";
  std::ofstream(file) << R"({"cookieDomain": "team.example.com", "localIdentity": true})";
  const auto parsed = parse_command_line({"--config", file.string()});
  EXPECT_EQ(parsed.config.cookie_domain, "team.example.com");
  EXPECT_TRUE(parsed.config.local_identity);
  // The file is rewritten with a URL in place of a host name. The file path rejects it just as the
  // --cookie-domain flag does in the table of bad input below.
  std::ofstream(file) << R"({"cookieDomain": "https://x.example"})";
  EXPECT_THROW(parse_command_line({"--config", file.string()}), ConfigError);
  std::filesystem::remove(file);
}

// Brackets around an IPv6 host are stripped, and an empty host before the colon defaults to
// 127.0.0.1.
TEST(Config, ListenAcceptsIpv6AndPortOnly) {
  EXPECT_EQ(parse_command_line({"--listen", "[::1]:81"}).config.listen_host, "::1");
  const auto port_only = parse_command_line({"--listen", ":8181"}).config;
  EXPECT_EQ(port_only.listen_host, "127.0.0.1");
  EXPECT_EQ(port_only.listen_port, 8181);
}

TEST(Config, TlsListenerTakesItsAddressAndFiles) {
  EXPECT_FALSE(ServiceConfig{}.tls_listen.has_value());
  const auto config =
      parse_command_line({"--tls-listen", ":3000", "--tls-cert", "c.pem", "--tls-key", "k.pem"})
          .config;
  ASSERT_TRUE(config.tls_listen.has_value());
  EXPECT_EQ(config.tls_listen->host, "127.0.0.1");
  EXPECT_EQ(config.tls_listen->port, 3000);
  EXPECT_EQ(config.tls_certificate, "c.pem");
  EXPECT_EQ(config.tls_private_key, "k.pem");
}

TEST(Config, TrustedProxiesComeFromTheFileOrRepeatedFlags) {
  EXPECT_TRUE(ServiceConfig{}.trusted_proxies.empty());
  const auto file = std::filesystem::temp_directory_path() / "quorvia-config-proxies.json";
  std::ofstream(file) << R"({"trustedProxies": ["10.0.0.0/8", "fd00::1"]})";
  EXPECT_EQ(parse_command_line({"--config", file.string()}).config.trusted_proxies,
            (std::vector<std::string>{"10.0.0.0/8", "fd00::1"}));
  // Flags replace the file's list, as --origin does.
  EXPECT_EQ(parse_command_line({"--config", file.string(), "--trusted-proxy", "192.0.2.7",
                                "--trusted-proxy", "2001:db8::/32"})
                .config.trusted_proxies,
            (std::vector<std::string>{"192.0.2.7", "2001:db8::/32"}));
  // One entry that is neither an address nor a network rejects the whole list, rather than being
  // skipped.
  std::ofstream(file) << R"({"trustedProxies": ["10.0.0.0/8", "load-balancer"]})";
  EXPECT_THROW(parse_command_line({"--config", file.string()}), ConfigError);
  std::filesystem::remove(file);
}

// Each case checks only that the expected text appears somewhere in the message, so messages may
// carry more context. For example, "99999" is beyond a 16-bit port and "8o" holds a letter, and
// both give "is not a port number". A PostgreSQL URL is accepted as a URL but then requires the
// jwtSecret key.
TEST(Config, RejectsBadInputWithAMessageNamingIt) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--listen", "localhost"}, "expected host:port"},
      {{"--listen", "127.0.0.1:99999"}, "is not a port number"},
      {{"--listen", "127.0.0.1:8o"}, "is not a port number"},
      {{"--origin", "localhost:5173"}, "is not an origin"},
      {{"--origin", "https://app.example.com/path"}, "is not an origin"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--frobnicate", "1"}, "unknown flag --frobnicate"},
      {{"--config", "/nonexistent/quorvia.json"}, "cannot read config file"},
      {{"--cookie-domain", "https://example.com"}, "is not a host name"},
      {{"--cookie-domain", "example.com:8080"}, "is not a host name"},
      {{"--cookie-domain", "example.com/app"}, "is not a host name"},
      {{"--cookie-domain", "127.0.0.1"}, "is not a host name"},
      {{"--cookie-domain", "-bad.example.com"}, "is not a host name"},
      {{"--cookie-domain", "a..b"}, "is not a host name"},
      {{"--cookie-domain", ""}, "is not a host name"},
      {{"--tls-listen", "127.0.0.1:8443"}, "needs both --tls-cert and --tls-key"},
      {{"--tls-listen", ":8443", "--tls-cert", "c.pem"}, "needs both --tls-cert and --tls-key"},
      {{"--tls-cert", "c.pem", "--tls-key", "k.pem"}, "need --tls-listen"},
      {{"--tls-listen", "8443"}, "expected host:port"},
      {{"--trusted-proxy", "proxy.example"}, "is not an address or a network"},
      {{"--trusted-proxy", "10.0.0.0/33"}, "is not an address or a network"},
      {{"--trusted-proxy", "10.0.0.0/"}, "is not an address or a network"},
      {{"--trusted-proxy", "fd00::/129"}, "is not an address or a network"},
      {{"--drain-seconds", "0"}, "--drain-seconds: \"0\" is not a positive number"},
      {{"--drain-seconds", "5s"}, "is not a positive number"},
      {{"--database-url", "mysql://u:p@h/db"}, "must be a PostgreSQL URL"},
      {{"--database-url", "postgresql://u:p@127.0.0.1/db"}, "needs the config key \"jwtSecret\""},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(expected);
    try {
      parse_command_line(args);
      // If parse_command_line returns normally, that counts as a failure. ADD_FAILURE does not
      // stop the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ConfigError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

// Introspection is on by default. Either the flag or a false value in the file turns it off. A
// string such as "no" is rejected rather than read as a truthy or falsy value.
TEST(Config, IntrospectionIsOnUnlessTheFileOrAFlagTurnsItOff) {
  EXPECT_TRUE(parse_command_line({}).config.introspection);
  EXPECT_FALSE(parse_command_line({"--no-introspection"}).config.introspection);
  const auto file = std::filesystem::temp_directory_path() / "quorvia-config-introspection.json";
  std::ofstream(file) << R"({"introspection": false})";
  EXPECT_FALSE(parse_command_line({"--config", file.string()}).config.introspection);
  std::ofstream(file) << R"({"introspection": "no"})";
  EXPECT_THROW(parse_command_line({"--config", file.string()}), ConfigError);
  std::filesystem::remove(file);
}

// These errors come from the file reader alone. A top-level array, a negative size and the string
// "10" for a number are all rejected, not coerced.
TEST(Config, RejectsUnknownAndMistypedFileKeys) {
  const auto file = std::filesystem::temp_directory_path() / "quorvia-config-bad.json";
  for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
           {R"({"listn": "1:2"})", "unknown config key \"listn\""},
           {R"({"publicOrigins": "https://a.b"})", "must be a list"},
           {R"({"maxBodyBytes": -1})", "must be a positive number"},
           {R"({"drainSeconds": "10"})", "\"drainSeconds\" must be a positive number"},
           {R"([1, 2])", "is not a JSON object"},
       }) {
    std::ofstream(file) << text;
    ServiceConfig config;
    try {
      apply_config_file(file, config);
      ADD_FAILURE() << "no error for " << text;
    } catch (const ConfigError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quorvia
