/*
 * Lets Box2D's query and ray callbacks see triggers kept in a separate tree. Each Visit adapter
 * turns a tree proxy into its record's fixture and passes the callback's answer back to the tree.
 */
#include "engine/physics/GroundTriggers.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/ColliderRecord.h"

namespace eng {

void GroundTriggers::Query(b2QueryCallback& callback, const b2AABB& box) const {
  struct Visit {
    const b2DynamicTree& tree;
    b2QueryCallback& callback;
    bool QueryCallback(int32 proxy) {
      // Returning false ends the query early. The tree compares boxes only, so the shape itself
      // may still miss.
      return callback.ReportFixture(static_cast<ColliderRecord*>(tree.GetUserData(proxy))->fixture);
    }
  } visit{tree_, callback};
  tree_.Query(&visit, box);
}

void GroundTriggers::RayCast(b2RayCastCallback& callback, b2Vec2 from, b2Vec2 to, float maxFraction) const {
  struct Visit {
    const b2DynamicTree& tree;
    b2RayCastCallback& callback;
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
      b2Fixture* fixture = static_cast<ColliderRecord*>(tree.GetUserData(proxy))->fixture;
      b2RayCastOutput output;
      // A miss returns the current limit, leaving the ray's length unchanged.
      if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
      b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
      // The callback's result steers the rest of the ray: 0 stops it, a smaller fraction shortens
      // it.
      return callback.ReportFixture(fixture, point, output.normal, output.fraction);
    }
  } visit{tree_, callback};
  b2RayCastInput input{from, to, maxFraction};
  tree_.RayCast(&visit, input);
}

} // namespace eng
