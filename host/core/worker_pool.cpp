/*
 * Runs queued tasks on a fixed set of threads that share one mutex-guarded deque. submit appends a
 * task and wakes one waiting thread. Each thread repeatedly takes the front task and runs it
 * outside the lock. The destructor sets stopping_, clears the queue and wakes every thread before
 * joining them.
 */
#include "core/worker_pool.h"

namespace quorvia::host {

WorkerPool::WorkerPool(std::size_t threads, std::size_t max_queued) : max_queued_(max_queued) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Tasks not yet started are destroyed here under the lock, before any join.
    queue_.clear();
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool WorkerPool::submit(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    // With max_queued of 0, every submit fails.
    if (stopping_ || queue_.size() >= max_queued_) return false;
    queue_.push_back(std::move(task));
  }
  ready_.notify_one();
  return true;
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      // The predicate guards against spurious wakeups. stopping_ is tested first, so a thread
      // returns as soon as shutdown begins.
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // The task runs unlocked, so other threads can keep submitting and running tasks meanwhile.
    task();
  }
}

}  // namespace quorvia::host
