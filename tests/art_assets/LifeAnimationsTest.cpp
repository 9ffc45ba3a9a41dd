// The maze's life, played as the game plays it: an obstacle set off punches one second later and
// is armed again within its three-second cycle; an insect rests, fidgets and settles, and beats
// its wings in flight; grass sways all the time and the free tuft's theme pictures sway with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationLoader.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test puts objects into the harness's scene, steps the engine in fixed frames and reads back
// the animator's state and the sprite's path. Nothing is drawn or compared by pixel: the path
// alone tells which picture shows.
class LifeAnimations : public ::testing::Test {
protected:
  void SetUp() override { harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>()); }

  // With an empty file name the object gets a sprite but no animator, which is how the theme
  // pictures are made that only their parent's animation moves. The controller path is filled in
  // before the animator is attached, and the object then owns the animator.
  eng::SceneObject* Animated(const std::string& name, const std::string& file, eng::SceneObject* parent = nullptr) {
    auto* object = harness.GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    object->AddComponent<eng::SpriteRenderer>();
    if (!file.empty()) {
      auto* animator = new eng::Animator();
      animator->controller.path = "Animations/Life/" + file;
      object->AttachComponent(std::unique_ptr<eng::Component>(animator));
    }
    return object;
  }

  // Rounds to the nearest whole frame: 1.0 s gives 60 steps even if the float division lands just
  // under 60, where a bare cast would give 59. Consecutive runs therefore add up exactly, 1.5 s
  // and 1.5 s being 180 steps.
  void Run(float seconds) { harness.Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // The object needs a SpriteRenderer, as the pointer is used unchecked. The result refers to the
  // live path, so a caller comparing pictures over time must copy it first, as the grass test
  // does.
  static const std::string& Picture(eng::SceneObject* o) { return o->GetComponent<eng::SpriteRenderer>()->Sprite().path; }
  static bool Shows(eng::SceneObject* o, const std::string& prefix) { return Picture(o).rfind(prefix, 0) == 0; }

  eng::Harness harness{kFrame};
};

