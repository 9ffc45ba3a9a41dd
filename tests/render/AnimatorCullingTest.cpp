#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "NullDrawingFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteIndex.h"

namespace {

// Counts the animation events it receives.
class SwayEvents : public eng::Component {
public:
  void Fields(eng::FieldVisitor& f) override {
    f.Operation("Tick", [this] { ++ticks; });
  }
  int ticks = 0;
};
ENG_REGISTER_COMPONENT(SwayEvents);

// A long blade that turns a quarter about its end, so its bounds change a lot; the frames of a
// tuft; a glow switched on and off; and a blade that carries a collider-like part.
constexpr const char* kAnimations = R"({
  "default": "Sway",
  "states": [
    {"name": "Sway", "length": 1.0,
     "tracks": [{"target": "Blade", "property": "rotation", "keys": [[0, 0], [0.5, 90], [1.0, 0]]}],
     "events": [{"time": 0.25, "call": "Tick"}]},
    {"name": "Tuft", "frames": {"rate": 10, "pictures": ["Sprites/Tuft0", "Sprites/Tuft1", "Sprites/Tuft2", "Sprites/Tuft3"]}},
    {"name": "Once", "loop": false, "frames": {"rate": 10, "pictures": ["Sprites/Tuft0", "Sprites/Tuft1", "Sprites/Tuft2", "Sprites/Tuft3"]}},
    {"name": "Glow", "length": 1.0, "tracks": [{"target": "Blade", "property": "active", "keys": [[0, true], [0.5, false]]}]}
  ]
})";

class AnimatorCullingTest : public rendertest::NullDrawingFixture {
protected:
  void SetUp() override {
    NullDrawingFixture::SetUp();
    rendertest::WritePicture(assets, "Sprites/Blade", 256, 16, eng::Color::White());
    for (int i = 0; i < 4; ++i) rendertest::WritePicture(assets, "Sprites/Tuft" + std::to_string(i), 32, 32, eng::Color::White());
    assets.Write("Animations/Sway.json", kAnimations);
    harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
  }

  struct Swaying {
    eng::Animator* animator;
    eng::SpriteRenderer* blade;
    eng::SpriteRenderer* tuft;
    SwayEvents* events;
  };
  // A tuft with a blade child; both pictures have their pivot at their left end.
  Swaying AddSwaying(const std::string& name, eng::Vector3 at, eng::AnimatorCullingMode mode) {
    eng::SceneObject* root = harness.GetScene().CreateObject(name);
    root->GetTransform().SetPosition(at);
    auto* tuft = root->AddComponent<eng::SpriteRenderer>();
    tuft->SetSprite("Sprites/Tuft0");
    eng::SceneObject* blade = harness.GetScene().CreateObject("Blade", &root->GetTransform());
    auto* bladeSprite = blade->AddComponent<eng::SpriteRenderer>();
    bladeSprite->SetSprite("Sprites/Blade");
    bladeSprite->SetPivot({0, 0});
    auto* events = root->AddComponent<SwayEvents>();
    auto* animator = new eng::Animator();
    animator->controller.path = "Animations/Sway";
    animator->SetCullingMode(mode);
    root->AttachComponent(std::unique_ptr<eng::Component>(animator));
    return {animator, bladeSprite, tuft, events};
  }

  static float Angle(const eng::SpriteRenderer* s) { return s->Object().GetTransform().LocalRotation().EulerZDegrees(); }
  void MoveCamera(eng::Vector2 to) { camera->GetTransform().SetPosition({to.x, to.y, -10}); }
};

TEST_F(AnimatorCullingTest, OutOfViewTheClockAndEventsRunButTheBladeIsNotTurnedUntilItComesBack) {
  auto culled = AddSwaying("Culled", {100, 0, 0}, eng::AnimatorCullingMode::PoseInViewOnly);
  auto always = AddSwaying("Always", {100, 0, 0}, eng::AnimatorCullingMode::AlwaysAnimate);
  harness.Step(); // not placed yet, so not known to be out of view: posed once
  float firstPose = Angle(culled.blade);
  harness.Step(19); // a third of a second: a quarter of the way has passed
  EXPECT_TRUE(culled.animator->PoseSkipped());
  EXPECT_FALSE(always.animator->PoseSkipped());
  EXPECT_EQ(Angle(culled.blade), firstPose);
  EXPECT_GT(Angle(always.blade), 30.0f);
  EXPECT_EQ(culled.events->ticks, 1);
  EXPECT_EQ(always.events->ticks, 1);
  EXPECT_FLOAT_EQ(culled.animator->NormalizedTime(), always.animator->NormalizedTime());
  MoveCamera({100, 0});
  harness.Step(); // the view moved before the animators ran: posed at the current time at once
  EXPECT_FALSE(culled.animator->PoseSkipped());
  EXPECT_EQ(Angle(culled.blade), Angle(always.blade));
  EXPECT_TRUE(culled.blade->IsVisible());
}

