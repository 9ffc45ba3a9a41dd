#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Work handed to the main thread: service callbacks (remote configuration, adverts) run here between
// frames, never from inside the call that caused them.
class MainThreadQueue {
public:
  static void Post(std::function<void()> work);
  // Runs what was posted before this call (the engine calls it at the start of every frame).
  static void RunPending();
  static void Clear();
  static size_t PendingCount();
};

} // namespace eng
