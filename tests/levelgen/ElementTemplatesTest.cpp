// The element templates the levels are built from: the names, tags, children and colliders the
// mouse, the cats and the game manager rely on, and how the boxes move when pushed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// Ends in a slash because the paths are joined by plain concatenation; what follows starts without
// one.
const std::string kElements = "Prefabs/_Scene Elements/";
// These words serve both as folder names and as parts of the template names.
const char* const kDirections[] = {"Up", "Down", "Left", "Right"};

// Places single templates into a scene and inspects them. There is no physics here, so nothing
// moves; PushedBoxTest adds it on top.
class ElementTemplatesTest : public ::testing::Test {
protected:
  // Reports a template that fails to load with its path and still returns the null. A fatal
  // assertion is not possible here, because those need a function that returns void.
  eng::SceneObject* Place(const std::string& path, eng::Vector3 at = {}) {
    eng::SceneObject* o = eng::Prefabs::Instantiate(harness.GetScene(), path, at, eng::Quaternion{});
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Accepts null, so a FindChild result can be passed straight in and a missing child reads as
  // false.
  static bool IsTrigger(const eng::SceneObject* o) {
    auto* c = o ? o->GetComponent<eng::Collider>() : nullptr;
    return c && c->IsTrigger();
  }
  // Not the opposite of IsTrigger: for an object without a collider, both are false.
  static bool IsSolid(const eng::SceneObject* o) {
    auto* c = o ? o->GetComponent<eng::Collider>() : nullptr;
    return c && !c->IsTrigger();
  }
  eng::Harness harness;
};

TEST_F(ElementTemplatesTest, EveryTemplateLoadsWithItsPictures) {
  std::vector<std::string> paths = {"Prefabs/_Mandatory Elements/Level Generator",
                                    "Prefabs/_Mandatory Elements/Main Camera",
                                    "Prefabs/_Mandatory Elements/Player Container",
                                    "Prefabs/_Mandatory Elements/Canvas Move Camera"};
  // The list comes from the source folder on disk, so a template added there is checked without a
  // change to this test.
  std::filesystem::path root = std::filesystem::path(CRUMBTRAIL_SOURCE_RESOURCES) / "Prefabs/_Scene Elements";
  // Turns a file into the path Prefabs expects: "_Walls/Wall Only/Wall Only Theme0.json" under the
  // root loses its extension and gets the prefix "Prefabs/_Scene Elements/". The generic form
  // keeps forward slashes on each platform.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.path().extension() == ".json")
      paths.push_back("Prefabs/_Scene Elements/" +
                      std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
  // Guards against a nearly empty folder, with which the loop below would pass after checking
  // almost nothing.
  ASSERT_GT(paths.size(), 60u);
  for (const std::string& path : paths) {
    std::string error;
    // A non-fatal check, so one run lists each broken template and not just the first.
    EXPECT_TRUE(eng::Prefabs::Check(harness.GetScene(), path, &error)) << error;
  }
}

TEST_F(ElementTemplatesTest, WallsAreStillSolidsInEveryTheme) {
  for (int theme = 0; theme < 4; ++theme) {
    std::string t = std::to_string(theme);
    eng::SceneObject* wall = Place(kElements + "_Walls/Wall Only/Wall Only Theme" + t);
    // The theme is in the file name but not in the object's name, so code that looks at names need
    // not know the theme.
    EXPECT_EQ(wall->Name(), "Wall Only(Clone)");
    // The tag is searched and not compared whole, so it may hold more text around "StillWall".
    EXPECT_NE(wall->Tag().find("StillWall"), std::string::npos);
    EXPECT_TRUE(IsSolid(wall));
    EXPECT_EQ(wall->GetComponent<eng::SpriteRenderer>()->Sprite().path, "Sprites/Theme" + t + "/Wall");
    eng::SceneObject* limit = Place(kElements + "_Walls/Wall Limit/Wall Limit Theme" + t);
    EXPECT_NE(limit->Tag().find("StillWall"), std::string::npos);
    EXPECT_TRUE(IsSolid(limit));
    // A limit wall carries its picture on a child, unlike the plain wall above, so the child is
    // made certain before its renderer is read.
    ASSERT_NE(limit->FindChild("Wall Limit Sprite"), nullptr);
    EXPECT_EQ(limit->FindChild("Wall Limit Sprite")->GetComponent<eng::SpriteRenderer>()->Sprite().path,
              "Sprites/Theme" + t + "/Wall Limit");
  }
}

TEST_F(ElementTemplatesTest, TunnelsHolesAndFinishesAreTriggersWithTheirNamedParts) {
  for (int theme = 0; theme < 4; ++theme) {
    std::string t = std::to_string(theme);
    eng::SceneObject* tunnel = Place(kElements + "_Walls/Wall Tunnel/Wall Tunnel Theme" + t);
    EXPECT_EQ(tunnel->Name(), "Wall Tunnel(Clone)");
    EXPECT_TRUE(IsTrigger(tunnel));
    // The roof covers the mouse walking under it.
    EXPECT_GT(tunnel->GetComponent<eng::SpriteRenderer>()->SortingOrder(), 20);
    for (const char* dir : kDirections) {
      // For "Up" and theme 0 this gives "_Walls/Wall Whole/Up/Wall Whole Up Theme0". The direction
      // stays in the object's name; the theme does not.
      eng::SceneObject* hole = Place(kElements + "_Walls/Wall Whole/" + dir + "/Wall Whole " + dir + " Theme" + t);
      EXPECT_EQ(hole->Name(), std::string("Wall Whole ") + dir + "(Clone)");
      EXPECT_TRUE(IsTrigger(hole->FindChild("Wall Whole Entrance"))) << hole->Name();
      // The hole itself must not block; having no collider of its own would satisfy this too, as
      // the trigger sits on the entrance child.
      EXPECT_FALSE(IsSolid(hole));
    }
    eng::SceneObject* finish = Place(kElements + "_Finish/Finish Position Theme" + t);
    EXPECT_EQ(finish->Name(), "Finish Position(Clone)");
    EXPECT_TRUE(IsTrigger(finish));
    // The game manager finds both indicators by name, so both start active.
    for (const char* indicator : {"Indicator Var Finish Green", "Indicator Var Finish Red"}) {
      ASSERT_NE(finish->FindChild(indicator), nullptr);
      EXPECT_TRUE(finish->FindChild(indicator)->ActiveSelf());
    }
  }
}

TEST_F(ElementTemplatesTest, PipesCarryTheMouseOutOfTheirOpenSideFacingAway) {
  // The direction in the name is opposite to the open side: an "Up" pipe opens downwards, (0, -1).
  // The vectors have length one, which the distance checks below rely on.
  const std::map<std::string, eng::Vector2> openSide = {{"Up", {0, -1}}, {"Down", {0, 1}}, {"Left", {1, 0}}, {"Right", {-1, 0}}};
  for (const auto& [dir, out] : openSide) {
    for (int v = 1; v <= 3; ++v) {
      std::string name = "Wall Pipe " + dir + " Variant " + std::to_string(v);
      // Placed away from the origin, so an exit that ignored the pipe's own position would give
      // wrong offsets.
      eng::SceneObject* pipe = Place(kElements + "_Walls/Wall Pipe/" + dir + "/" + name, {10, 10, 0});
      EXPECT_EQ(pipe->Name(), name + "(Clone)");
      EXPECT_TRUE(IsTrigger(pipe->FindChild("Teleport Entrance"))) << name;
      eng::SceneObject* exit = nullptr;
      // The exit is known by its tag and not by a name, so the direct children are searched for
      // it.
      for (eng::Transform* child : pipe->GetTransform().Children())
        if (child->Object().CompareTag("TeleportExit")) exit = &child->Object();
      ASSERT_NE(exit, nullptr) << name;
      eng::SceneObject* pointer = exit->FindChild("Rotation Pointer");
      ASSERT_NE(pointer, nullptr) << name;
      // The exit is a tile out of the open side, beyond the entrance's reach; the pointer further out.
      eng::Vector2 exitOffset = exit->GetTransform().Position().xy() - eng::Vector2{10, 10};
      eng::Vector2 pointerOffset = pointer->GetTransform().Position().xy() - exit->GetTransform().Position().xy();
      // The dot product with a unit vector is the distance along the open side. For "Left", an
      // exit at (11.5, 10) would give 1.5, while one on the closed side gives a negative number
      // and fails.
      EXPECT_GT(exitOffset.x * out.x + exitOffset.y * out.y, 1.0f) << name;
      EXPECT_GT(pointerOffset.x * out.x + pointerOffset.y * out.y, 0.5f) << name;
      EXPECT_EQ(pipe->GetComponent<eng::SpriteRenderer>()->Sprite().path,
                "Sprites/Elements/Pipe " + dir + " " + std::to_string(v));
    }
  }
}

TEST_F(ElementTemplatesTest, CheeseStainsWavesAndPushesAreTriggers) {
  eng::SceneObject* cheese = Place(kElements + "_Cheese/Cheese");
  EXPECT_TRUE(cheese->CompareTag("Cheese"));
  EXPECT_TRUE(IsTrigger(cheese));
  for (int v = 1; v <= 3; ++v) {
    // The three stains differ just in the variant number, and the test asks for a part of the
    // name, which is the same in each.
    eng::SceneObject* stain = Place(kElements + "_Elements/StickyStain/StickyStain Variant " + std::to_string(v));
    EXPECT_NE(stain->Name().find("StickyStain"), std::string::npos);
    EXPECT_TRUE(IsTrigger(stain));
  }
  for (const char* path : {"_Waves/Sound Wave", "_Waves/Recovery Wave", "_Push/Push Variant 1", "_Push/Push Variant 2"}) {
    eng::SceneObject* wave = Place(kElements + path);
    EXPECT_TRUE(IsTrigger(wave)) << path;
    // An unset picture would leave the wave invisible while its trigger still worked, so the
    // sprite is checked apart from the collider.
    EXPECT_FALSE(wave->GetComponent<eng::SpriteRenderer>()->Sprite().Empty()) << path;
  }
}

TEST_F(ElementTemplatesTest, PlayerAndCameraHaveThePartsTheGameLooksUp) {
  eng::SceneObject* container = Place("Prefabs/_Mandatory Elements/Player Container");
  eng::SceneObject* player = container->FindChild("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->CompareTag("Player"));
  EXPECT_TRUE(IsSolid(player));
  // Compared as a whole: the body may not turn, yet stays free to move along both axes.
  EXPECT_EQ(player->GetComponent<eng::RigidBody>()->Constraints(), eng::RigidBodyConstraints::FreezeRotation);
  eng::SceneObject* rig = Place("Prefabs/_Mandatory Elements/Main Camera");
  // The camera tests create their limit markers under these same two names.
  for (const char* part : {"Camera", "Camera Limit Top-Left", "Camera Limit Bottom-Right"})
    EXPECT_NE(rig->FindChild(part), nullptr) << part;
  EXPECT_TRUE(rig->FindChild("Camera")->CompareTag("MainCamera"));
}

// ---------------------------------------------------------------- boxes under a push

class PushedBoxTest : public ElementTemplatesTest {
protected:
  // Physics has to be in the engine before frames are stepped, or setting a velocity would move
  // nothing. The base fixture has no SetUp of its own to call.
  void SetUp() override {
    harness.GetEngine().AddSystem(std::make_unique<eng::PhysicsSystem>());
    // A wall with a one-tile gap at y = 0, three tiles to the right of the box.
    for (float y : {-3.0f, -2.0f, -1.0f, 1.0f, 2.0f, 3.0f}) Place(kElements + "_Walls/Wall Only/Wall Only Theme0", {3, y, 0});
  }
  // Pushes the box to the right for the given frames, as a mouse walking at 2 units a second.
  void Push(eng::RigidBody* body, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Set again before each frame, because a box slows down as soon as it is not pushed. At 2
      // units a second, 30 frames move a free box by at most about one unit.
      body->SetVelocity({2, 0});
      harness.Step();
    }
  }
};

TEST_F(PushedBoxTest, WoodBoxPassesAOneTileGapAndStopsWhenNoLongerPushed) {
  eng::SceneObject* box = Place(kElements + "_Walls/Wall Wood/Wall Wood", {0, 0, 0});
  auto* body = box->GetComponent<eng::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->BodyType(), eng::RigidBodyType::Dynamic);
  // Unhindered, the box would get to 2 * 2.5 = 5. The check for more than 4 puts it past the wall
  // at x = 3 and leaves one unit for losses on the way.
  Push(body, 150); // 2.5 s
  EXPECT_GT(box->GetTransform().Position().x, 4.0f);
  EXPECT_NEAR(box->GetTransform().Position().y, 0.0f, 0.05f);
  // One second to come to rest; after that the position must hold for another half second, so a
  // slow creep is caught as well.
  harness.Step(60);
  EXPECT_LT(body->Velocity().Length(), 0.01f);
  float stoppedAt = box->GetTransform().Position().x;
  harness.Step(30);
  EXPECT_NEAR(box->GetTransform().Position().x, stoppedAt, 1e-3);
}

TEST_F(PushedBoxTest, IronBoxIsHeavierAndHeldUntilReleased) {
  // The boxes stand at y = 5 and y = -5, clear of the wall pieces, which reach from -3 to 3.
  eng::SceneObject* wood = Place(kElements + "_Walls/Wall Wood/Wall Wood", {0, 5, 0});
  eng::SceneObject* iron = Place(kElements + "_Walls/Wall Iron/Wall Iron", {0, -5, 0});
  auto* ironBody = iron->GetComponent<eng::RigidBody>();
  EXPECT_GT(ironBody->Mass(), wood->GetComponent<eng::RigidBody>()->Mass());
  EXPECT_EQ(ironBody->Constraints(), eng::RigidBodyConstraints::FreezeAll);
  // The velocity is set on each frame, yet the frozen body must stay where it is; a free one would
  // go up to one unit in this time.
  Push(ironBody, 30);
  EXPECT_NEAR(iron->GetTransform().Position().x, 0.0f, 1e-3);
  // A mouse with energy lets it slide.
  ironBody->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  Push(ironBody, 30);
  // More than half of the one unit a free box could cover, which leaves room for friction.
  EXPECT_GT(iron->GetTransform().Position().x, 0.5f);
  // Narrower than a tile, so there is clearance on both sides in a one-tile gap.
  EXPECT_LT(iron->GetComponent<eng::BoxCollider>()->Size().x, 1.0f);
}

} // namespace
