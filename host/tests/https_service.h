#pragma once

// The real service with an HTTPS listener, for host tests that talk to it as the local
// profile's desktop host does.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/run_program.h"
#include "tests/service_process.h"

namespace quorvia::host::testing {

inline constexpr const char* kDevHost = "dev.quorvia.localhost";

// The real service with an HTTPS listener on a free port, using the certificate that the
// project's setup script makes.
class HttpsService {
 public:
  HttpsService()
      : certificates_(make_certificate(quorvia::testing::make_temp_dir())),
        service_({"--tls-listen", "127.0.0.1:0", "--tls-cert", certificate().string(), "--tls-key",
                  (certificates_ / "dev-key.pem").string()}),
        tls_port_(service_.next_listening_port()) {}
  ~HttpsService() { std::filesystem::remove_all(certificates_); }
  HttpsService(const HttpsService&) = delete;
  HttpsService& operator=(const HttpsService&) = delete;

  std::filesystem::path certificate() const { return certificates_ / "dev-certificate.pem"; }
  int tls_port() const { return tls_port_; }
  // The plain HTTP listener of the same service.
  int http_port() const { return service_.port(); }
  // The service's own directory: its data in var/, its static files in dist/.
  const std::filesystem::path& root() const { return service_.root(); }
  std::string url(std::string_view path) const {
    return std::string("https://") + kDevHost + ":" + std::to_string(tls_port_) + std::string(path);
  }

 private:
  static std::filesystem::path make_certificate(const std::filesystem::path& dir) {
    const auto made = quorvia::testing::run_program(
        {std::string(QUORVIA_SOURCE_DIR) + "/scripts/dev-certificate", dir.string(), kDevHost});
    if (made.exit_status != 0) throw std::runtime_error("dev-certificate failed: " + made.output);
    return dir;
  }

  std::filesystem::path certificates_;
  quorvia::testing::ServiceProcess service_;
  int tls_port_;
};

}  // namespace quorvia::host::testing
