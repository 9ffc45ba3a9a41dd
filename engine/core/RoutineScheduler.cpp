/*
 * Keeps coroutines as entries in one vector and resumes each when the wait it recorded is over.
 * Start runs a routine up to its first wait; ResumeDue and ResumeEndOfFrame later walk the entries
 * with different tests. Stopping only marks an entry, and Sweep destroys the marked or finished
 * frames once depth_ shows that no routine is on the stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->root = routine.Release();
  entry->state = std::make_unique<RoutineState>();
  entry->state->clock = &clock_;
  // The promise keeps a plain pointer to the state, so the entry has to own the state for as long
  // as the frame lives.
  entry->root.promise().state = entry->state.get();
  entry->state->innermost = entry->root;
  // The routine may start others while it runs and grow entries_; that moves the unique_ptr but
  // not the Entry, so this pointer holds.
  Entry* raw = entry.get();
  const RoutineHandle handle{raw->id};
  entries_.push_back(std::move(entry));
  Resume(*raw);
  // A routine that ends before its first wait is swept away here, its entry with it.
  if (depth_ == 0) Sweep();
  return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
  if (entry.stopRequested || entry.state->finished) return;
  entry.running = true;
  ++depth_;
  // Cleared first, so that what IsDue reads next was set by this run and not left from the last
  // one.
  entry.state->wait = RoutineWait{};
  entry.state->innermost.resume();
  --depth_;
  entry.running = false;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = FindEntry(handle.id)) e->stopRequested = true;
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopRequested = true;
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) e->stopRequested = true;
  if (depth_ == 0) Sweep();
}

// Frames are destroyed only while no routine is running, so a routine may stop itself safely.
void RoutineScheduler::Sweep() {
  auto dead = [](const std::unique_ptr<Entry>& e) {
    return !e->running && (e->stopRequested || e->state->finished);
  };
  for (auto& e : entries_)
    if (dead(e)) e->root.destroy();
  // The test gives the same answer once the frames are gone, as its flags live in the entry and
  // its state, not in the frame.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

bool RoutineScheduler::IsDue(const RoutineWait& wait) const {
  // A wait with startFrame 10 is not due in frame 10 and can first pass in frame 11.
  if (clock_.FrameCount() <= wait.startFrame) return false;
  switch (wait.kind) {
  case RoutineWait::Kind::None:
  case RoutineWait::Kind::NextFrame: return true;
  case RoutineWait::Kind::GameSeconds: return clock_.GameTime() >= wait.target - Time::kTolerance;
  case RoutineWait::Kind::RealSeconds: return clock_.RealTime() >= wait.target - Time::kTolerance;
  case RoutineWait::Kind::Until: return !wait.predicate || wait.predicate();
  case RoutineWait::Kind::EndOfFrame: return false;
  }
  return false;
}

// Resumes the routines present now whose wait passes the test; routines started while resuming
// wait for their own turn. Entries are removed only by the sweep at the end, so indexes stay valid.
template <class Test> void RoutineScheduler::ResumeWhere(Test due) {
  // Resume raises depth_ too, but a wait's predicate runs outside it; this raise keeps a Stop made
  // there from sweeping during the walk.
  ++depth_;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.running && !e.stopRequested && !e.state->finished && due(e.state->wait)) Resume(e);
  }
  --depth_;
  Sweep();
}

void RoutineScheduler::ResumeDue() {
  ResumeWhere([this](const RoutineWait& wait) { return IsDue(wait); });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const RoutineWait& wait) { return wait.kind == RoutineWait::Kind::EndOfFrame; });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->stopRequested && !e->state->finished;
  }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e->id == handle.id) return !e->stopRequested && !e->state->finished;
  return false;
}

} // namespace eng
