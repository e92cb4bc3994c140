#pragma once

// A throwaway PostgreSQL cluster for the tests, run through scripts/pg-cluster on a free
// loopback port. One is shared by a test binary run (started on first use, stopped at exit);
// under ctest, which sets QUORVIA_TEST_STORE, the whole run shares the one its fixture started
// in QUORVIA_PG_TEST_DIR. Each test works in a fresh schema of its own.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "run_program.h"
#include "store/postgres/pg_connection.h"
#include "temp_dir.h"

namespace quorvia::testing {

// A loopback port nothing listens on right now.
inline unsigned short free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("cannot find a free port");
  }
  close(fd);
  return ntohs(address.sin_port);
}

struct PgClusterOptions {
  // An address of this machine to listen on besides loopback, such as a test network's end;
  // logins from its /30 are let in (see scripts/pg-cluster).
  std::string also_listen_on;
};

class PgCluster {
 public:
  // A cluster of its own in a new directory, on a free port.
  PgCluster() : PgCluster(PgClusterOptions{}) {}
  explicit PgCluster(PgClusterOptions options)
      : dir_(make_temp_dir()),
        port_(free_port()),
        owned_(true),
        also_listen_on_(std::move(options.also_listen_on)) {
    start();
  }
  // The cluster ctest started in `dir` for the whole run.
  explicit PgCluster(std::filesystem::path dir) : dir_(std::move(dir)) {
    url_ = last_line(script({"url", dir_.string()}));
  }
  ~PgCluster() {
    if (!owned_) return;
    try {
      // At once: the data is thrown away, so the shutdown checkpoint would be wasted time.
      script({"kill", dir_.string()});
    } catch (const std::exception&) {
      // Already stopped by the test.
    }
    std::filesystem::remove_all(dir_);
  }
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // The cluster of this test binary run.
  static PgCluster& shared() {
    // Read before any test starts a thread.
    if (std::getenv("QUORVIA_TEST_STORE")) {  // NOLINT(concurrency-mt-unsafe)
      static PgCluster from_ctest{std::filesystem::path(QUORVIA_PG_TEST_DIR)};
      return from_ctest;
    }
    static PgCluster own;
    return own;
  }

  // The database as its owner role sees it, with every table in the public schema.
  const std::string& url() const { return url_; }

  unsigned short port() const { return port_; }

  // A URL whose tables live in a schema made for the caller alone.
  std::string fresh_database_url() {
    static std::atomic<int> made = 0;
    const std::string schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    store::PgConnection connection(url_, {});
    connection.execute_script("CREATE SCHEMA " + schema);
    return url_ + "?options=-csearch_path%3D" + schema;
  }

  // Stops the server (open sessions are cut) and starts it again on the same port.
  void stop() { script({"stop", dir_.string()}); }
  void start() {
    std::vector<std::string> args = {"start", dir_.string(), std::to_string(port_)};
    if (!also_listen_on_.empty()) args.push_back(also_listen_on_);
    url_ = last_line(script(std::move(args)));
  }

 private:
  static std::string script(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(QUORVIA_PG_CLUSTER_SCRIPT));
    const ProgramResult result = run_program(args);
    if (result.exit_status != 0) {
      throw std::runtime_error(
          "the PostgreSQL tests need PostgreSQL 15 (pg_config, initdb, pg_ctl on this machine); "
          "scripts/pg-cluster " +
          args[1] + " failed: " + result.output);
    }
    return result.output;
  }

  static std::string last_line(const std::string& output) {
    const auto start = output.rfind("postgresql://");
    if (start == std::string::npos) throw std::runtime_error("no URL from pg-cluster: " + output);
    const auto end = output.find('\n', start);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }

  std::filesystem::path dir_;
  unsigned short port_ = 0;
  bool owned_ = false;
  std::string also_listen_on_;
  std::string url_;
};

}  // namespace quorvia::testing
