// Two engines side by side: every system a component reaches comes through its own scene, so one
// engine's clocks, input, random draws and physics world never leak into the other's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/testing/Harness.h"

namespace {

// What one component sees of its engine each frame.
class Observer : public eng::Component {
public:
  // The first three values are overwritten each frame, so a test sees the last one, while draws
  // keeps the whole sequence.
  void Update() override {
    gameTime = GetTime().GameTime();
    touches = GetInput().TouchCount();
    // The ray runs from the origin 10 units along x, so a wall at x = 3 lies in its way.
    wallAhead = GetPhysics().Raycast({0, 0}, {1, 0}, 10).has_value();
    // The range is wide, so two different sequences are unlikely to agree by chance.
    draws.push_back(GetRandom().IntInclusive(0, 1000000));
  }
  double gameTime = 0.0;
  int touches = 0;
  bool wallAhead = false;
  std::vector<int> draws;
};

// One engine with an Observer in its scene. The observer pointer does not own the component, so
// use it only while this harness and its scene live.
struct Side {
  explicit Side(uint64_t seed) : harness(0.02f, seed) {
    // Update asks for physics, so the system has to be in place before the first Step.
    harness.GetEngine().AddSystem(std::make_unique<eng::PhysicsSystem>());
    observer = harness.GetScene().CreateObject("Observer")->AddComponent<Observer>();
  }
  eng::Harness harness;
  Observer* observer;
};

TEST(TwoEngines, EachComponentSeesOnlyItsOwnEnginesClocksInputRandomAndWorld) {
  Side a(5), b(5);
  eng::SceneObject* wall = a.harness.GetScene().CreateObject("Wall");
  wall->GetTransform().SetPosition({3, 0, 0});
  wall->AddComponent<eng::BoxCollider>();
  a.harness.GetTime().SetTimeScale(0.0f);
  b.harness.PressTouch({10, 10});

  // The engines take turns, so state shared between them would show. Three steps of 0.02 seconds
  // give b a game time of 0.06, while a, at time scale 0, stays at 0.
  for (int i = 0; i < 3; ++i) {
    a.harness.Step();
    b.harness.Step();
  }

  EXPECT_DOUBLE_EQ(a.observer->gameTime, 0.0) << "a's pause stops only a's game time";
  EXPECT_NEAR(b.observer->gameTime, 0.06, eng::Time::kTolerance);
  EXPECT_EQ(a.observer->touches, 0) << "a finger on b's screen";
  EXPECT_EQ(b.observer->touches, 1);
  EXPECT_TRUE(a.observer->wallAhead);
  EXPECT_FALSE(b.observer->wallAhead) << "a's wall is not in b's world";
  EXPECT_EQ(a.observer->draws, b.observer->draws) << "the same seed draws the same numbers in each engine";
}

// Compares addresses: each scene must hold systems of its own, and a component must get the same
// audio system as its scene.
TEST(TwoEngines, SystemsJoinTheSceneOfTheEngineTheyAreAddedTo) {
  Side a(1), b(2);
  const eng::Scene& sceneA = a.harness.GetScene();
  const eng::Scene& sceneB = b.harness.GetScene();
  EXPECT_NE(sceneA.GetPhysicsWorld(), nullptr);
  EXPECT_NE(sceneA.GetPhysicsWorld(), sceneB.GetPhysicsWorld());
  EXPECT_NE(sceneA.GetAudio(), sceneB.GetAudio());
  EXPECT_EQ(&sceneA.GetEngine(), &a.harness.GetEngine());
  EXPECT_EQ(sceneA.GetUi(), nullptr) << "no interface installed";
  EXPECT_EQ(a.observer->GetAudio(), sceneA.GetAudio());
}

} // namespace
