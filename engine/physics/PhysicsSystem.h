#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

struct SceneSystems;

// The physics module in the frame: one world step per fixed step (0.02 s of scaled time; none
// while the time scale is 0), each followed by its contact events. It hands its world to the
// scene of the engine it joins.
class PhysicsSystem : public EngineSystem {
public:
  explicit PhysicsSystem(PhysicsLayers layers = {});

  // Layers and collision matrix from Settings/physics.json; a missing or broken file is one error
  // line and every layer meets every other.
  static std::unique_ptr<PhysicsSystem> FromSettings();
  ~PhysicsSystem() override;

  PhysicsWorld& World() { return world_; }
  void JoinScene(SceneSystems& systems) override;
  void FixedStep(float step) override;

private:
  PhysicsWorld world_;
  SceneSystems* joined_ = nullptr;
};

} // namespace eng