// The view is panned past a turning blade in small steps: a culled twin is seen exactly when the one
// that always animates is, though a quarter turn takes its end far from where it was last posed.
TEST_F(AnimatorCullingTest, WhatIsSeenIsTheSameWithAndWithoutCulling) {
  auto culled = AddSwaying("Culled", {20, 0, 0}, eng::AnimatorCullingMode::PoseInViewOnly);
  auto always = AddSwaying("Always", {20, 0, 0}, eng::AnimatorCullingMode::AlwaysAnimate);
  int seenFrames = 0, skippedFrames = 0;
  for (int frame = 0; frame < 400; ++frame) {
    float phase = static_cast<float>(frame) * 0.013f;
    MoveCamera({20.0f + 12.0f * std::sin(phase * 3.0f), 9.0f * std::cos(phase * 2.0f)});
    harness.Step();
    ASSERT_EQ(culled.blade->IsVisible(), always.blade->IsVisible()) << "frame " << frame;
    ASSERT_EQ(culled.tuft->IsVisible(), always.tuft->IsVisible()) << "frame " << frame;
    if (culled.blade->IsVisible()) {
      ++seenFrames;
      ASSERT_EQ(Angle(culled.blade), Angle(always.blade)) << "frame " << frame;
    }
    skippedFrames += culled.animator->PoseSkipped() ? 1 : 0;
  }
  EXPECT_GT(seenFrames, 20);
  EXPECT_GT(skippedFrames, 20) << "the pan should leave the blade far out of view for a while";
}

TEST_F(AnimatorCullingTest, PictureFramesOutOfViewStayUntilTheViewComesBack) {
  auto culled = AddSwaying("Culled", {100, 0, 0}, eng::AnimatorCullingMode::PoseInViewOnly);
  culled.animator->Play("Tuft");
  harness.Step(5); // the first picture was set before the tuft was first placed
  EXPECT_EQ(culled.tuft->Sprite().path, "Sprites/Tuft0");
  MoveCamera({100, 0});
  harness.Step(); // 0.1 s at 10 pictures a second
  EXPECT_EQ(culled.tuft->Sprite().path, "Sprites/Tuft1");
}

// Switching an object on and off, or moving a transform that carries more than pictures, is never
// culled: logic may rest on it.
TEST_F(AnimatorCullingTest, TracksThatReachBeyondPicturesAlwaysPose) {
  auto active = AddSwaying("Active", {100, 0, 0}, eng::AnimatorCullingMode::PoseInViewOnly);
  active.animator->Play("Glow");
  harness.Step(40);
  EXPECT_FALSE(active.animator->PoseSkipped());
  EXPECT_FALSE(active.blade->Object().ActiveSelf());

  auto carrying = AddSwaying("Carrying", {100, 0, 0}, eng::AnimatorCullingMode::PoseInViewOnly);
  carrying.blade->Object().AddComponent<SwayEvents>();
  harness.Step(20);
  EXPECT_FALSE(carrying.animator->PoseSkipped());
  EXPECT_GT(Angle(carrying.blade), 30.0f);
}


// A culled tuft whose frames run out of view is parked once its picture has settled: the animation
// system then only runs its clock. Beside a twin that always animates, its clock, its picture when
// seen and its visibility must be the same frame for frame, whatever frame lengths, time scale or
// speed it is given while parked.
class ParkedAnimatorTest : public AnimatorCullingTest {
protected:
  struct Twins {
    Swaying culled;
    Swaying always;
  };
  Twins AddTufts(eng::Vector3 at) {
    Twins twins{AddSwaying("Culled", at, eng::AnimatorCullingMode::PoseInViewOnly),
                AddSwaying("Always", at, eng::AnimatorCullingMode::AlwaysAnimate)};
    twins.culled.animator->Play("Tuft");
    twins.always.animator->Play("Tuft");
    return twins;
  }
  void Park() { harness.Step(eng::SpriteIndex::kSettleFrames + 3); }
  static void ExpectAlike(const Twins& t, const std::string& when) {
    EXPECT_EQ(t.culled.animator->NormalizedTime(), t.always.animator->NormalizedTime()) << when;
    EXPECT_EQ(t.culled.tuft->IsVisible(), t.always.tuft->IsVisible()) << when;
    if (t.always.tuft->IsVisible()) {
      EXPECT_EQ(t.culled.tuft->Sprite().path, t.always.tuft->Sprite().path) << when;
    }
  }
};

// A looping state, and one that plays once and stays on its last picture.
struct ParkedState {
  const char* state;
  float fromTime, toTime; // a stretch of its normalized time whose picture is not the first
  const char* picture;    // the picture there
};

