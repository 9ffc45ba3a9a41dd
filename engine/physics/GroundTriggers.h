#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_world_callbacks.h>

namespace eng {

struct ColliderRecord;

// The triggers without a rigid body (floor tiles, cheese, the finish), kept out of Box2D's broad
// phase in a tree of their own: nothing in the solver's step walks them, and only what moves
// looks them up. Queries and rays reach them through the same callbacks as Box2D's world.
class GroundTriggers {
public:
  int32 Add(ColliderRecord& record, const b2AABB& box) { return tree_.CreateProxy(box, &record); }
  void Remove(int32 proxy) { tree_.DestroyProxy(proxy); }
  const b2AABB& Box(int32 proxy) const { return tree_.GetFatAABB(proxy); }

  // Every ground trigger whose box meets the box goes to callback.ReportFixture.
  void Query(b2QueryCallback& callback, const b2AABB& box) const;
  // Every one the ray from `from` to `to` hits before maxFraction goes to callback.ReportFixture.
  void RayCast(b2RayCastCallback& callback, b2Vec2 from, b2Vec2 to, float maxFraction) const;

private:
  b2DynamicTree tree_;
};

} // namespace eng
