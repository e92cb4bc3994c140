// The PostgreSQL cluster a ctest run shares: `pg_test_cluster start DIR` makes a fresh one in
// DIR on a free loopback port; `pg_test_cluster stop DIR` stops it and removes DIR.
#include <filesystem>
#include <iostream>
#include <string>

#include "pg_cluster.h"

namespace {

int run(const std::string& command, const std::filesystem::path& dir) {
  using quorvia::testing::run_program;
  // At once: the data is thrown away, so the shutdown checkpoint would be wasted time. A
  // cluster left behind by an interrupted run goes the same way before a fresh one starts.
  const auto stop = [&] { return run_program({QUORVIA_PG_CLUSTER_SCRIPT, "kill", dir.string()}); };
  if (command == "stop") {
    if (std::filesystem::exists(dir / "data")) stop();
    std::filesystem::remove_all(dir);
    return 0;
  }
  if (std::filesystem::exists(dir / "data")) stop();
  std::filesystem::remove_all(dir);
  const auto started = run_program({QUORVIA_PG_CLUSTER_SCRIPT, "start", dir.string(),
                                    std::to_string(quorvia::testing::free_port())});
  if (started.exit_status != 0) {
    std::cerr << "the PostgreSQL tests need PostgreSQL 15 (pg_config, initdb, pg_ctl); "
                 "scripts/pg-cluster start failed:\n"
              << started.output;
    return 1;
  }
  std::cout << "PostgreSQL test cluster started in " << dir.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command != "start" && command != "stop") {
    std::cerr << "usage: pg_test_cluster start|stop DIR\n";
    return 2;
  }
  return run(command, argv[2]);
}
