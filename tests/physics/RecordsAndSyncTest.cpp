// The physics world's records: components hold checked handles, and a sync brings up to date only
// what moved, so rays and triggers see a moved collider at its new place and a query after nothing
// moved costs nothing.
#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {
namespace {

class RecordsTest : public PhysicsScene {
public:
  eng::PhysicsWorld& World() { return physics->World(); }
};

TEST_F(RecordsTest, AStaleColliderHandleIsRefusedWithALogLine) {
  eng::SceneObject* crate = Object("Crate", {0, 0});
  eng::BoxCollider* box = Box(crate, {1, 1}, false);
  harness.Step();
  // A handle is a slot index with a generation. This copy is kept past the collider's stay in the
  // world, to be tried again later.
  eng::PhysicsHandle old = box->Handle();
  ASSERT_TRUE(old.Valid());
  ASSERT_NE(World().FixtureOf(old), nullptr);

  box->SetEnabled(false);
  EXPECT_FALSE(box->Handle().Valid()) << "a disabled collider takes no part";
  EXPECT_EQ(World().FixtureOf(old), nullptr);
  EXPECT_TRUE(harness.Logs().Contains("Physics: refused a stale collider handle (the collider left the world)"));

  // The freed slot goes to the next collider; the old handle still names nothing.
  eng::BoxCollider* other = Box(Object("Other", {5, 0}), {1, 1}, false);
  harness.Step();
  EXPECT_EQ(other->Handle().index, old.index);
  // The index alone would now lead the old handle to the new collider; the generation tells the
  // two apart.
  EXPECT_NE(other->Handle().generation, old.generation);
  EXPECT_EQ(World().FixtureOf(old), nullptr);
  EXPECT_EQ(World().AttachedBodyOf(old), nullptr);
  EXPECT_NE(World().FixtureOf(other->Handle()), nullptr);
}

TEST_F(RecordsTest, AStaleBodyHandleIsRefusedAndTheVelocityWaitsForTheBodysReturn) {
  eng::SceneObject* ball = Object("Ball", {0, 0});
  eng::RigidBody* body = AddBody(ball, Body::Dynamic);
  Circle(ball, 0.3f, false);
  harness.Step();
  // Set while the body is in the world. The component has to keep the value while the body is
  // away, since it is read back at the end.
  body->SetVelocity({2, 0});
  eng::PhysicsHandle old = body->Handle();
  body->SetEnabled(false);
  EXPECT_EQ(body->Body(), nullptr);
  EXPECT_EQ(World().BodyOf(old), nullptr);
  World().BodyMassChanged(old); // refused, nothing happens
  EXPECT_TRUE(harness.Logs().Contains("Physics: refused a stale rigid body handle (the body left the world)"));
  body->SetEnabled(true);
  // Read right after switching on, without a step, so no solver run has touched the value.
  EXPECT_EQ(body->Velocity(), eng::Vector2(2, 0));
}

TEST_F(RecordsTest, ARayAndATriggerSeeAMovedColliderAtItsNewPlace) {
  eng::SceneObject* crate = Wall("Crate", {3, 0});
  eng::SceneObject* mouse = Object("Mouse", {10, 10});
  AddBody(mouse, Body::Kinematic);
  Circle(mouse, 0.4f, false);
  eng::SceneObject* trap = Object("Trap", {20, 0});
  Box(trap, {1, 1}, true); // a static trigger tile
  harness.Step();
  eng::Physics queries(&World());
  ASSERT_TRUE(queries.Raycast({0, 0}, {1, 0}, 10).has_value());

  // Moved off the ray's line with no step after it: the next casts have to find it gone from x 3
  // and present at y 3.
  crate->GetTransform().SetPosition({0, 3});
  // The range of 30 reaches the trap, whose near side is at 19.5, and the last argument lets the
  // ray hit it although it is a trigger.
  auto hit = queries.Raycast({0, 0}, {1, 0}, 30, eng::PhysicsLayers::kAllLayers, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->Name(), "Trap") << "the ray passes where the crate was";
  EXPECT_TRUE(queries.Raycast({0, 0}, {0, 1}, 10).has_value()) << "and meets it where it is now";

  // Drops earlier lines, so the enter below can only come from the move that follows.
  Heard();
  mouse->GetTransform().SetPosition({20, 0.2f});
  harness.Step();
  EXPECT_TRUE(Has(Heard(), "Trap: enter Mouse")) << "the static trigger is found from the moving side";
  harness.Step();
  EXPECT_TRUE(Has(Heard(), "Trap: stay Mouse"));
  // This time the static side moves and the mouse stays, and the contact has to end all the same.
  trap->GetTransform().SetPosition({40, 0});
  harness.Step();
  EXPECT_TRUE(Has(Heard(), "Trap: exit Mouse")) << "a moved static trigger leaves what it covered";
}

TEST_F(RecordsTest, AQueryAfterNothingMovedCostsNoSync) {
  eng::SceneObject* level = GetScene().CreateObject("Level");
  for (int i = 0; i < 50; ++i) Wall("Wall", {static_cast<float>(i), 0})->GetTransform().SetParent(&level->GetTransform());
  eng::SceneObject* mouse = Object("Mouse", {0, 2});
  AddBody(mouse, Body::Dynamic);
  Circle(mouse, 0.3f, false);
  harness.Step(3);
  eng::Physics queries(&World());
  // The first ray may still take up what the last step moved. The second comes after nothing
  // changed, and its count is the one checked.
  queries.Raycast({0, 5}, {0, -1}, 10);
  queries.Raycast({0, 5}, {0, -1}, 10);
  EXPECT_EQ(World().LastSyncCount(), 0u);

  // The query triggers the sync, not the move, so the count is read only after a query.
  mouse->GetTransform().SetPosition({1, 2});
  queries.OverlapPoint({1, 2});
  EXPECT_EQ(World().LastSyncCount(), 2u) << "the mouse's body and its collider, nothing else";

  // The mouse is not below the level, so the count is the 50 walls alone, without its body and
  // collider.
  level->GetTransform().SetPosition({0, -0.5f});
  queries.OverlapPoint({1, 2});
  EXPECT_EQ(World().LastSyncCount(), 50u) << "moving a parent moves every wall below it";
  // The walls now cover y -1.0 to 0. This point lay below them before the move, so finding one
  // here shows that their new places are in use.
  EXPECT_EQ(queries.OverlapPoint({10, -0.9f})->Name(), "Wall");
}

} // namespace
} // namespace physicstest
