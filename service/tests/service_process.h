#pragma once

// Runs the real quorvia-service binary on a free loopback port for a test, with its own data
// directory (and, on PostgreSQL, a fresh database of its own), and talks HTTP to it.
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "temp_dir.h"

namespace quorvia::testing {

namespace http = boost::beast::http;

enum class TestStore { sqlite, postgres };

// The store the service tests run on: PostgreSQL when QUORVIA_TEST_STORE=postgres (ctest runs
// the suites that touch storage a second time so), else SQLite.
inline TestStore default_test_store() {
  // Read before any test starts a thread.
  const char* chosen = std::getenv("QUORVIA_TEST_STORE");  // NOLINT(concurrency-mt-unsafe)
  return chosen && std::string_view(chosen) == "postgres" ? TestStore::postgres : TestStore::sqlite;
}

class ServiceProcess {
 public:
  explicit ServiceProcess(std::vector<std::string> extra_args = {},
                          TestStore store = default_test_store())
      : ServiceProcess(std::move(extra_args), store, {}) {}
  // Run under `launcher`, a command that runs its arguments in its own place (such as
  // `ip netns exec NAME`), so that the process id stays the service's.
  ServiceProcess(std::vector<std::string> extra_args, TestStore store,
                 std::vector<std::string> launcher)
      : root_(make_temp_dir()), launcher_(std::move(launcher)) {
    write_file(root_ / "dist" / "index.html", "<title>shell</title>");
    if (store == TestStore::postgres) use_postgres(PgCluster::shared().fresh_database_url());
    start(std::move(extra_args));
  }
  // Another instance on the PostgreSQL database of `same_database_as`, as behind a balancer.
  ServiceProcess(std::vector<std::string> extra_args, const ServiceProcess& same_database_as)
      : root_(make_temp_dir()) {
    write_file(root_ / "dist" / "index.html", "<title>shell</title>");
    if (same_database_as.database_url_.empty()) {
      throw std::runtime_error("only instances on PostgreSQL share a database");
    }
    use_postgres(same_database_as.database_url_);
    start(std::move(extra_args));
  }
  ~ServiceProcess() {
    stop(SIGKILL);
    std::filesystem::remove_all(root_);
  }

  const std::filesystem::path& root() const { return root_; }
  // Where it listens: 127.0.0.1 unless an extra `--listen` said otherwise.
  const boost::asio::ip::address& address() const { return address_; }
  unsigned short port() const { return port_; }
  boost::asio::ip::tcp::endpoint endpoint() const { return {address_, port_}; }
  // The process id (0 once stopped).
  pid_t pid() const { return pid_; }

  void start(std::vector<std::string> extra_args = {}) {
    std::vector<std::string> args = launcher_;
    const std::vector<std::string> service = {QUORVIA_SERVICE_BINARY,
                                              "--listen",
                                              "127.0.0.1:0",
                                              "--data-dir",
                                              (root_ / "var").string(),
                                              "--static-dir",
                                              (root_ / "dist").string()};
    args.insert(args.end(), service.begin(), service.end());
    args.insert(args.end(), store_args_.begin(), store_args_.end());
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    // Built before fork: the child must not allocate.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipe_fds[1], STDERR_FILENO);
      close(pipe_fds[0]);
      close(pipe_fds[1]);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(pipe_fds[1]);
    log_ = fdopen(pipe_fds[0], "r");
    port_ = 0;
    while (auto line = read_log_line()) {
      const auto entry = boost::json::parse(*line).as_object();
      if (entry.at("msg") == "listening") {
        const std::string url(entry.at("url").as_string());
        const auto colon = url.rfind(':');
        port_ = static_cast<unsigned short>(std::stoi(url.substr(colon + 1)));
        address_ = boost::asio::ip::make_address(
            url.substr(url.find("//") + 2, colon - url.find("//") - 2));
        if (address_.is_unspecified()) address_ = boost::asio::ip::make_address("127.0.0.1");
        start_log_reader();
        return;
      }
    }
    throw std::runtime_error("the service exited before listening");
  }

  // Sends a signal and waits; returns the exit status (or -signal when killed).
  int stop(int signal_number = SIGTERM) {
    send_signal(signal_number);
    return wait_for_exit();
  }