TEST_F(LifeAnimations, AnObstacleSetOffPunchesAfterOneSecondAndIsArmedAgainWithinThree) {
  for (const std::string letter : {"A", "B"}) {
    const std::string name = "Obstacle " + letter;
    const auto controller = eng::AnimationLoader::Load("Animations/Life/" + name);
    EXPECT_EQ(controller->defaultState, "Anim_1 Idle") << name;
    const auto* active = controller->Find("Anim_2 Active");
    ASSERT_NE(active, nullptr) << name;
    EXPECT_FALSE(active->loop) << name;
    // Together with the next check this keeps the length above 2.5 s and at most 3 s. The played
    // part below leans on both ends: still active after 1.5 s, idle again after 3 s.
    EXPECT_LE(active->length, 3.0f) << name << ": set off again at 3 s, it must already be armed";
    EXPECT_GT(active->length, 2.5f) << name << ": it cools down until it is armed again";
    // The glove is out exactly while the obstacle hits, from 1 s to 2 s.
    EXPECT_EQ(active->frames[static_cast<size_t>(active->frameRate * 1.0f)], "Sprites/Life/" + name + " Active 8") << name;
    // The last frame before the 2 s mark, hence the minus one. At 8 frames a second, for example,
    // the two checks would read indices 8 and 15, the first and last frames of that second.
    EXPECT_EQ(active->frames[static_cast<size_t>(active->frameRate * 2.0f) - 1], "Sprites/Life/" + name + " Active 15") << name;

    auto* obstacle = Animated(name, name);
    auto* animator = obstacle->GetComponent<eng::Animator>();
    // Without a Play call a full second must leave the obstacle idle, so it does not set itself
    // off.
    Run(1.0f);
    EXPECT_TRUE(Shows(obstacle, "Sprites/Life/" + name + " Idle ")) << Picture(obstacle);
    animator->Play("Anim_2 Active");
    Run(1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Anim_2 Active") << name;
    EXPECT_TRUE(Shows(obstacle, "Sprites/Life/" + name + " Active ")) << Picture(obstacle);
    // This brings the time since Play to 3 s, the longest length allowed above, so the state must
    // have gone back to idle without being told.
    Run(1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Anim_1 Idle") << name << ": armed again after its cycle";
    animator->Play("Anim_2 Active");
    harness.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Anim_2 Active") << name << ": an armed obstacle goes off again";
  }
}

TEST_F(LifeAnimations, AnInsectFidgetsWhenToldAgainAndAgainAndBeatsItsWingsInFlight) {
  for (const std::string kind : {"Butterfly", "Ladybird", "Dragonfly"}) {
    auto* insect = Animated("Insect " + kind, kind);
    auto* animator = insect->GetComponent<eng::Animator>();
    harness.Step();
    EXPECT_EQ(animator->CurrentStateName(), "InsectIdle") << kind;
    // The second round matters: it shows that the state can be entered again after it has returned
    // to idle by itself, not just on its first use.
    for (int fidget = 0; fidget < 2; ++fidget) {
      animator->Play("InsectIdleAndMove");
      harness.Step();
      EXPECT_EQ(animator->CurrentStateName(), "InsectIdleAndMove") << kind << " fidget " << fidget;
      EXPECT_TRUE(Shows(insect, "Sprites/Life/" + kind + " Idle And Move ")) << Picture(insect);
      Run(2.0f);
      EXPECT_EQ(animator->CurrentStateName(), "InsectIdle") << kind << ": it settles, so the next fidget plays";
    }
    animator->Play("InsectFlying");
    // Records changes of picture, not distinct pictures: A, B, A counts as three entries. Thirty
    // steps are half a second, so at least six entries mean five or more changes in that time.
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
      harness.Step();
      if (seen.empty() || seen.back() != Picture(insect)) seen.push_back(Picture(insect));
    }
    EXPECT_GE(seen.size(), 6u) << kind << ": the wings keep beating for half a second";
    EXPECT_EQ(animator->CurrentStateName(), "InsectFlying") << kind;
  }
}

TEST_F(LifeAnimations, GrassSwaysAllTheTimeAndTheFreeTuftsThemePicturesSwayWithIt) {
  auto* tuft = Animated("Grass All", "Grass");
  harness.Step();
  // A copy, because Picture returns a reference to a path that changes as the animation runs.
  const std::string first = Picture(tuft);
  EXPECT_TRUE(Shows(tuft, "Sprites/Life/Grass Sway ")) << first;
  Run(0.5f);
  EXPECT_NE(Picture(tuft), first) << "the tuft sways";
  EXPECT_TRUE(eng::AnimationLoader::Load("Animations/Life/Grass")->Find("GrassSway")->loop);

  // The themes are children without animators of their own, so a turn in their local rotation has
  // to come from the animator on the parent.
  auto* free = Animated("Grass Free", "Grass Free");
  std::vector<eng::SceneObject*> themes;
  for (int t = 0; t < 4; ++t) themes.push_back(Animated("Grass Theme " + std::to_string(t), "", free));
  // The loop below still checks all four, so the parent's animation must turn inactive children as
  // well. A theme switched on later then already leans like the rest.
  for (int t = 0; t < 3; ++t) themes[t]->SetActive(false);  // the level's theme shows, the others are off
  Run(0.5f);
  for (auto* theme : themes) {
    // Angles just below zero read as nearly 360, so the smaller way round is measured: 358 gives
    // min(358, 2) = 2, the same lean as a turn of 2.
    const float turn = theme->GetTransform().LocalRotation().EulerZDegrees();
    EXPECT_GT(std::min(turn, 360.0f - turn), 1.0f) << theme->Name() << " leans a little";
  }
}

}  // namespace
