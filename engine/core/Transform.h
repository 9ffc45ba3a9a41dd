#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {

class SceneObject;
class TransformObserver;

// Where an object is: local position (z orders drawing), rotation and scale relative to its parent.
class Transform {
public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Changed();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 LossyScale() const;
  // Rotation about z in degrees (world, 0..360).
  float EulerZ() const { return Rotation().EulerZDegrees(); }
  void SetEulerZ(float degrees) { SetRotation(Quaternion::EulerZ(degrees)); }

  // Directions of the object's local axes in the world.
  Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
  Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }

  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(float degreesZ) { SetLocalRotation(localRotation_ * Quaternion::EulerZ(degreesZ)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* Parent() const { return parent_; }
  // Re-parents; with keepWorld the object stays where it is in the world.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const { return children_.at(static_cast<size_t>(index)); }
  // A direct child by exact name, or a descendant by a path "a/b/c".
  Transform* Find(std::string_view nameOrPath) const;
  Transform* Root();
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;

  // Change counters: Version grows whenever this transform's own position, rotation, scale or
  // parent changes; WorldVersion (the sum along the ancestors) also when an ancestor's does, so a
  // cached world pose (physics, drawing) is still good while it reads the same.
  uint32_t Version() const { return version_; }
  uint64_t WorldVersion() const;

  // Observers hear of every change to this transform's world pose (see TransformObserver).
  void AddObserver(TransformObserver& observer);
  void RemoveObserver(TransformObserver& observer);
  // Tells this transform's own observers that something they copy changed (its object's layer).
  void TellObservers();

private:
  friend class Scene;
  void DetachFromParent();
  void Changed();
  void WorldChanged();
  // Observers in this subtree, kept along the ancestors so a move tells only the parts that listen.
  void CountObservers(int64_t delta);

  SceneObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
  int64_t observedBelow_ = 0; // observers of this transform and its descendants
  std::vector<TransformObserver*> observers_;
};

} // namespace eng