  // Sends a signal without waiting for the process to end.
  void send_signal(int signal_number) {
    if (pid_ > 0) kill(pid_, signal_number);
  }

  // Waits for the process to end; returns the exit status (or -signal when killed).
  int wait_for_exit() {
    if (pid_ <= 0) return 0;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    if (log_reader_.joinable()) log_reader_.join();
    if (log_) {
      (void)fclose(log_);
      log_ = nullptr;
    }
    const std::lock_guard guard(log_mutex_);
    remaining_log_ = log_lines_;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  // The port of the next listener the service announces after the first (such as its HTTPS
  // listener); waits for its "listening" line.
  unsigned short next_listening_port() {
    std::unique_lock guard(log_mutex_);
    for (;;) {
      for (; log_scanned_ < log_lines_.size(); ++log_scanned_) {
        const auto entry = boost::json::parse(log_lines_[log_scanned_]).as_object();
        if (entry.at("msg") == "listening") {
          const std::string url(entry.at("url").as_string());
          ++log_scanned_;
          return static_cast<unsigned short>(std::stoi(url.substr(url.rfind(':') + 1)));
        }
      }
      if (log_ended_) throw std::runtime_error("the service announced no further listener");
      log_grew_.wait(guard);
    }
  }

  // The log lines after the first "listening", once the process has ended.
  const std::vector<std::string>& log_after_stop() const { return remaining_log_; }

  // Whether the log so far has a line with this message.
  bool logged(std::string_view message) {
    const std::lock_guard guard(log_mutex_);
    return std::any_of(log_lines_.begin(), log_lines_.end(), [&](const std::string& line) {
      return boost::json::parse(line).at("msg").as_string() == message;
    });
  }

  http::response<http::string_body> request(http::verb method, std::string_view target,
                                            std::string body = {}) {
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.connect(endpoint());
    auto response = exchange(stream, method, target, std::move(body), false);
    boost::beast::error_code ignored;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    return response;
  }

  // Any stream: a plain TCP stream or a TLS one.
  template <class Stream>
  static http::response<http::string_body> exchange(Stream& stream, http::verb method,
                                                    std::string_view target, std::string body,
                                                    bool keep_alive) {
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.keep_alive(keep_alive);
    request.body() = std::move(body);
    request.prepare_payload();
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return response;
  }

 private:
  // Through a config file: the URL carries a password, and instances sharing a database
  // need the same signing secret.
  void use_postgres(std::string url) {
    database_url_ = std::move(url);
    const boost::json::object config{
        {"databaseUrl", database_url_},
        {"jwtSecret", "test-secret-shared-by-every-instance-0123456789"}};
    write_file(root_ / "postgres.json", boost::json::serialize(config));
    store_args_ = {"--config", (root_ / "postgres.json").string()};
  }

  std::optional<std::string> read_log_line() {
    char buffer[4096];
    if (!log_ || !fgets(buffer, sizeof buffer, log_)) return std::nullopt;
    return std::string(buffer);
  }

  // Reads the log while the service runs: a full pipe would otherwise stop the service at its
  // next log line.
  void start_log_reader() {
    {
      const std::lock_guard guard(log_mutex_);
      log_lines_.clear();
      log_scanned_ = 0;
      log_ended_ = false;
    }
    log_reader_ = std::thread([this] {
      while (auto line = read_log_line()) {
        const std::lock_guard guard(log_mutex_);
        log_lines_.push_back(std::move(*line));
        log_grew_.notify_all();
      }
      const std::lock_guard guard(log_mutex_);
      log_ended_ = true;
      log_grew_.notify_all();
    });
  }

  std::filesystem::path root_;
  std::vector<std::string> launcher_;
  std::string database_url_;  // empty on SQLite
  std::vector<std::string> store_args_;
  pid_t pid_ = 0;
  FILE* log_ = nullptr;
  boost::asio::ip::address address_ = boost::asio::ip::make_address("127.0.0.1");
  unsigned short port_ = 0;
  std::thread log_reader_;
  std::mutex log_mutex_;
  std::condition_variable log_grew_;
  std::vector<std::string> log_lines_;  // after the first "listening"
  std::size_t log_scanned_ = 0;         // by next_listening_port
  bool log_ended_ = false;
  std::vector<std::string> remaining_log_;
};

}  // namespace quorvia::testing
