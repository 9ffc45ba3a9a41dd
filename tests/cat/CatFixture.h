#pragma once
#include "player/PlayerFixture.h"

#include "TheCatScripts/TheCatRaycastScript.h"
#include "TheCatScripts/TheCatScript.h"
#include "TheCatScripts/TheCatTeethScript.h"
#include "TheCatScripts/TheCatWalkDetectorScript.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace cattest {

// The player's level bench with the game's own physics layers, a camera over the origin (so
// cats near it are on screen) and real cats from the shipped templates.
class CatFixture : public playertest::PlayerFixture {
protected:
  std::unique_ptr<eng::PhysicsSystem> MakePhysics() override { return eng::PhysicsSystem::FromSettings(); }

  void SetUp() override {
    PlayerFixture::SetUp();
    harness.GetEngine().AddSystem(
        std::make_unique<eng::RenderSystem>(std::make_unique<eng::NullRenderer>(eng::Vector2{540, 960}), nullptr, true));
    auto* cameraObject = scene().CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<eng::Camera>()->orthographicSize = 14;
  }

  // A cat of the given template at a place, facing right, past its harmless first seconds.
  TheCatScript* Cat(eng::Vector2 at, const std::string& which = "Cat A", bool settle = true) {
    auto* container = eng::Prefabs::Instantiate(scene(), "Prefabs/_Scene Elements/_Cats/" + which, {at.x, at.y, 0}, {});
    TheCatScript* cat = container->GetComponentInChildren<TheCatScript>();
    harness.Step();
    cat->GetTransform().SetEulerZ(0.0f);
    if (settle) StepSeconds(1.6);
    return cat;
  }
  // A wall tile, as the level builds them.
  eng::SceneObject* Wall(eng::Vector2 at) {
    auto* o = scene().CreateObject("Wall Only");
    o->SetTag("StillWall");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::BoxCollider>()->SetSize({1, 1});
    return o;
  }
  void PlaceMouse(eng::Vector2 at) {
    playerObject->GetTransform().SetPosition({at.x, at.y, 0});
    harness.Step();
  }
  // Keeps a cat from wandering off while a test looks at its senses.
  static void HoldStill(TheCatScript* cat) { cat->howOftenStartSniffing = 1e6f; }
};

} // namespace cattest
