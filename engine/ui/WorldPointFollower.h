#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace eng {

// Keeps an object of a screen canvas over a point of the world, through the main camera: a label
// that stands over a cheese while the camera moves. It follows the target object when it has one,
// else the fixed world point, offset by canvas units.
class WorldPointFollower : public Component {
public:
  void SetTarget(SceneObject* target) { target_ = target; }
  SceneObject* Target() const { return target_; }
  void SetWorldPoint(Vector3 point) { worldPoint_ = point; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // Moves the object over its point now (done every frame after the updates).
  void Follow();

  void LateUpdate() override { Follow(); }
  void OnEnable() override { Follow(); }
  void Fields(FieldVisitor& f) override;

private:
  SceneObject* target_ = nullptr;
  Vector3 worldPoint_{};
  Vector2 offset_{};
};

} // namespace eng
