#pragma once
#include <cstdint>
#include <cstring>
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
  explicit Transform(SceneObject& owner) : owner_(owner), version_(NextVersion()) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  // Setting what a transform already holds (bit for bit) changes nothing and tells no one: the
  // interface's layout writes every rect each frame.
  void SetLocalPosition(Vector3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Changed();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    Quaternion n = q.Normalized();
    if (SameBits(n, localRotation_)) return;
    localRotation_ = n;
    Changed();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Changed();
  }

  // The world pose is worked out when something up the chain changed since it was last asked
  // for, and kept: a still object costs a walk up its ancestors' change counters.
  Vector3 Position() const {
    if (!parent_) return localPosition_;
    uint64_t now = WorldVersion();
    if (positionAt_ != now) CachePosition(now);
    return worldPosition_;
  }
  void SetPosition(Vector3 p);
  Quaternion Rotation() const {
    if (!parent_) return localRotation_;
    uint64_t now = WorldVersion();
    if (rotationAt_ != now) CacheRotation(now);
    return worldRotation_;
  }
  void SetRotation(Quaternion q);
  Vector3 LossyScale() const {
    if (!parent_) return localScale_;
    uint64_t now = WorldVersion();
    if (scaleAt_ != now) CacheScale(now);
    return worldScale_;
  }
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
  // Room for this many children in all, for a builder that knows how many are coming.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const { return children_.at(static_cast<size_t>(index)); }
  // A direct child by exact name, or a descendant by a path "a/b/c".
  Transform* Find(std::string_view nameOrPath) const;
  Transform* Root();
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;

  // Change counters: Version is stamped from one rising count whenever this transform's own
  // position, rotation, scale or parent changes; WorldVersion (the latest stamp along the
  // ancestors) also moves when an ancestor's does, so a world pose kept by anyone (this
  // transform, drawing) is still good while it reads the same.
  uint64_t Version() const { return version_; }
  uint64_t WorldVersion() const {
    uint64_t latest = version_;
    for (const Transform* t = parent_; t; t = t->parent_) latest = t->version_ > latest ? t->version_ : latest;
    return latest;
  }

  // Grows whenever any transform gains, loses or changes its parent (a layout that depends on who
  // is under whom is still good while it reads the same).
  static uint64_t HierarchyVersion();

  // Observers hear of every change to this transform's world pose (see TransformObserver).
  void AddObserver(TransformObserver& observer);
  void RemoveObserver(TransformObserver& observer);
  // Tells this transform's own observers that something they copy changed (its object's layer).
  void TellObservers();

private:
  friend class Scene;
  void DetachFromParent();
  template <class T> static bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
  static uint64_t NextVersion();
  static void HierarchyChanged();
  void Changed();
  void WorldChanged();
  void CachePosition(uint64_t now) const;
  void CacheRotation(uint64_t now) const;
  void CacheScale(uint64_t now) const;
  // Observers in this subtree, kept along the ancestors so a move tells only the parts that listen.
  void CountObservers(int64_t delta);

  SceneObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_;
  static constexpr uint64_t kNever = ~uint64_t{0};
  mutable uint64_t positionAt_ = kNever, rotationAt_ = kNever, scaleAt_ = kNever;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
  int64_t observedBelow_ = 0; // observers of this transform and its descendants
  std::vector<TransformObserver*> observers_;
};

} // namespace eng
