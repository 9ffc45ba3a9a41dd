#pragma once
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsHandle.h"

class b2Body;

namespace eng {

enum class RigidBodyType { Dynamic, Kinematic, Static };
enum class RigidBodyConstraints { None, FreezeRotation, FreezeAll };
enum class ForceMode { Force, Impulse };

class PhysicsWorld;

// A body the physics step moves (dynamic), that moves only when told (kinematic) or that never
// moves (static). Colliders on its object and on descendants without a nearer body belong to it.
// Game code may move the object by its transform at any time; the body follows at once and the
// solver pushes solids apart. Constraints switch without ending or starting any contact: a body
// frozen completely still blocks others like a wall and still reports its contacts.
class RigidBody : public Component {
public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  RigidBodyType BodyType() const { return bodyType_; }
  void SetBodyType(RigidBodyType type);
  RigidBodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidBodyConstraints constraints);

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);

  // Units per second.
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A force acts over the next physics step; an impulse changes the velocity at once.
  void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  ~RigidBody() override;
  // The Box2D body while the component is active and a physics world runs; null otherwise.
  b2Body* Body() const;
  // Its record in the scene's physics world (not valid while it takes no part).
  PhysicsHandle Handle() const { return handle_; }

private:
  PhysicsWorld* World() const;
  void LeaveWorld();

  RigidBodyType bodyType_ = RigidBodyType::Dynamic;
  RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
  float mass_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  Vector2 velocity_;
  float angularVelocity_ = 0.0f;

  PhysicsHandle handle_;
};

} // namespace eng

ENG_ENUM_NAMES(eng::RigidBodyType, "Dynamic", "Kinematic", "Static");
ENG_ENUM_NAMES(eng::RigidBodyConstraints, "None", "FreezeRotation", "FreezeAll");
