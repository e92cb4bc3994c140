#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace quorvia::host {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPool, RunsTasksOnItsThreads) {
  WorkerPool pool(2, 8);
  std::promise<std::thread::id> ran;
  ASSERT_TRUE(pool.submit([&] { ran.set_value(std::this_thread::get_id()); }));
  auto future = ran.get_future();
  ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
  EXPECT_NE(future.get(), std::this_thread::get_id());
}

// One thread held by a blocked task: the queue takes max_queued more, then refuses.
TEST(WorkerPool, RefusesTasksBeyondItsQueue) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  std::atomic<int> runs = 0;
  {
    WorkerPool pool(1, 2);
    ASSERT_TRUE(pool.submit([&, released] {
      started.set_value();
      released.wait();
    }));
    started.get_future().wait();
    EXPECT_TRUE(pool.submit([&] { ++runs; }));
    EXPECT_TRUE(pool.submit([&] { ++runs; }));
    EXPECT_FALSE(pool.submit([&] { ++runs; }));
    release.set_value();
  }
  // Queued tasks not started by shutdown are dropped; none ran twice or after the join.
  EXPECT_LE(runs.load(), 2);
}

// The destructor waits for the running task, so what the task touches may be destroyed right
// after the pool.
TEST(WorkerPool, ShutdownJoinsTheRunningTaskAndDropsTheQueued) {
  std::atomic<bool> finished = false;
  std::atomic<int> queued_runs = 0;
  std::promise<void> started;
  {
    WorkerPool pool(1, 4);
    ASSERT_TRUE(pool.submit([&] {
      started.set_value();
      std::this_thread::sleep_for(200ms);
      finished = true;
    }));
    started.get_future().wait();
    ASSERT_TRUE(pool.submit([&] { ++queued_runs; }));
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(queued_runs, 0);
}

}  // namespace
}  // namespace quorvia::host
