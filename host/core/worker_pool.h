#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvia::host {

// A fixed number of threads running tasks that block (network, disk) off the UI thread. The
// queue is bounded, so a page cannot pile up work without limit. The destructor refuses new
// tasks, drops those not started, and joins the threads after the running ones return, so no
// task outlives the objects its owner destroys after the pool.
class WorkerPool {
 public:
  WorkerPool(std::size_t threads, std::size_t max_queued);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues task; false when the queue is full or the pool is shutting down (task not run).
  bool submit(std::function<void()> task);

 private:
  void run();

  const std::size_t max_queued_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quorvia::host
