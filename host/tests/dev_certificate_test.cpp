// The local profile's trust, in the real web view against the real service's HTTPS listener:
// the development certificate is accepted for the development host and for nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gtk/gtk_shell.h"
#include "https_service.h"

namespace quorvia::host {
namespace {

using testing::HttpsService;
using testing::kDevHost;

struct LoadOutcome {
  bool finished = false;
  bool tls_error = false;
};

// Loads address in a fresh web view and reports whether it finished or hit a TLS error.
LoadOutcome load(const std::string& address) {
  LoadOutcome outcome;
  GtkWidget* view = webkit_web_view_new();
  g_object_ref_sink(view);
  g_signal_connect(view, "load-failed-with-tls-errors",
                   G_CALLBACK(+[](WebKitWebView*, char*, GTlsCertificate*, GTlsCertificateFlags,
                                  gpointer data) -> gboolean {
                     static_cast<LoadOutcome*>(data)->tls_error = true;
                     return TRUE;
                   }),
                   &outcome);
  g_signal_connect(view, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     if (event == WEBKIT_LOAD_FINISHED) {
                       static_cast<LoadOutcome*>(data)->finished = true;
                     }
                   }),
                   &outcome);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address.c_str());
  const gint64 deadline = g_get_monotonic_time() + gint64{30} * G_USEC_PER_SEC;
  while (!outcome.finished && !outcome.tls_error && g_get_monotonic_time() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  g_object_unref(view);
  return outcome;
}

TEST(DevelopmentCertificate, IsTrustedForTheDevelopmentHostOnly) {
  ASSERT_TRUE(gtk_init_check()) << "no display; run under xvfb-run";
  HttpsService service;
  GtkShellSettings settings;
  settings.trusted_certificate_file = service.certificate().string();
  settings.trusted_certificate_host = kDevHost;
  const GtkShell shell(nullptr, settings);

  const std::string path = ":" + std::to_string(service.tls_port()) + "/api/health";
  const LoadOutcome trusted = load(std::string("https://") + kDevHost + path);
  EXPECT_TRUE(trusted.finished);
  EXPECT_FALSE(trusted.tls_error);
  // The same certificate from another name is refused.
  const LoadOutcome elsewhere = load("https://127.0.0.1" + path);
  EXPECT_TRUE(elsewhere.tls_error);
}

TEST(DevelopmentCertificate, AMissingFileStopsTheShellWithAClearMessage) {
  ASSERT_TRUE(gtk_init_check()) << "no display; run under xvfb-run";
  GtkShellSettings settings;
  settings.trusted_certificate_file = "/nonexistent/dev-certificate.pem";
  settings.trusted_certificate_host = kDevHost;
  try {
    const GtkShell shell(nullptr, settings);
    ADD_FAILURE() << "the shell started without its certificate";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("scripts/setup makes it"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace quorvia::host
