/*
 * Draws collider outlines through a callback that asks the scene for its physics world at each
 * call, so a scene without one adds no lines; F3 flips only the layer's visibility.
 */
#include "PhysicsOutlines.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

PhysicsOutlines::PhysicsOutlines(eng::Engine& engine, bool visible)
    : engine_(engine), layer_(engine.GetScene(), [&engine](const eng::OutlineLayer::Segment& segment) {
        if (eng::PhysicsWorld* world = engine.GetScene().GetPhysicsWorld()) world->DrawOutlines(segment);
      }) {
  layer_.SetVisible(visible);
}

void PhysicsOutlines::BeginFrame() {
  if (engine_.GetInput().GetKeyDown(eng::Key::F3)) layer_.SetVisible(!layer_.Visible());
}