TEST_F(ParkedAnimatorTest, AParkedAnimatorPosesTheFrameItsPictureComesIntoView) {
  for (const ParkedState& c : {ParkedState{"Tuft", 0.5f, 0.7f, "Sprites/Tuft2"}, ParkedState{"Once", 0.99f, 1.0f, "Sprites/Tuft3"}}) {
    SCOPED_TRACE(c.state);
    MoveCamera({0, 0});
    harness.SetFrameSeconds(1.0f / 60.0f);
    auto t = AddTufts({100, 0, 0});
    t.culled.animator->Play(c.state);
    t.always.animator->Play(c.state);
    Park();
    ASSERT_TRUE(t.culled.animator->Parked());
    // Frame lengths that do not add up evenly, a stretch at time scale 0 and a doubled speed.
    const float frames[] = {0.016f, 0.021f, 0.0333f, 0.007f, 0.05f};
    for (int i = 0; i < 60; ++i) {
      harness.SetFrameSeconds(frames[i % 5]);
      if (i == 20) harness.GetTime().SetTimeScale(0.0f);
      if (i == 30) harness.GetTime().SetTimeScale(1.0f);
      if (i == 40) {
        t.culled.animator->SetSpeed(2.0f);
        t.always.animator->SetSpeed(2.0f);
      }
      harness.Step();
      ExpectAlike(t, "parked frame " + std::to_string(i));
    }
    EXPECT_EQ(t.culled.tuft->Sprite().path, "Sprites/Tuft0") << "not posed while parked";
    EXPECT_TRUE(t.culled.animator->Parked());
    harness.SetFrameSeconds(1.0f / 60.0f);
    while (t.always.animator->NormalizedTime() < c.fromTime || t.always.animator->NormalizedTime() > c.toTime) harness.Step();
    MoveCamera({100, 0});
    harness.Step();
    EXPECT_EQ(t.culled.tuft->Sprite().path, c.picture);
    EXPECT_FALSE(t.culled.animator->Parked());
    EXPECT_TRUE(t.culled.tuft->IsVisible());
    ExpectAlike(t, "the frame the view came");
    harness.GetScene().DestroyImmediate(t.culled.tuft->Object());
    harness.GetScene().DestroyImmediate(t.always.tuft->Object());
  }
}

struct Wake {
  const char* what;
  std::function<void(eng::SpriteRenderer& tuft, eng::Animator& animator)> apply;
};

TEST_F(ParkedAnimatorTest, AnythingThatMayBringItsPictureBackWakesAParkedAnimator) {
  const std::vector<Wake> wakes = {
      {"its picture moved into view", [](eng::SpriteRenderer& s, eng::Animator&) { s.GetTransform().SetPosition({0, 0, 0}); }},
      {"its picture set by another", [](eng::SpriteRenderer& s, eng::Animator&) { s.SetSprite("Sprites/Tuft3"); }},
      {"its picture switched off", [](eng::SpriteRenderer& s, eng::Animator&) { s.SetEnabled(false); }},
      {"its pivot changed", [](eng::SpriteRenderer& s, eng::Animator&) { s.SetPivot({0, 0}); }},
      {"another state played", [](eng::SpriteRenderer&, eng::Animator& a) { a.Play("Tuft", 0.5f); }},
      {"the animator switched off", [](eng::SpriteRenderer&, eng::Animator& a) { a.SetEnabled(false); }},
  };
  for (const Wake& wake : wakes) {
    SCOPED_TRACE(wake.what);
    auto t = AddTufts({100, 0, 0});
    Park();
    ASSERT_TRUE(t.culled.animator->Parked());
    wake.apply(*t.culled.tuft, *t.culled.animator);
    EXPECT_FALSE(t.culled.animator->Parked());
    harness.GetScene().DestroyImmediate(t.culled.tuft->Object());
    harness.GetScene().DestroyImmediate(t.always.tuft->Object());
  }
}

TEST_F(ParkedAnimatorTest, AParkedPictureMovedIntoViewIsPosedThatFrame) {
  auto t = AddTufts({100, 0, 0});
  Park();
  ASSERT_TRUE(t.culled.animator->Parked());
  harness.Step(7);
  t.culled.tuft->GetTransform().SetPosition({0, 0, 0});
  t.always.tuft->GetTransform().SetPosition({0, 0, 0});
  harness.Step();
  ExpectAlike(t, "moved into view");
  EXPECT_TRUE(t.culled.tuft->IsVisible());
}

// Either side may go first: neither may leave the other holding a dead pointer.
TEST_F(ParkedAnimatorTest, APictureOrAnimatorDestroyedWhileParkedLeavesNothingBehind) {
  auto first = AddTufts({100, 0, 0});
  Park();
  ASSERT_TRUE(first.culled.animator->Parked());
  harness.GetScene().DestroyComponent(first.culled.animator);
  harness.Step();
  first.culled.tuft->GetTransform().SetPosition({0, 0, 0}); // would tell the animator, were it still watching
  harness.Step();
  EXPECT_TRUE(first.culled.tuft->IsVisible());

  auto second = AddTufts({100, 0, 0});
  Park();
  ASSERT_TRUE(second.culled.animator->Parked());
  harness.GetScene().DestroyComponent(second.culled.tuft);
  harness.Step();
  EXPECT_FALSE(second.culled.animator->Parked());
  harness.Step(3);
  MoveCamera({100, 0});
  harness.Step();
  EXPECT_EQ(second.culled.animator->NormalizedTime(), second.always.animator->NormalizedTime());
}

} // namespace
