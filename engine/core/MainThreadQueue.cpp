/*
 * Keeps one process-wide list of posted functions behind a mutex and runs them in posting order.
 */
#include "engine/core/MainThreadQueue.h"

namespace eng {
namespace {
std::mutex mutex;
std::vector<std::function<void()>> pending;
} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex);
  pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Swapping lets the work run unlocked, so it may itself call Post; what it adds waits for the
    // next RunPending.
    batch.swap(pending);
  }
  for (auto& work : batch) work();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex);
  pending.clear();
}

size_t MainThreadQueue::PendingCount() {
  std::lock_guard lock(mutex);
  return pending.size();
}

} // namespace eng
