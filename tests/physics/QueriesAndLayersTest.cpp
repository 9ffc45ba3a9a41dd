// Rays, overlap queries and the layer settings the game reads them with.
#include <filesystem>

#include "PhysicsScene.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"

namespace physicstest {
namespace {

class QueriesTest : public PhysicsScene {};

TEST_F(QueriesTest, ARayStopsAtTheFirstColliderOfTheMaskedLayers) {
  // Along the ray lie the stain (x 0.75 to 1.25, a trigger), the glass (1.75 to 2.25, on layer 2)
  // and the wall (2.5 to 3.5). Each cast below changes one setting, and with it which of the three
  // is met first.
  eng::SceneObject* stain = Object("StickyStain", {1, 0});
  Box(stain, {0.5f, 0.5f}, true);
  eng::SceneObject* glass = Object("Glass", {2, 0});
  Box(glass, {0.5f, 0.5f}, false);
  glass->SetLayer(2);
  eng::SceneObject* wall = Wall("Wall", {3, 0});

  auto hit = eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Object(), glass) << "triggers are passed by";
  // The glass's near side is at 2 - 0.25 = 1.75. The ray starts at 0 with a direction of length
  // one, so distance and x agree.
  EXPECT_NEAR(hit->distance, 1.75f, 0.02f);
  EXPECT_NEAR(hit->point.x, 1.75f, 0.02f);
  // The normal faces back along the ray.
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

  // The mask has a bit for each layer. Turning bit 2 off takes out the glass, and the wall behind
  // it is next.
  hit = eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({0, 0}, {1, 0}, 10, ~(1u << 2));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Object(), wall);

  // The last argument lets triggers count, so the stain, nearest of all, is hit.
  hit = eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({0, 0}, {1, 0}, 10, eng::PhysicsLayers::kAllLayers, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Object(), stain);

  // A ray of 1.5 ends before the glass at 1.75, and the stain it crosses is a trigger.
  EXPECT_FALSE(eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({0, 0}, {1, 0}, 1.5f).has_value()) << "too short";
  EXPECT_FALSE(eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({0, 0}, {-1, 0}, 10).has_value());
  // A direction of zero length gives no hit.
  EXPECT_FALSE(eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({0, 0}, {0, 0}, 10).has_value());
}

TEST_F(QueriesTest, QueriesSeeTransformMovesAtOnce) {
  eng::SceneObject* cat = Object("Cat", {10, 10});
  AddBody(cat, Body::Dynamic);
  Circle(cat, 0.5f, false);
  harness.Step();
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({0, 0}), nullptr);
  // No step comes between this move and the queries, so they have to take up the new place
  // themselves.
  cat->GetTransform().SetPosition({0.2f, 0});
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({0, 0}), cat->GetComponent<eng::CircleCollider>());
  auto hit = eng::Physics(harness.GetScene().GetPhysicsWorld()).Raycast({-5, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  // The circle's left end is at 0.2 - 0.5 = -0.3.
  EXPECT_NEAR(hit->point.x, -0.3f, 0.02f);
}

TEST_F(QueriesTest, OverlapCircleFindsEveryColliderItTouchesInJoiningOrder) {
  Wall("A", {0, 0});
  Wall("B", {1.2f, 0});
  eng::SceneObject* cheese = Object("Cheese", {0, 1.2f});
  Box(cheese, {0.5f, 0.5f}, true);
  // The circle reaches 0.6 around (0.6, 0.6). The nearest corners of A (0.5, 0.5) and B (0.7, 0.5)
  // are about 0.14 away, and that of the cheese (0.25, 0.95) about 0.49. The cheese is a trigger:
  // overlap queries count triggers unless told otherwise, while a raycast passes them by.
  auto all = eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapCircleAll({0.6f, 0.6f}, 0.6f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name(), "A");
  EXPECT_EQ(all[1]->Name(), "B");
  EXPECT_EQ(all[2]->Name(), "Cheese");
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapCircleAll({0.6f, 0.6f}, 0.6f, eng::PhysicsLayers::kAllLayers, false).size(), 2u);
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapCircle({5, 5}, 1.0f), nullptr);
}

TEST(PhysicsLayersTest, TheGamesSettingsNameItsLayersAndKeepTheInterfaceOutOfContacts) {
  eng::PhysicsLayers layers;
  std::string error;
  ASSERT_TRUE(layers.LoadFile(std::filesystem::path(CRUMBTRAIL_SOURCE_RESOURCES) / "Settings/physics.json", &error)) << error;
  EXPECT_EQ(layers.IndexOf("Default"), 0);
  EXPECT_EQ(layers.IndexOf("UsedObject"), 15);
  int ui = layers.IndexOf("UI"), cat = layers.IndexOf("Cat"), walls = layers.IndexOf("Walls");
  // Stops here if the name is unknown, before a negative index goes into the loop below.
  ASSERT_GE(ui, 0);
  // The loop includes the layer itself, so two interface objects don't meet either.
  for (int other = 0; other < eng::PhysicsLayers::kCount; ++other) EXPECT_FALSE(layers.Collide(ui, other));
  EXPECT_FALSE(layers.Collide(15, cat));
  EXPECT_TRUE(layers.Collide(cat, walls));
  EXPECT_TRUE(layers.Collide(layers.IndexOf("SightRay"), walls));
  EXPECT_EQ(layers.Mask({"Cat", "Walls"}), (1u << cat) | (1u << walls));
}

TEST(PhysicsLayersTest, ABrokenSettingsFileIsOneErrorAndChangesNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{", "physics.json: "},
      {R"({"layers": [{"index": 40, "name": "Far"}]})", "physics.json: layer index 40 is not 0..31"},
      {R"({"layers": [{"index": 1}]})", "physics.json: each entry of \"layers\" needs a whole \"index\" and a \"name\""},
      {R"({"ignore": [["Default", "Nowhere"]]})", "physics.json: unknown layer \"Nowhere\" in \"ignore\""},
      {R"({"ignore": [["Default"]]})", "physics.json: each entry of \"ignore\" must be two layer names"},
      {R"([1, 2])", "physics.json: the settings must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    eng::PhysicsLayers layers;
    // A setting made beforehand, by which a load that failed halfway would show: it must still be
    // there afterwards.
    layers.SetCollide(3, 4, false);
    std::string error;
    EXPECT_FALSE(layers.LoadText(c.text, "physics.json", &error));
    // rfind from position 0 asks whether the message begins with the expected text. The first case
    // needs this, as only the start of its message is given.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_FALSE(layers.Collide(3, 4));
    EXPECT_TRUE(layers.Collide(1, 2));
    EXPECT_EQ(layers.Name(0), "Default");
  }
}

TEST(PhysicsLayersTest, AMissingSettingsFileIsLoggedAndEveryLayerMeets) {
  eng::LogCapture logs;
  eng::Assets::Instance().SetRoots({std::filesystem::temp_directory_path() / "crumbtrail-no-such-folder"});
  auto system = eng::PhysicsSystem::FromSettings();
  // The asset roots are shared by the whole program, so they are put back before the checks, and a
  // failing check can't leave them wrong for later tests.
  eng::Assets::Instance().SetRoots(eng::Assets::DefaultRoots());
  EXPECT_TRUE(logs.Contains("Settings/physics.json not found; every physics layer meets every other"));
  EXPECT_TRUE(system->World().Layers().Collide(5, 5));
}

} // namespace
} // namespace physicstest
