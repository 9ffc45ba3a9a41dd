/*
 * Lets a coroutine wait for time, a frame, a condition or another routine. Each wait type turns
 * into a RoutineWaitAwaiter, which on suspending writes its wait and coroutine handle into the
 * RoutineState shared along the chain of awaiting routines. When an awaited routine ends,
 * FinalAwaiter passes control back to its caller.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// A routine awaited by another has a continuation, so only the outermost one's end marks the state
// finished; noop_coroutine then returns control to whoever resumed it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.state) promise.state->finished = true;
  return std::noop_coroutine();
}

// Rethrows to learn the type, then logs and swallows it: the routine ends, and one awaiting it
// carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A delayed routine failed: ") + e.what());
  } catch (...) {
    Log::Error("A delayed routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  auto& child = handle_.promise();
  child.state = caller.promise().state;
  child.continuation = caller;
  // Returning the child's handle starts it at once, as it was created suspended.
  return handle_;
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  if (!state) return;
  state->wait = std::move(wait);
  // Waits are written as durations; they begin now, on the clocks of the routine's engine.
  const Time& clock = *state->clock;
  state->wait.startFrame = clock.FrameCount();
  // A wait of 2 begun at game time 10 gets the target 12.
  if (state->wait.kind == RoutineWait::Kind::GameSeconds) state->wait.target += clock.GameTime();
  if (state->wait.kind == RoutineWait::Kind::RealSeconds) state->wait.target += clock.RealTime();
  // This may be an awaited child, so the state points at the deepest routine, not the outermost.
  state->innermost = h;
}

namespace {
RoutineWaitAwaiter Make(RoutineWait::Kind kind, double target = 0.0, std::function<bool()> pred = {}) {
  RoutineWait w;
  w.kind = kind;
  w.target = target;
  w.predicate = std::move(pred);
  return RoutineWaitAwaiter{std::move(w)};
}
} // namespace

RoutineWaitAwaiter WaitSeconds::operator co_await() const {
  if (seconds <= 0.0f) return Make(RoutineWait::Kind::NextFrame);
  return Make(RoutineWait::Kind::GameSeconds, seconds);
}

RoutineWaitAwaiter WaitRealSeconds::operator co_await() const {
  if (seconds <= 0.0f) return Make(RoutineWait::Kind::NextFrame);
  return Make(RoutineWait::Kind::RealSeconds, seconds);
}

RoutineWaitAwaiter NextFrame::operator co_await() const { return Make(RoutineWait::Kind::NextFrame); }
RoutineWaitAwaiter WaitEndOfFrame::operator co_await() const { return Make(RoutineWait::Kind::EndOfFrame); }
RoutineWaitAwaiter WaitUntil::operator co_await() const {
  return Make(RoutineWait::Kind::Until, 0.0, predicate);
}

} // namespace eng
