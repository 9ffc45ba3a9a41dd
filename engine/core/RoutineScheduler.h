#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Component;
class Time;

// Runs the delayed routines of every component: resumes those whose wait is over and ends them
// with their owners.
class RoutineScheduler {
public:
  explicit RoutineScheduler(const Time& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait, then keeps it until it ends.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  void StopAll();

  // Resumes routines whose wait (other than end of frame) is over.
  void ResumeDue();
  // Resumes routines waiting for the end of this frame.
  void ResumeEndOfFrame();

  size_t Count() const;
  bool IsRunning(RoutineHandle handle) const;

private:
  struct Entry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::unique_ptr<RoutineState> state;
    bool running = false;
    bool stopRequested = false;
  };

  void Resume(Entry& entry);
  template <class Test> void ResumeWhere(Test due);
  bool IsDue(const RoutineWait& wait) const;
  void Sweep();
  Entry* FindEntry(uint64_t id);

  const Time& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

} // namespace eng
