/*
 * Checks how an animator turns a JSON controller into state changes, driven properties and event
 * calls. The fixture writes the controller and its pictures, builds a Mouse object with a Body
 * child and a Glow grandchild, and attaches the animator last; a test then plays states, steps the
 * harness in frames of 0.05 s and reads the effect back from the driven objects. Event calls reach
 * EventCounter by operation name, and its counts are what the event tests compare. A separate
 * parameterised suite hands broken text straight to the loader's parser and compares whole error
 * messages, with no scene involved.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestPictures.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/render/AnimatableProperties.h"
#include "engine/render/AnimationLoader.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// Counts the animation events it receives, by argument.
class EventCounter : public eng::Component {
public:
  void Fields(eng::FieldVisitor& f) override {
    // An event's "call" string selects the operation by this name. The argument arrives as a view,
    // so it is copied into a string to serve as the map key; a new key starts at 0 and becomes 1.
    f.Operation("Count", [this](std::string_view argument) { ++counts[std::string(argument)]; });
    // Changes the state from inside an event call, while the animator is still working through the
    // frame that raised it. The object must also carry the animator, since the pointer is used
    // directly.
    f.Operation("JumpToIdle", [this] { GetComponent<eng::Animator>()->Play("Idle"); });
  }
  // Reading with square brackets inserts a missing key with a count of 0, so the test that asks
  // whether an event arrived at all uses count() instead.
  std::map<std::string, int> counts;
};
ENG_REGISTER_COMPONENT(EventCounter);

// A dial the test registers as animatable, as the interface registers its widgets.
class Dial : public eng::Component {
public:
  float angle = 0;
};

// Initialising this constant does the registering, so it has happened before a test loads a
// controller with a Dial track. The property holds one number, which is why the setter reads just
// v[0].
const bool dialRegistered = eng::AnimatableProperties::Instance().Add<Dial>(
    "Dial", "angle", 1, false, [](Dial& d, const float* v) { d.angle = v[0]; });

// Walk gives no length: four pictures at 10 a second make it 0.4 s. The first transition has no
// "from", so it can fire out of Idle; the second applies to Snap alone, so the starting value 0
// leaves Idle undisturbed. Wave aims its last event at Tail, a child the fixture does not create.
constexpr const char* kAnimations = R"({
  "default": "Idle",
  "parameters": {"trap_anim_nr": 0},
  "transitions": [
    {"parameter": "trap_anim_nr", "value": 1, "to": "Snap"},
    {"from": "Snap", "parameter": "trap_anim_nr", "value": 0, "to": "Idle"}
  ],
  "states": [
    {"name": "Idle", "length": 1.0,
     "events": [{"time": 0.0, "call": "Count", "argument": "start"},
                {"time": 0.1, "call": "Count", "argument": "a"},
                {"time": 0.11, "call": "Count", "argument": "b"},
                {"time": 0.12, "call": "Count", "argument": "c"},
                {"time": 0.7, "call": "Count", "argument": "late"}]},
    {"name": "Jump", "length": 0.5, "loop": false, "next": "Idle",
     "tracks": [{"target": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 2, 0]]]},
                {"target": "Body", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
                {"target": "Body/Glow", "property": "active", "keys": [[0, true], [0.25, false]]},
                {"target": "Body", "component": "Dial", "property": "angle", "keys": [[0, 0], [0.5, 90]]}]},
    {"name": "Snap", "length": 0.3, "loop": false},
    {"name": "Walk", "frames": {"rate": 10, "target": "Body", "pictures": ["Sprites/F0", "Sprites/F1", "Sprites/F2", "Sprites/F3"]}},
    {"name": "Hop", "length": 1.0, "events": [{"time": 0.5, "call": "JumpToIdle"}, {"time": 0.6, "call": "Count", "argument": "never"}]},
    {"name": "Wave", "length": 1.0, "loop": false,
     "events": [{"time": 0.1, "call": "Count", "argument": "body", "target": "Body"},
                {"time": 0.2, "call": "Count", "argument": "glow", "target": "Body/Glow"},
                {"time": 0.3, "call": "Count", "argument": "nobody", "target": "Tail"}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) rendertest::WritePicture(assets, "Sprites/F" + std::to_string(i), 4, 4, eng::Color::White());
    assets.Write("Animations/Mouse.json", kAnimations);
    harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
    mouse = harness.GetScene().CreateObject("Mouse");
    body = harness.GetScene().CreateObject("Body", &mouse->GetTransform());
    glow = harness.GetScene().CreateObject("Glow", &body->GetTransform());
    bodySprite = body->AddComponent<eng::SpriteRenderer>();
    dial = body->AddComponent<Dial>();
    counter = mouse->AddComponent<EventCounter>();
    animator = AddAnimator(mouse);
  }

  eng::Animator* AddAnimator(eng::SceneObject* o) {
    auto* a = new eng::Animator();
    // Set before attaching: the animator is in its default state as soon as it is attached, with
    // no frame run, so it needs the path by then. The controller file must be written earlier
    // still, as SetUp does.
    a->controller.path = "Animations/Mouse";
    // The object takes ownership here; the raw pointer that is returned is valid only as long as
    // the component lives.
    o->AttachComponent(std::unique_ptr<eng::Component>(a));
    return a;
  }

  // Declared before the harness and so destroyed after it, since members are destroyed in reverse
  // order.
  testsupport::TempAssets assets;
  // The frame length in seconds: 20 steps make one pass of the one-second Idle state.
  eng::Harness harness{0.05f};
  eng::SceneObject* mouse = nullptr;
  eng::SceneObject* body = nullptr;
  eng::SceneObject* glow = nullptr;
  eng::SpriteRenderer* bodySprite = nullptr;
  Dial* dial = nullptr;
  EventCounter* counter = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayingTheStateAlreadyPlayingDoesNotRestartIt) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  harness.Step(10); // 0.5 s
  // Without a time argument, playing the current state leaves its clock alone: it stays at 0.5,
  // and the next frame brings 0.55.
  animator->Play("Idle");
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4);
  harness.Step();
  EXPECT_NEAR(animator->NormalizedTime(), 0.55f, 1e-4);
}

TEST_F(AnimatorTest, PlayWithATimeRestartsAtThatNormalizedTime) {
  harness.Step(4);
  animator->Play("Idle", 0.25f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4);
  harness.Step();
  EXPECT_NEAR(animator->NormalizedTime(), 0.30f, 1e-4);
  // Normalized time is a share of the state's own length: 0.5 of Jump is 0.25 s, one frame makes
  // that 0.30 s, and 0.30 / 0.5 = 0.6.
  animator->Play("Jump", 0.5f);
  harness.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Jump");
  EXPECT_NEAR(animator->NormalizedTime(), 0.6f, 1e-4);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
  harness.Step(2);
  animator->Play("Flying");
  EXPECT_TRUE(harness.Logs().Contains("Animator on \"Mouse\" has no state \"Flying\""));
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // Two frames of a one-second state give 0.1, so the refused request left the clock running where
  // it was.
  EXPECT_NEAR(animator->NormalizedTime(), 0.1f, 1e-4);
}

TEST_F(AnimatorTest, AStateThatEndsGoesOnToItsFollowingStateWithTheTimeLeftOver) {
  animator->Play("Jump");
  harness.Step(12); // 0.6 s: 0.5 in the jump, 0.1 in the idle state
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_NEAR(animator->NormalizedTime(), 0.1f, 1e-4);
  // Idle was also the current state after SetUp, so a count of 1 shows that its event at time 0
  // did not fire when the animator was attached, before a frame had run.
  EXPECT_EQ(counter->counts["start"], 1); // the idle state ran only from the hand-over
}

TEST_F(AnimatorTest, TracksDriveChildrenAndRegisteredProperties) {
  animator->Play("Jump");
  harness.Step(5); // 0.25 s, half way
  // Halfway between the keys: height 0 to 2 gives 1, alpha 1 to 0 gives 0.5 and the dial's 0 to 90
  // gives 45.
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.0f, 1e-4);
  EXPECT_NEAR(bodySprite->GetColor().a, 0.5f, 1e-4);
  EXPECT_NEAR(dial->angle, 45.0f, 1e-3);
  // The second key, at 0.25 s, falls exactly on this frame: a key counts as reached at its own
  // time.
  EXPECT_FALSE(glow->ActiveSelf()); // held keys switch at their time
  // The explicit time 0 forces a restart of the state already playing. One frame in, the first key
  // holds again, which also shows that a track can switch an inactive target back on.
  animator->Play("Jump", 0.0f);
  harness.Step();
  EXPECT_TRUE(glow->ActiveSelf());
}

TEST_F(AnimatorTest, PictureFramesFollowTheFrameRate) {
  animator->Play("Walk");
  harness.Step(5); // 0.25 s at 10 frames a second: the third picture
  EXPECT_EQ(bodySprite->Sprite().path, "Sprites/F2");
  harness.Step(4); // 0.45 s: wrapped round to the first
  EXPECT_EQ(bodySprite->Sprite().path, "Sprites/F0");
}

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoWhenAFrameJumpsOverSeveral) {
  harness.Step(3); // one frame of 0.05 s passes over nothing; the next over a, b and c together
  EXPECT_EQ(counter->counts["a"], 1);
  EXPECT_EQ(counter->counts["b"], 1);
  EXPECT_EQ(counter->counts["c"], 1);
  harness.Step(37); // to 2.0 s: the end of the second pass
  EXPECT_EQ(counter->counts["a"], 2);
  EXPECT_EQ(counter->counts["late"], 2);
  EXPECT_EQ(counter->counts["start"], 3); // 0, 1.0 and 2.0
  // A long stall runs every pass it covers.
  animator->AdvanceBy(2.5f);
  // From 2.0 s to 4.5 s the clock passes "a" three times (2.1, 3.1, 4.1) but "late" only twice
  // (2.7, 3.7), hence 2 + 3 and 2 + 2.
  EXPECT_EQ(counter->counts["a"], 5);
  EXPECT_EQ(counter->counts["late"], 4);
}

TEST_F(AnimatorTest, AnEventWithATargetCallsTheChildsComponentsAndAMissingChildIsWarnedOnce) {
  auto* bodyCounter = body->AddComponent<EventCounter>();
  auto* glowCounter = glow->AddComponent<EventCounter>();
  animator->Play("Wave");
  harness.Step(10); // 0.5 s: past all three events
  EXPECT_EQ(bodyCounter->counts["body"], 1);
  EXPECT_EQ(glowCounter->counts["glow"], 1);
  EXPECT_EQ(counter->counts["body"] + counter->counts["glow"] + counter->counts["nobody"], 0)
      << "the animator's own object is not called for a child's event";
  // Replayed from the start so that the event for the missing Tail comes up a second time, while
  // its warning must still be in the log just once.
  animator->Play("Wave", 0.0f);
  harness.Step(10);
  EXPECT_EQ(bodyCounter->counts["body"], 2);
  EXPECT_EQ(harness.Logs().Count("Animator on \"Mouse\": no child \"Tail\" for event Count"), 1);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldStatesPass) {
  animator->Play("Hop");
  // JumpToIdle fires at 0.5 s and the 20 frames cover a whole second, so the event at 0.6 s would
  // have been counted had Hop run on.
  harness.Step(20);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(counter->counts.count("never"), 0u);
}

TEST_F(AnimatorTest, RealTimeAnimatorsRunWhileTheGameIsPaused) {
  auto* other = harness.GetScene().CreateObject("Cover");
  // Idle's Count events are called on the animator's own object, so the second animator gets a
  // counter beside it.
  other->AddComponent<EventCounter>();
  auto* cover = AddAnimator(other);
  cover->SetUpdateMode(eng::AnimatorUpdateMode::RealTime);
  harness.GetTime().SetTimeScale(0);
  harness.Step(4);
  EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-6);
  EXPECT_NEAR(cover->NormalizedTime(), 0.2f, 1e-4);
  // Back on game time with the scale still 0, two more frames must add nothing to the 0.2 already
  // reached.
  cover->SetUpdateMode(eng::AnimatorUpdateMode::GameTime);
  harness.Step(2);
  EXPECT_NEAR(cover->NormalizedTime(), 0.2f, 1e-4);
  harness.GetTime().SetTimeScale(1);
}

TEST_F(AnimatorTest, AnIntegerParameterSelectsStates) {
  harness.Step();
  animator->SetInteger("trap_anim_nr", 1);
  harness.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Snap");
  EXPECT_EQ(animator->GetInteger("trap_anim_nr"), 1);
  harness.Step(10); // the snap holds its end; setting the same value again does not replay it
  animator->SetInteger("trap_anim_nr", 1);
  harness.Step();
  // Snap lasts 0.3 s and has long ended, so it rests at 1.0. A replay would show as a small value
  // here: one frame is 0.05 / 0.3, about 0.17.
  EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 1e-4);
  animator->SetInteger("trap_anim_nr", 0);
  harness.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AStatePlayedWhileItsLeavingValueHoldsLeavesWithoutAParameterChange) {
  harness.Step(3); // idle, nothing changed: no transition fires
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  for (int time = 0; time < 2; ++time) { // also when the snap played before
    animator->Play("Snap"); // trap_anim_nr is still 0, the value that leaves the snap
    harness.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "pass " << time;
  }
  // Another file's snap has no way out: it holds.
  assets.Write("Animations/Held.json", R"({"default": "Snap", "parameters": {"trap_anim_nr": 0},
    "transitions": [{"from": "Other", "parameter": "trap_anim_nr", "value": 0, "to": "Snap"}],
    "states": [{"name": "Snap", "length": 0.3, "loop": false}, {"name": "Other", "length": 1.0}]})");
  // In this file the value 0 leads out of Other and nothing leads out of Snap, so the value that
  // ended Snap above now keeps it, and sends Other back to it within a frame.
  animator->SetController("Animations/Held");
  harness.Step(3);
  EXPECT_EQ(animator->CurrentStateName(), "Snap");
  animator->Play("Other");
  harness.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Snap");
}

TEST_F(AnimatorTest, SpeedScalesTheClockAndSwitchingOnStartsTheDefaultState) {
  // Two frames of 0.05 s at double speed advance the one-second state by 0.2.
  animator->SetSpeed(2);
  harness.Step(2);
  EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4);
  animator->Play("Jump");
  // Switching the object off and on drops Jump and its clock at once: no frame is stepped before
  // the checks.
  mouse->SetActive(false);
  mouse->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-6);
}

struct BadFile {
  const char* text;
  const char* message;
  // GoogleTest prints a parameter through this operator, so a failing case is listed by the
  // message it expects.
  friend std::ostream& operator<<(std::ostream& out, const BadFile& f) { return out << f.message; }
};

class AnimatorFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(AnimatorFileTest, ABrokenFileIsOneErrorNamingTheField) {
  try {
    eng::AnimationLoader::Parse(GetParam().text, "Animations/Bad.json");
    // Reached only when the parser throws nothing. An exception of another type is not caught
    // below and fails the case as well.
    FAIL() << "accepted";
  } catch (const eng::AssetError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The last two cases fail at different stages. 1e999 is too large even for a double, so reading
// the number fails and the message names no field; 1e39 fits a double but exceeds the largest
// float, about 3.4e38, so it is refused later, with the path of the field.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorFileTest,
    ::testing::Values(
        BadFile{R"({"states": [{"name": "A", "length": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
                "Animations/Bad.json.states[0].tracks[0].property: \"wobble\" of SpriteRenderer cannot be animated"},
        BadFile{R"({"states": [{"name": "A", "length": 1, "tracks": [{"property": "position", "keys": [[0, [1, 2]]]}]}]})",
                "Animations/Bad.json.states[0].tracks[0].keys[0][1]: expected 3 numbers"},
        BadFile{R"({"states": [{"name": "A", "loop": false, "next": "B", "length": 1}]})",
                "Animations/Bad.json.states: state \"A\": no next state \"B\""},
        BadFile{R"({"states": [{"name": "A"}]})",
                "Animations/Bad.json.states[0]: state \"A\" has no length (give \"length\", frames or keys)"},
        BadFile{R"({"states": [{"name": "A", "length": 1}], "transitions": [{"parameter": "n", "value": 1, "to": "A"}]})",
                "Animations/Bad.json.transitions[0].parameter: no parameter \"n\""},
        BadFile{R"({"states": [{"name": "A", "length": 1, "speeed": 2}]})",
                "Animations/Bad.json.states[0]: unknown key \"speeed\""},
        BadFile{R"({"states": [{"name": "A", "length": 1e999}]})",
                "Animations/Bad.json: number out of range (number overflow parsing '1e999')"},
        BadFile{R"({"states": [{"name": "A", "length": 1e39}]})",
                "Animations/Bad.json.states[0].length: expected a number that fits a float"}));

} // namespace

namespace {

// The animator finds its targets once per state, and again when the objects they name change.
TEST_F(AnimatorTest, ATargetReplacedWhileItsStatePlaysIsDrivenFromTheNextFrame) {
  animator->Play("Jump");
  harness.Step(2);
  // The fixture's pointers to Body and its components dangle from here on, so the rest of the test
  // uses pointers of its own.
  harness.GetScene().DestroyImmediate(*body);
  harness.Step(); // no target: nothing to drive, and nothing read of the one that went
  eng::SceneObject* newBody = harness.GetScene().CreateObject("Body", &mouse->GetTransform());
  // The new Body has neither a sprite renderer nor a Glow child, so Jump's alpha and active tracks
  // find no target, while its position and angle tracks do.
  auto* newDial = newBody->AddComponent<Dial>();
  harness.Step(); // 0.2 s in
  // The clock ran on while there was no target: four frames are 0.2 s, or 0.4 of Jump, giving 2 x
  // 0.4 = 0.8 here and 90 x 0.4 = 36 for the dial.
  EXPECT_NEAR(newBody->GetTransform().LocalPosition().y, 0.8f, 1e-4);
  EXPECT_NEAR(newDial->angle, 36.0f, 1e-3);
  newBody->SetName("Shell");
  float before = newDial->angle;
  harness.Step();
  // Were it still driven, the dial would now read 45, at 0.25 s.
  EXPECT_EQ(newDial->angle, before) << "renamed, it is no longer the track's target";
}

} // namespace
