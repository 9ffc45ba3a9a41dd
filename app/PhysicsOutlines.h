#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/render/OutlineLayer.h"

namespace eng {
class Engine;
}

// The program's view of the collider outlines: the scene's physics world drawn over the picture,
// shown from the start with --debug-physics, switched on and off with F3.
class PhysicsOutlines : public eng::EngineSystem {
public:
  PhysicsOutlines(eng::Engine& engine, bool visible);

  eng::OutlineLayer& Layer() { return layer_; }
  // Reads F3 of the frame (add it after the input system).
  void BeginFrame() override;

private:
  eng::Engine& engine_;
  eng::OutlineLayer layer_;
};
