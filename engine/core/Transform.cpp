/*
 * Local pose and parent links are the truth here; world poses are derived from them on demand and
 * kept. A setter that changes something stamps the transform with a fresh version, and the getters
 * recompute when the latest stamp along the ancestors differs from the one they kept. The same
 * change walks down the subtree to tell observers, guided by counts that attaching, detaching and
 * observer registration must keep exact on every ancestor.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/SceneObject.h"
#include "engine/core/TransformObserver.h"

namespace eng {

uint64_t Transform::NextVersion() {
  static std::atomic<uint64_t> latest{0};
  // The count is shared by all transforms and starts at 1, so no two changes get the same stamp,
  // and moving under another parent cannot make an old kept pose look current.
  return latest.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {
std::atomic<uint64_t> hierarchyVersion{1};
} // namespace

uint64_t Transform::HierarchyVersion() { return hierarchyVersion.load(std::memory_order_relaxed); }

void Transform::HierarchyChanged() { hierarchyVersion.fetch_add(1, std::memory_order_relaxed); }

void Transform::Changed() {
  version_ = NextVersion();
  WorldChanged();
}

// The pose of this transform and of everything below it moved in the world: the observers
// among them hear of it (a subtree nobody watches is not walked).
void Transform::WorldChanged() {
  // The count includes this transform's own observers, so zero means the whole subtree can be
  // skipped.
  if (observedBelow_ == 0) return;
  TellObservers();
  for (Transform* child : children_) child->WorldChanged();
}


void Transform::CountObservers(int64_t delta) {
  for (Transform* t = this; t; t = t->parent_) t->observedBelow_ += delta;
}

void Transform::TellObservers() {
  for (TransformObserver* o : observers_) o->TransformChanged(*this);
}

void Transform::AddObserver(TransformObserver& observer) {
  observers_.push_back(&observer);
  CountObservers(1);
}

void Transform::RemoveObserver(TransformObserver& observer) {
  size_t before = observers_.size();
  std::erase(observers_, &observer);
  // The count falls by the number of entries really erased: an observer added twice takes off 2,
  // one never added takes off 0.
  CountObservers(static_cast<int64_t>(observers_.size()) - static_cast<int64_t>(before));
}

// The kept world pose is computed exactly as an uncached one would be, step by step up the chain.
void Transform::CachePosition(uint64_t now) const {
  worldPosition_ = parent_->TransformPoint(localPosition_);
  positionAt_ = now;
}

void Transform::CacheRotation(uint64_t now) const {
  worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
  rotationAt_ = now;
}

void Transform::CacheScale(uint64_t now) const {
  worldScale_ = Vector3::Scale(parent_->LossyScale(), localScale_);
  scaleAt_ = now;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left to get the
  // local part.
  Quaternion local = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
  if (SameBits(local, localRotation_)) return;
  localRotation_ = local;
  Changed();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse: ancestors first, then position, rotation and scale. With no
  // parent or rotation, position 2 and scale 4 on x, world x 10 gives (10 - 2) / 4 = 2.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (p - localPosition_);
  // An axis scaled to 0 has lost its coordinate, so it reads as 0 instead of dividing by zero.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The whole subtree's observers leave the old ancestors' counts, which must happen while parent_
  // still leads to them.
  parent_->CountObservers(-observedBelow_);
  parent_ = nullptr;
  HierarchyChanged();
  Changed();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world pose has to be read before detaching, as it depends on the old parent.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  HierarchyChanged();
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->CountObservers(observedBelow_);
  }
  Changed();
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->LossyScale() : Vector3{1, 1, 1};
    // Under a parent axis of scale 0 no local scale can restore the world one, so the world value
    // itself is stored.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  const Transform* current = this;
  // "a/b" first finds child "a", then looks for "b" under it. Among equal names the first child
  // wins, with no return to try the next. An empty path yields this transform, and so "a/" yields
  // "a".
  while (!nameOrPath.empty()) {
    size_t slash = nameOrPath.find('/');
    std::string_view segment = nameOrPath.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.Name() == segment) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    nameOrPath.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

} // namespace eng
