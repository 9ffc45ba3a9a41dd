#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsHandle.h"

class b2Fixture;

namespace eng {

class PhysicsWorld;
class RigidBody;
struct ColliderGeometry;
struct ColliderFrame;

// A shape in the physics world: solid (it blocks and reports collisions) or a trigger (it reports
// what overlaps it). It belongs to the nearest rigid body on its object or an ancestor; one without
// any is a static wall. It takes its own object's world pose, also on a child that turns while its
// body does not, and its object's scale multiplies its sizes. Disabling it, deactivating or
// destroying its object ends its contacts with exit events at once.
class Collider : public Component {
public:
  ~Collider() override;
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // The body this collider belongs to (null for a wall without one), as of the last physics sync.
  RigidBody* AttachedRigidBody() const;
  // Its record in the scene's physics world (not valid while it takes no part).
  PhysicsHandle Handle() const { return handle_; }
  // The Box2D fixture while it takes part in the world; null otherwise.
  b2Fixture* Fixture() const;

  // Builds the shape in its body's space from where the collider sits on it.
  virtual void BuildGeometry(const ColliderFrame& frame, ColliderGeometry& out) const = 0;

protected:
  // Size changes: the shape is rebuilt at the next physics sync.
  void ShapeChanged();

private:
  PhysicsWorld* World() const;

  bool isTrigger_ = false;
  Vector2 offset_;
  PhysicsHandle handle_;
};

} // namespace eng
