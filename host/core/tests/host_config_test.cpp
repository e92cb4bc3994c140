/*
 * Tests make_host_config, which turns BuildSettings (the service and development origins, bundle
 * identifier, version, update key and the local-profile switches) into the HostConfig describing
 * the main window, security settings and updater. deployment() gives a valid baseline. Each test
 * copies it, changes a field or two, and checks either the derived config or the ConfigError
 * message. One test reads the configuration compiled into the binary instead and compares it with
 * the compiled build settings.
 */
#include "core/host_config.h"

#include <gtest/gtest.h>

#include "test_signing.h"

namespace quorvia::host {
namespace {

// Valid settings with both origins on https and no update key or certificate. Tests change single
// fields from here, so a failure points at that field.
BuildSettings deployment() {
  return BuildSettings{.service_origin = "https://app.quorvia.test",
                       .dev_origin = "https://dev.quorvia.test:3000",
                       .bundle_identifier = "com.quorvia.desktop",
                       .version = "3.1.49",
                       .updater_pubkey = "",
                       .open_dev_origin = false,
                       .dev_certificate = ""};
}

TEST(HostConfig, CompiledConfigurationOpensOneMainWindow) {
  const HostConfig& config = compiled_host_config();
  EXPECT_EQ(compiled_build_settings().service_origin, QUORVIA_TEST_SERVICE_ORIGIN);

  // ASSERT, because calling front() on an empty list would be undefined.
  ASSERT_EQ(config.windows.size(), 1u);
  const WindowConfig& main = config.windows.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.title, "Quorvia");
  EXPECT_EQ(main.width, 1600);
  EXPECT_EQ(main.height, 900);
  // The local profile opens the development origin; a release the service origin.
  EXPECT_EQ(main.url, compiled_build_settings().open_dev_origin ? config.security.dev_url
                                                                : config.service_origin + "/");
  EXPECT_TRUE(main.create_at_start);
  EXPECT_TRUE(main.visible);
  EXPECT_TRUE(main.resizable);
  EXPECT_FALSE(main.zoom_hotkeys_enabled);

  EXPECT_EQ(config.product_name, "Quorvia");
  EXPECT_FALSE(config.security.with_global_api);
  EXPECT_FALSE(config.security.content_security_policy.has_value());
  // The updater gets exactly one endpoint, derived from the service origin.
  EXPECT_EQ(config.plugins.updater.endpoints,
            std::vector<std::string>{config.service_origin + "/update-metadata.json"});
}

TEST(HostConfig, NormalizesOriginsAndDerivesAddressesFromThem) {
  BuildSettings settings = deployment();
  // The upper-case scheme and host, the default https port 443 and the trailing slash are all
  // removed. The window URL and the update endpoint are then built from the normalised origin, not
  // from the input.
  settings.service_origin = "HTTPS://App.Quorvia.TEST:443/";
  settings.dev_origin = "";
  const HostConfig config = make_host_config(settings);

  EXPECT_EQ(config.service_origin, "https://app.quorvia.test");
  EXPECT_EQ(config.windows.front().url, "https://app.quorvia.test/");
  EXPECT_EQ(config.plugins.updater.endpoints.front(),
            "https://app.quorvia.test/update-metadata.json");
  // An empty development origin stays empty and leaves dev_url empty as well.
  EXPECT_EQ(config.dev_origin, "");
  EXPECT_EQ(config.security.dev_url, "");
  EXPECT_EQ(config.app_origin, "quorvia://localhost");
  // The version string is stored as a parsed SemVer, so comparisons go by its parts.
  EXPECT_EQ(config.version, SemVer::parse("3.1.49"));
}

TEST(HostConfig, AcceptsAGeneratedUpdateKeyInItsBase64Form) {
  BuildSettings settings = deployment();
  // A freshly generated key pair's public key, in its config text form, is accepted and stored
  // unchanged.
  settings.updater_pubkey = testing::TestKeyPair::generate().public_key_config();
  EXPECT_EQ(settings.updater_pubkey.size(), 152u);  // the documented length of the key text
  EXPECT_EQ(make_host_config(settings).plugins.updater.pubkey, settings.updater_pubkey);
}

TEST(HostConfig, RefusesUnusableDeploymentValues) {
  struct Case {
    std::string name;
    void (*change)(BuildSettings&);
    std::string message_part;
  };
  // Each case breaks one field of the baseline. message_part is matched as a substring of the
  // ConfigError text, so the message may carry other detail around it.
  const std::vector<Case> cases = {
      {"plain http service", [](BuildSettings& s) { s.service_origin = "http://app.quorvia.test"; },
       "must use https"},
      {"plain http dev server",
       [](BuildSettings& s) { s.dev_origin = "http://dev.quorvia.test:3000"; }, "must use https"},
      {"origin with a path", [](BuildSettings& s) { s.service_origin = "https://a.test/app"; },
       "not an origin"},
      {"origin with a query", [](BuildSettings& s) { s.service_origin = "https://a.test?x"; },
       "not an origin"},
      {"not a URL", [](BuildSettings& s) { s.service_origin = "app.quorvia.test"; },
       "not an origin"},
      {"bad version", [](BuildSettings& s) { s.version = "3.1"; }, "host version"},
      {"bad identifier", [](BuildSettings& s) { s.bundle_identifier = "quorvia"; }, "reverse-DNS"},
      {"bad update key", [](BuildSettings& s) { s.updater_pubkey = "bm90IGEga2V5"; },
       "update-signing public key"},
      {"opening a missing dev origin",
       [](BuildSettings& s) {
         // Asking to open the development origin while none is set must fail.
         s.dev_origin = "";
         s.open_dev_origin = true;
       },
       "needs a development origin"},
      {"trusting a certificate without a dev origin",
       [](BuildSettings& s) {
         // Trusting a certificate file is likewise tied to having a development origin.
         s.dev_origin = "";
         s.dev_certificate = "/tmp/dev-certificate.pem";
       },
       "needs a development origin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildSettings settings = deployment();
    c.change(settings);
    // ADD_FAILURE runs only if no exception is thrown. Any exception other than ConfigError
    // escapes the catch and fails the test as well.
    try {
      make_host_config(settings);
      ADD_FAILURE() << "accepted";
    } catch (const ConfigError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
  }
}

// With open_dev_origin set, the window opens the development origin with a trailing slash, and the
// certificate path is passed through unchanged.
TEST(HostConfig, TheLocalProfileOpensTheDevelopmentOriginAndTrustsItsCertificate) {
  BuildSettings settings = deployment();
  settings.open_dev_origin = true;
  settings.dev_certificate = "/srv/quorvia/var/tls/dev-certificate.pem";
  const HostConfig config = make_host_config(settings);
  EXPECT_EQ(config.windows.front().url, "https://dev.quorvia.test:3000/");
  EXPECT_EQ(config.security.dev_certificate, "/srv/quorvia/var/tls/dev-certificate.pem");
  // Updates still come from the service origin.
  EXPECT_EQ(config.plugins.updater.endpoints.front(),
            "https://app.quorvia.test/update-metadata.json");
}

TEST(HostConfig, AllowsPlainHttpOnLoopbackForLocalDevelopment) {
  BuildSettings settings = deployment();
  settings.service_origin = "http://localhost:8080";
  settings.dev_origin = "http://127.0.0.1:3000/";
  const HostConfig config = make_host_config(settings);
  EXPECT_EQ(config.service_origin, "http://localhost:8080");
  EXPECT_EQ(config.security.dev_url, "http://127.0.0.1:3000/");
}

}  // namespace
}  // namespace quorvia::host
