#include "engine/physics/PhysicsSystem.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

PhysicsSystem::PhysicsSystem(PhysicsLayers layers) : world_(std::move(layers)), debugLayer_(world_) {}

std::unique_ptr<PhysicsSystem> PhysicsSystem::FromSettings(bool showDebugOutlines) {
  PhysicsLayers layers;
  auto file = Assets::Instance().Locate(ResourceKind::Data, "Settings/physics");
  std::string error;
  if (!file) Log::Error("Settings/physics.json not found; every physics layer meets every other");
  else if (!layers.LoadFile(*file, &error)) Log::Error(error + "; every physics layer meets every other");
  auto system = std::make_unique<PhysicsSystem>(std::move(layers));
  system->DebugLayer().SetVisible(showDebugOutlines);
  return system;
}

void PhysicsSystem::JoinScene(SceneSystems& systems) {
  systems.physics = &world_;
  input_ = systems.input;
  debugLayer_.SetScene(systems.engine ? &systems.engine->GetScene() : nullptr);
}

void PhysicsSystem::BeginFrame() {
  if (input_ && input_->GetKeyDown(Key::F3)) debugLayer_.SetVisible(!debugLayer_.Visible());
}

void PhysicsSystem::FixedStep(float step) { world_.Step(step); }

} // namespace eng
