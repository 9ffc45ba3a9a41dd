#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Time;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::None;
  double target = 0.0;        // clock reading at which the wait is over (a duration until it begins)
  int64_t startFrame = 0;     // never resume in the frame the wait began (but end of frame)
  std::function<bool()> predicate;
};

// Shared by a routine and every routine it awaits: the innermost suspended frame and its wait.
struct RoutineState {
  const Time* clock = nullptr; // the clocks of the engine running the routine
  RoutineWait wait;
  std::coroutine_handle<> innermost;
  bool finished = false;
};

// A delayed routine: a C++20 coroutine started on a component with StartRoutine. Inside it,
// co_await WaitSeconds{s}, WaitRealSeconds{s}, NextFrame{}, WaitEndOfFrame{}, WaitUntil{pred},
// or another Routine (which runs to its end first).
class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // Awaiting a routine runs it inside the caller's routine until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

private:
  Handle handle_;
};

// Suspends the routine with the given wait.
struct RoutineWaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Game time (scaled): stands still while the time scale is 0. A wait of 0 resumes next frame.
struct WaitSeconds {
  float seconds;
  RoutineWaitAwaiter operator co_await() const;
};
// Real time: goes on while the game is paused.
struct WaitRealSeconds {
  float seconds;
  RoutineWaitAwaiter operator co_await() const;
};
struct NextFrame {
  RoutineWaitAwaiter operator co_await() const;
};
// After this frame is drawn.
struct WaitEndOfFrame {
  RoutineWaitAwaiter operator co_await() const;
};
// Checked once a frame from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  RoutineWaitAwaiter operator co_await() const;
};

// Names one started routine so it can be stopped.
struct RoutineHandle {
  uint64_t id = 0;
  bool Valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

} // namespace eng
