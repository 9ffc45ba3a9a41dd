#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsDebugLayer.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Input;

// The physics module in the frame: one world step per fixed step (0.02 s of scaled time; none
// while the time scale is 0), each followed by its contact events; and the debug outlines of
// every collider, switched by F3.
class PhysicsSystem : public EngineSystem {
public:
  explicit PhysicsSystem(PhysicsLayers layers = {});

  // Layers and collision matrix from Settings/physics.json; a missing or broken file is one error
  // line and every layer meets every other. The debug outlines start shown or hidden.
  static std::unique_ptr<PhysicsSystem> FromSettings(bool showDebugOutlines = false);

  PhysicsWorld& World() { return world_; }
  PhysicsDebugLayer& DebugLayer() { return debugLayer_; }
  void JoinScene(SceneSystems& systems) override;
  void BeginFrame() override;
  void FixedStep(float step) override;

private:
  PhysicsWorld world_;
  PhysicsDebugLayer debugLayer_;
  const Input* input_ = nullptr;
};

} // namespace eng
