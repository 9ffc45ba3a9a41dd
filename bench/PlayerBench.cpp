#include <benchmark/benchmark.h>

#include <memory>

#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerRotationRefScript.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/AnimationSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The mouse alone with its sound table and a joystick held to the right: what the mouse's own
// components cost a frame, apart from the level around it.
struct WalkingMouse {
  WalkingMouse() {
    eng::Log::SetStandardErrorEnabled(false);
    eng::Log::SetMinimumLevel(eng::LogLevel::None);
    engine = std::make_unique<eng::Engine>();
    engine->AddSystem(std::make_unique<eng::PhysicsSystem>());
    engine->AddSystem(std::make_unique<eng::AnimationSystem>());
    engine->AddSystem(eng::AudioSystem::CreateHeadless());
    eng::Scene& scene = engine->GetScene();
    eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Audio Manager");
    auto* joystick = scene.CreateObject("Joystick")->AddComponent<JoistickScript>();
    joystick->SetEnabled(false);
    joystick->isTouched = joystick->giveCommandToPlayer = true;
    joystick->directionVector = {0.01f, 0.0f}; // slow enough to stay in place for a long run
    eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Player Container");
    player = scene.FindObjectOfType<PlayerControllerScript>();
    rotation = scene.FindObjectOfType<PlayerRotationRefScript>();
    engine->Frame(kFrame);
  }
  std::unique_ptr<eng::Engine> engine;
  PlayerControllerScript* player = nullptr;
  PlayerRotationRefScript* rotation = nullptr;
};

// The controller's and the rotation reference's updates of one walking frame.
void BM_PlayerUpdateWalking(benchmark::State& state) {
  WalkingMouse mouse;
  for (auto _ : state) {
    mouse.player->Update();
    mouse.rotation->Update();
  }
}
BENCHMARK(BM_PlayerUpdateWalking);

// A whole frame of the walking mouse: physics step, its contacts, updates and its animator.
void BM_FrameWalkingMouse(benchmark::State& state) {
  WalkingMouse mouse;
  for (auto _ : state) mouse.engine->Frame(kFrame);
}
BENCHMARK(BM_FrameWalkingMouse);

} // namespace
