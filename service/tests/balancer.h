#pragma once

// Debian's nginx in front of service instances for a test, configured from the template that
// `make run-scale` uses (scripts/nginx-scale.conf.in), in a directory of its own on a free
// loopback port.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "temp_dir.h"

extern char** environ;

namespace quorvia::testing {

// The template with its places filled in.
inline std::string balancer_config(const std::filesystem::path& dir, unsigned short port,
                                   const std::vector<std::string>& instances) {
  std::ifstream input(std::filesystem::path(QUORVIA_SOURCE_DIR) / "scripts" /
                      "nginx-scale.conf.in");
  if (!input) throw std::runtime_error("scripts/nginx-scale.conf.in is missing");
  const auto replace_all = [](std::string text, std::string_view place, const std::string& by) {
    for (auto at = text.find(place); at != std::string::npos; at = text.find(place, at + by.size()))
      text.replace(at, place.size(), by);
    return text;
  };
  std::string config;
  for (std::string line; std::getline(input, line);) {
    if (line.find("@INSTANCE@") != std::string::npos) {
      for (const auto& instance : instances)
        config += replace_all(line, "@INSTANCE@", instance) + "\n";
    } else {
      config += line + "\n";
    }
  }
  config = replace_all(config, "@DIR@", dir.string());
  config = replace_all(config, "@LISTEN@", "127.0.0.1:" + std::to_string(port));
  config = replace_all(config, "@USER@", geteuid() == 0 ? "user root;" : "");
  // Balanced, as in production: no instance is pinned.
  config = replace_all(config, "@UPSTREAM@", "quorvia");
  config = replace_all(config, "@PINNING@", "");
  return replace_all(config, "@UPSTREAM_HEADER@", "");
}

class Balancer {
 public:
  // nginx on a free loopback port, passing requests and sockets to `instances`
  // ("address:port" each); returns once it accepts connections.
  explicit Balancer(const std::vector<std::string>& instances)
      : dir_(make_temp_dir()), port_(free_port()) {
    std::filesystem::create_directories(dir_ / "tmp");
    write_file(dir_ / "nginx.conf", balancer_config(dir_, port_, instances));
    const std::string config = (dir_ / "nginx.conf").string();
    const std::string prefix = dir_.string();
    const std::string error_log = (dir_ / "error.log").string();
    std::vector<std::string> args = {"nginx", "-p", prefix, "-c", config, "-e", error_log};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string output = (dir_ / "output.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawnp(&pid_, "nginx", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot run nginx; scripts/setup installs it");
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (accepts_connections()) return;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        throw std::runtime_error("nginx did not start: " + log());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("nginx did not listen within 5 s: " + log());
  }
  ~Balancer() {
    if (pid_ > 0) {
      // Fast shutdown: the test is over, open sockets are cut.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }
  Balancer(const Balancer&) = delete;
  Balancer& operator=(const Balancer&) = delete;

  unsigned short port() const { return port_; }
  boost::asio::ip::tcp::endpoint endpoint() const {
    return {boost::asio::ip::make_address("127.0.0.1"), port_};
  }

  // What nginx said about its start and its upstreams, for a failure's message.
  std::string log() const {
    std::stringstream text;
    for (const char* name : {"output.log", "error.log"}) {
      if (std::ifstream file(dir_ / name); file) text << file.rdbuf();
    }
    return text.str();
  }

 private:
  bool accepts_connections() const {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect(endpoint(), error);
    return !error;
  }

  std::filesystem::path dir_;
  unsigned short port_;
  pid_t pid_ = 0;
};

}  // namespace quorvia::testing
