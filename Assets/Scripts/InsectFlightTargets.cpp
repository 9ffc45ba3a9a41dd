#include "InsectFlightTargets.h"

#include "GameNames.h"
#include "engine/core/Scene.h"

void InsectFlightTargets::PlaceAround(eng::Scene& scene, int smallestX, int largestX, int largestY, int smallestY) {
  if (smallestX > largestX || smallestY > largestY) return; // nothing was built
  const float left = static_cast<float>(smallestX), right = static_cast<float>(largestX);
  const float top = static_cast<float>(largestY), bottom = static_cast<float>(smallestY);
  struct Point {
    std::string_view name;
    float x, y;
  };
  for (const Point& p : {Point{GameNames::kFortunePoint1, left - kCornerReach, top + kCornerReach},
                         Point{GameNames::kFortunePoint2, right + kCornerReach, top + kCornerReach},
                         Point{GameNames::kFortunePoint3, (left + right) / 2.0f, bottom - kBottomReach}}) {
    // A scene without a point has no insects of that kind to fly; an insect there says so itself.
    if (eng::SceneObject* target = scene.Find(p.name)) target->GetTransform().SetPosition({p.x, p.y, 0.0f});
  }
}
