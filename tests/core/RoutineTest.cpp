/*
 * Checks how coroutines run by a component wait, nest and end. RoutineHost supplies the routines
 * and journals their progress, while the fixture steps a harness with a fixed frame length, so
 * each wait can be counted in frames. A table of cases covers game time against real time; the
 * remaining tests cover nesting and the ways a routine ends: by returning, by its handle, or by
 * its object being switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

using eng::Routine;

// Holds routines under test; what they do is written to the journal with the frame it happened in.
class RoutineHost : public eng::Component {
public:
  // Belongs to the component, so it can be read only while the host's object lives.
  std::vector<std::string> journal;
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(GetTime().FrameCount())); }

  Routine AfterGameSeconds(float s) {
    co_await eng::WaitSeconds{s};
    Note("game");
  }
  Routine AfterRealSeconds(float s) {
    co_await eng::WaitRealSeconds{s};
    Note("real");
  }
  Routine Inner() {
    Note("inner-begin");
    co_await eng::NextFrame{};
    Note("inner-end");
  }
  Routine Outer() {
    Note("outer-begin");
    co_await Inner();
    Note("outer-after-inner");
    co_await eng::WaitEndOfFrame{};
    Note("outer-end-of-frame");
  }
  // Has no end of its own: a journal that stops growing shows that the routine was stopped from
  // outside.
  Routine Forever() {
    for (;;) {
      co_await eng::NextFrame{};
      Note("tick");
    }
  }
  Routine EndsAtOnce() {
    Note("done");
    co_return;
  }
  Routine StopsItself() {
    co_await eng::NextFrame{};
    Note("before-stop");
    // Switches off the object whose routine is running this very line. The code up to the next
    // wait still runs, so the coroutine's frame must stay valid until then; after that wait it is
    // not resumed.
    Object().SetActive(false);
    Note("after-stop-call");
    co_await eng::NextFrame{};
    Note("never");
  }
};

class RoutineTest : public ::testing::Test {
protected:
  // Made on first use, so tests that build their own hosts start with an empty scene.
  RoutineHost& Host() {
    if (!host) host = harness.GetScene().CreateObject("Host")->AddComponent<RoutineHost>();
    return *host;
  }
  // At 0.05 seconds a frame, a wait of 0.2 seconds takes four frames; three reach only 0.15.
  eng::Harness harness{0.05f};
  RoutineHost* host = nullptr;
};

struct WaitCase {
  const char* name;
  float timeScale;
  bool realTime;
  float seconds;
  // Zero means the journal is checked straight after StartRoutine, with no frame in between.
  int frames;
  bool expectDone;
};

// Lets the test library print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const WaitCase& c) { return os << c.name; }

class WaitByClock : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitByClock, ResumesOnlyWhenItsClockHasRunLongEnough) {
  const WaitCase& c = GetParam();
  harness.GetTime().SetTimeScale(c.timeScale);
  Host().StartRoutine(c.realTime ? Host().AfterRealSeconds(c.seconds) : Host().AfterGameSeconds(c.seconds));
  harness.Step(c.frames);
  // These routines write only after their wait, so a journal with anything in it means the wait is
  // over.
  EXPECT_EQ(!Host().journal.empty(), c.expectDone) << c.name;
  harness.GetTime().SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitByClock,
    ::testing::Values(WaitCase{"game wait at scale 1 after enough frames", 1.0f, false, 0.2f, 4, true},
                      WaitCase{"game wait at scale 1 one frame short", 1.0f, false, 0.2f, 3, false},
                      WaitCase{"game wait stands still while paused", 0.0f, false, 0.2f, 40, false},
                      WaitCase{"real wait goes on while paused", 0.0f, true, 0.2f, 4, true},
                      WaitCase{"zero wait resumes next frame while paused", 0.0f, false, 0.0f, 1, true},
                      WaitCase{"zero wait does not resume in its own frame", 1.0f, false, 0.0f, 0, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names may hold only letters, digits and underscores, and must stay unique after the
      // replacement. The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// One sixtieth has no exact float form, so the wait must allow for rounding to end on frame 60,
// yet not already on frame 59.
TEST_F(RoutineTest, SixtyFramesOfOneSixtiethMakeOneSecond) {
  harness.SetFrameSeconds(1.0f / 60.0f);
  Host().StartRoutine(Host().AfterGameSeconds(1.0f));
  harness.Step(59);
  EXPECT_TRUE(Host().journal.empty());
  harness.Step(1);
  EXPECT_EQ(Host().journal.size(), 1u);
}

TEST_F(RoutineTest, ARoutineThatEndsBeforeItsFirstWaitRunsOnceAndItsHandleStopsNothing) {
  eng::RoutineHandle handle = Host().StartRoutine(Host().EndsAtOnce());
  EXPECT_EQ(Host().journal.size(), 1u);
  Host().StopRoutine(handle);
  harness.Step(2);
  EXPECT_EQ(Host().journal.size(), 1u);
}

// Entering the inner routine and returning from it cost no extra frame: both begin in the starting
// frame, and the rest happens in the next. The second step would expose anything written late.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  int64_t start = harness.GetTime().FrameCount();
  Host().StartRoutine(Host().Outer());
  harness.Step(2);
  auto f = [&](int64_t n) { return std::to_string(start + n); };
  EXPECT_EQ(Host().journal, (std::vector<std::string>{"outer-begin@" + f(0), "inner-begin@" + f(0),
                                                      "inner-end@" + f(1), "outer-after-inner@" + f(1),
                                                      "outer-end-of-frame@" + f(1)}));
}

TEST_F(RoutineTest, RoutineEndsWhenStoppedByHandleDeactivatedOrDestroyed) {
  auto& scene = harness.GetScene();
  auto* a = scene.CreateObject("A")->AddComponent<RoutineHost>();
  auto* b = scene.CreateObject("B")->AddComponent<RoutineHost>();
  auto* c = scene.CreateObject("C")->AddComponent<RoutineHost>();
  auto handle = a->StartRoutine(a->Forever());
  b->StartRoutine(b->Forever());
  c->StartRoutine(c->Forever());
  harness.Step();
  a->StopRoutine(handle);
  b->Object().SetActive(false);
  scene.Destroy(&c->Object());
  // The third journal is left out because its host is destroyed in the coming step; the routine
  // count of zero covers that routine.
  size_t aTicks = a->journal.size(), bTicks = b->journal.size();
  harness.Step(3);
  EXPECT_EQ(a->journal.size(), aTicks);
  EXPECT_EQ(b->journal.size(), bTicks);
  EXPECT_EQ(scene.Routines().Count(), 0u);
  b->Object().SetActive(true); // reactivation does not bring an ended routine back
  harness.Step();
  EXPECT_EQ(b->journal.size(), bTicks);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
  Host().StartRoutine(Host().StopsItself());
  harness.Step(3);
  ASSERT_EQ(Host().journal.size(), 2u);
  // Entries end in "@" and a frame number, so only the leading text is compared.
  EXPECT_EQ(Host().journal[0].substr(0, 11), "before-stop");
  EXPECT_EQ(Host().journal[1].substr(0, 15), "after-stop-call");
  EXPECT_EQ(harness.GetScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
  Host().Object().SetActive(false);
  EXPECT_FALSE(Host().StartRoutine(Host().Forever()).Valid());
}

} // namespace
