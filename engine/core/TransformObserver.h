#pragma once

namespace eng {

class Transform;

// Keeps a copy of where a transform sits in the world (the physics world's records do): told when
// the transform or one of its ancestors moves, turns, scales or changes parent, and when its
// object changes layer, so the copy is brought up to date only for what changed.
class TransformObserver {
public:
  virtual void TransformChanged(Transform& transform) = 0;

protected:
  ~TransformObserver() = default;
};

} // namespace eng
