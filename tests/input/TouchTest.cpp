/*
 * Checks how input events turn into the touches, keys and focus that game code reads once a frame.
 * Most tests queue events through the harness or pass hand-built SDL events to Input, call Step to
 * run a frame, and only then look at the result, because a queued event shows up no earlier than
 * the next frame. The recurring rule is that a finger or key goes through one change per frame: a
 * press and release that arrive together are spread over two frames. The reset test is the
 * exception, driving a bare Input and starting its frame by hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

using eng::Input;
using eng::Key;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

namespace {

// Each test gets its own harness, so no press or focus change leaks from one test to the next. The
// aliases TouchFixture and KeyFixture are this same type and only give the tests separate suite
// names.
struct InputFixture : ::testing::Test {
  eng::Harness harness;

  Input& In() { return harness.GetInput(); }
  // Keeps the order of Touches(), so comparing with a literal vector checks the number of touches,
  // their order and their phases in one go.
  std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : In().Touches()) out.push_back(t.phase);
    return out;
  }
  std::vector<int> Fingers() {
    std::vector<int> out;
    for (const Touch& t : In().Touches()) out.push_back(t.fingerId);
    return out;
  }
};

using TouchFixture = InputFixture;

TEST_F(TouchFixture, OneFingerGoesThroughBeganMovedStationaryEnded) {
  harness.PressTouch({100, 200});
  harness.Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(In().GetTouch(0).position, Vector2(100, 200));
  EXPECT_EQ(In().GetTouch(0).fingerId, 0);

  harness.MoveTouch({105, 195});
  // Two moves before one step fold into a single Moved. The delta runs from the last frame's
  // position, (110 - 100, 190 - 200) = (10, -10), not from the previous event, which would give
  // (5, -5).
  harness.MoveTouch({110, 190});
  harness.Step();
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(In().GetTouch(0).deltaPosition, Vector2(10, -10));

  harness.Step();
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(In().GetTouch(0).deltaPosition, Vector2(0, 0));

  // The release point differs from the last move, which shows that the Ended touch takes its
  // position from the release. An ended touch stays listed for exactly one frame.
  harness.ReleaseTouch({120, 190});
  harness.Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(In().GetTouch(0).position, Vector2(120, 190));

  harness.Step();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(TouchFixture, TwoFingersKeepTheirOwnPhasesAndOrder) {
  harness.PressTouch({10, 10}, 0);
  harness.Step();
  harness.PressTouch({300, 300}, 1);
  // Finger 1's press is queued ahead of this move, yet finger 0 stays first: the list follows the
  // order in which fingers went down, not the order of events.
  harness.MoveTouch({20, 10}, 0);
  harness.Step();
  EXPECT_EQ(Fingers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Began}));

  harness.ReleaseTouch({20, 10}, 0);
  harness.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
  harness.Step();
  // Once finger 0 has gone, finger 1 slides down to index 0. An index is only good within one
  // frame; the fingerId is what identifies a finger across frames.
  EXPECT_EQ(Fingers(), (std::vector<int>{1}));
  EXPECT_EQ(In().GetTouch(0).position, Vector2(300, 300));
}

TEST_F(TouchFixture, TapBetweenTwoFramesIsSeenDownThenUp) {
  harness.PressTouch({50, 60});
  // Both events reach the same frame, but code that polls once a frame must still see the press,
  // so the release is held back until the next step.
  harness.ReleaseTouch({50, 60});
  harness.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
  harness.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
  harness.Step();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(TouchFixture, FingerLiftedAndPressedAgainInOneFrameEndsBeforeItBeginsAgain) {
  harness.PressTouch({1, 1});
  harness.Step();
  harness.ReleaseTouch({1, 1});
  // The mirror image of a tap: the release is reported first and the new press waits a frame, so
  // the two contacts never merge into one moving touch.
  harness.PressTouch({9, 9});
  harness.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
  harness.Step();
  ASSERT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
  EXPECT_EQ(In().GetTouch(0).position, Vector2(9, 9));
}

TEST_F(TouchFixture, CanceledTouchIsReportedOnceThenGone) {
  harness.PressTouch({1, 1});
  harness.Step();
  // Cancelling also waits for the next step. Id 0 is the finger that PressTouch uses when none is
  // given.
  In().CancelPointer(0);
  harness.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
  harness.Step();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(TouchFixture, MouseIsATouchOnlyWhileNoFingerIsDown) {
  harness.PressTouch({5, 5}, Input::kMouseFingerId);
  harness.Step();
  EXPECT_EQ(Fingers(), (std::vector<int>{Input::kMouseFingerId}));

  // A finger takes over: the mouse disappears and its later events are ignored.
  harness.PressTouch({100, 100}, 0);
  harness.MoveTouch({6, 6}, Input::kMouseFingerId);
  harness.Step();
  EXPECT_EQ(Fingers(), (std::vector<int>{0}));

  // While the finger is down a new mouse press is not a touch.
  harness.ReleaseTouch({6, 6}, Input::kMouseFingerId);
  harness.Step();
  harness.PressTouch({7, 7}, Input::kMouseFingerId);
  harness.Step();
  EXPECT_EQ(Fingers(), (std::vector<int>{0}));

  harness.ReleaseTouch({100, 100}, 0);
  harness.ReleaseTouch({7, 7}, Input::kMouseFingerId);
  // Two frames are needed: one reports the finger as Ended, the next drops it. Only then can a
  // mouse press count as a touch again.
  harness.Step(2);
  harness.PressTouch({8, 8}, Input::kMouseFingerId);
  harness.Step();
  EXPECT_EQ(Fingers(), (std::vector<int>{Input::kMouseFingerId}));
  EXPECT_EQ(In().GetTouch(0).position, Vector2(8, 8));
}

TEST_F(TouchFixture, OutOfRangeTouchIsAnErrorLineAndADefaultTouch) {
  // A bad index gives a default touch whose fingerId 0 is also a real finger's id, so the result
  // alone can't tell a caller that the index was wrong. Check TouchCount first.
  Touch t = In().GetTouch(3);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(harness.Logs().Contains("Input: touch index 3 out of range (0 touches)"));
}

TEST_F(TouchFixture, DragArrivesAtItsEndPoint) {
  std::vector<Vector2> seen;
  struct Recorder : eng::Component {
    // Points at the test's own vector and must be set before the first frame runs, since Update
    // writes through it without a check.
    std::vector<Vector2>* seen = nullptr;
    void Update() override {
      if (GetInput().TouchCount() == 1) seen->push_back(GetInput().GetTouch(0).position);
    }
  };
  harness.GetScene().CreateObject("R")->AddComponent<Recorder>()->seen = &seen;
  harness.Drag({0, 0}, {40, 80}, 4);
  // A drag of 4 steps is seen on 6 frames: the press at (0, 0), four moves of (10, 20) each, and
  // the release. Index 2 is therefore (20, 40), and index 5 is the release, still at the end
  // point. Drag runs these frames itself.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], Vector2(0, 0));
  EXPECT_EQ(seen[2], Vector2(20, 40));
  EXPECT_EQ(seen[5], Vector2(40, 80));
}

using KeyFixture = InputFixture;

TEST_F(KeyFixture, KeyIsDownThenHeldThenUp) {
  harness.PressKey(Key::Left);
  harness.Step();
  EXPECT_TRUE(In().GetKeyDown(Key::Left));
  EXPECT_TRUE(In().GetKey(Key::Left));
  harness.Step();
  EXPECT_FALSE(In().GetKeyDown(Key::Left));
  EXPECT_TRUE(In().GetKey(Key::Left));
  harness.ReleaseKey(Key::Left);
  harness.Step();
  // GetKeyDown and GetKeyUp each hold for one frame, while GetKey is the lasting state and is
  // already false on the frame that reports the release.
  EXPECT_TRUE(In().GetKeyUp(Key::Left));
  EXPECT_FALSE(In().GetKey(Key::Left));
  harness.Step();
  EXPECT_FALSE(In().GetKeyUp(Key::Left));
  EXPECT_FALSE(In().GetKey(Key::Right));
}

TEST_F(KeyFixture, KeyTappedBetweenFramesIsHeldForOneFrame) {
  harness.PressKey(Key::Space);
  harness.ReleaseKey(Key::Space);
  harness.Step();
  EXPECT_TRUE(In().GetKeyDown(Key::Space));
  EXPECT_TRUE(In().GetKey(Key::Space));
  EXPECT_FALSE(In().GetKeyUp(Key::Space));
  harness.Step();
  EXPECT_TRUE(In().GetKeyUp(Key::Space));
  EXPECT_FALSE(In().GetKey(Key::Space));
}

TEST_F(KeyFixture, EscapeAndThePhonesBackKeyAreTheBackKeyForOneFrame) {
  harness.PressKey(Key::Escape);
  harness.Step();
  EXPECT_TRUE(In().BackPressed());
  harness.Step(); // still held: not pressed again
  EXPECT_FALSE(In().BackPressed());
  harness.Back();
  harness.Step();
  EXPECT_TRUE(In().BackPressed());
  harness.Step();
  EXPECT_FALSE(In().BackPressed());
}

struct FocusProbe : eng::Component {
  std::vector<bool> changes;
  void OnApplicationFocus(bool focused) override { changes.push_back(focused); }
};

TEST_F(InputFixture, FocusChangesReachActiveComponentsOnce) {
  auto* probe = harness.GetScene().CreateObject("P")->AddComponent<FocusProbe>();
  auto* inactiveObject = harness.GetScene().CreateObject("Q");
  auto* inactive = inactiveObject->AddComponent<FocusProbe>();
  // Switched off before any focus change, so its probe must stay empty to the end.
  inactiveObject->SetActive(false);
  harness.Focus(true); // already focused: no change
  harness.Step();
  EXPECT_TRUE(probe->changes.empty());
  harness.Focus(false);
  harness.Step();
  EXPECT_FALSE(In().HasFocus());
  harness.Focus(true);
  harness.Step();
  EXPECT_TRUE(In().HasFocus());
  EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(inactive->changes.empty());
}

TEST_F(InputFixture, LosingFocusCancelsTouchesAndLetsGoOfKeys) {
  harness.PressTouch({3, 3});
  harness.PressKey(Key::Up);
  harness.Step();
  // No release is sent here: the loss of focus alone has to produce the Canceled touch and the
  // key-up.
  harness.Focus(false);
  harness.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
  EXPECT_TRUE(In().GetKeyUp(Key::Up));
  EXPECT_FALSE(In().GetKey(Key::Up));
  // The release that comes after focus is back finds nothing to end.
  harness.Focus(true);
  harness.ReleaseTouch({3, 3});
  harness.ReleaseKey(Key::Up);
  harness.Step();
  EXPECT_EQ(In().TouchCount(), 0);
  EXPECT_FALSE(In().GetKeyUp(Key::Up));
}

TEST(InputResetTest, ResetForgetsPressesButKeepsTheScreenSize) {
  Input input;
  input.SetScreenSize(300, 600);
  input.PressPointer(0, {1, 1});
  input.PressKey(Key::W);
  input.Reset();
  // Gives a press that outlived Reset its chance to appear; without a new frame the checks below
  // would prove little.
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_EQ(input.ScreenSize(), Vector2(300, 600));
  input.SetScreenSize(0, 600); // ignored, with a warning
  EXPECT_EQ(input.ScreenSize(), Vector2(300, 600));
}

// SDL's events, as the window's pump forwards them.
struct SdlFixture : InputFixture {
  // The expected positions below follow from this size of 200 by 400.
  SdlFixture() { In().SetScreenSize(200, 400); }

  // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
  // The default device is simply one that isn't SDL_MOUSE_TOUCHID.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(SdlFixture, FingersAreScreenPointsWithYUpAndSmallIds) {
  // On the 200 by 400 screen, 0.25 across is 50 and 0.25 down is (1 - 0.25) * 400 = 300. SDL's
  // large finger ids become 0 and 1 in order of pressing.
  In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
  In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
  harness.Step();
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().GetTouch(0).fingerId, 0);
  EXPECT_EQ(In().GetTouch(0).position, Vector2(50, 300));
  EXPECT_EQ(In().GetTouch(1).fingerId, 1);
  EXPECT_EQ(In().GetTouch(1).position, Vector2(100, 0));

  // A lifted finger's id is free for the next one.
  In().HandleSdlEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
  harness.Step(2);
  In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));
  In().HandleSdlEvent(Finger(SDL_FINGERMOTION, 5, 0.1f, 0.0f));
  harness.Step();
  // The new finger reuses id 0 but comes after finger 1, which went down earlier. The motion
  // queued with its press already counts in its first frame: 0.1 * 200 = 20.
  EXPECT_EQ(Fingers(), (std::vector<int>{1, 0}));
  EXPECT_EQ(In().GetTouch(1).position, Vector2(20, 400));
}

TEST_F(SdlFixture, LeftMouseButtonIsTheMouseTouchAndMadeUpEventsAreDropped) {
  In().HandleSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 20, 100, 0, SDL_BUTTON_RIGHT));
  // SDL can mirror a touch as a mouse event and a mouse as a touch. Both copies, marked by their
  // special device ids, must be dropped or one press would count twice.
  In().HandleSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 20, 100, SDL_TOUCH_MOUSEID));
  In().HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  harness.Step();
  EXPECT_EQ(In().TouchCount(), 0);

  In().HandleSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 20, 100));
  harness.Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).fingerId, Input::kMouseFingerId);
  EXPECT_EQ(In().GetTouch(0).position, Vector2(20, 300));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 30;
  motion.motion.y = 100;
  In().HandleSdlEvent(motion); // no button held: not a drag
  harness.Step();
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary);
  motion.motion.state = SDL_BUTTON_LMASK;
  In().HandleSdlEvent(motion);
  harness.Step();
  EXPECT_EQ(In().GetTouch(0).position, Vector2(30, 300));
}

TEST_F(SdlFixture, MouseOnAHighDensityWindowIsScaledToTheOutput) {
  // The window is half the output size in each direction, so the click at (10, 50) doubles to (20,
  // 100), and flipping y gives 400 - 100 = 300.
  In().SetWindowSize(100, 200);
  In().HandleSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 10, 50));
  harness.Step();
  EXPECT_EQ(In().GetTouch(0).position, Vector2(20, 300));
}

TEST_F(SdlFixture, ScancodesBecomeKeysAndBack) {
  In().HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  In().HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  harness.Step();
  EXPECT_TRUE(In().GetKeyDown(Key::A));
  EXPECT_TRUE(In().BackPressed());
  In().HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, 1)); // auto-repeat is not a new press
  harness.Step();
  EXPECT_FALSE(In().GetKeyDown(Key::A));
  In().HandleSdlEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  harness.Step();
  EXPECT_TRUE(In().GetKeyUp(Key::A));
}

TEST_F(SdlFixture, WindowFocusEventsBecomeFocus) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  In().HandleSdlEvent(e);
  harness.Step();
  EXPECT_FALSE(In().HasFocus());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  In().HandleSdlEvent(e);
  harness.Step();
  EXPECT_TRUE(In().HasFocus());
}

} // namespace
