/*
 * Owns the physics world, lends its address to the scene systems it joins and advances it on each
 * fixed step.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneSystems.h"

namespace eng {

PhysicsSystem::PhysicsSystem(PhysicsLayers layers) : world_(std::move(layers)) {}

// The scene must not reach a world that is gone.
PhysicsSystem::~PhysicsSystem() {
  // Cleared only while it still points at this world, so a world set there later by someone else
  // stays. The joined SceneSystems must still exist at this point.
  if (joined_ && joined_->physics == &world_) joined_->physics = nullptr;
}

std::unique_ptr<PhysicsSystem> PhysicsSystem::FromSettings() {
  PhysicsLayers layers;
  auto file = Assets::Instance().Locate(ResourceKind::Data, "Settings/physics");
  std::string error;
  if (!file) Log::Error("Settings/physics.json not found; every physics layer meets every other");
  else if (!layers.LoadFile(*file, &error)) Log::Error(error + "; every physics layer meets every other");
  // Reached after a failure as well, with the layers still at their defaults.
  return std::make_unique<PhysicsSystem>(std::move(layers));
}

void PhysicsSystem::JoinScene(SceneSystems& systems) {
  systems.physics = &world_;
  joined_ = &systems;
}

void PhysicsSystem::FixedStep(float step) { world_.Step(step); }

} // namespace eng
