/*
 * Scales a circle's radius up and later divides it back: with factor 2, 0.5 becomes 1.0, then 0.5
 * again.
 */
#include "ObjectScripts/StartUpRadius.h"

#include "engine/physics/CircleCollider.h"

void StartUpRadius::Enlarge(eng::CircleCollider* circle) {
  if (circle) circle->SetRadius(circle->Radius() * kFactor);
}

eng::Routine StartUpRadius::ReturnToOriginal(eng::CircleCollider* circle, float divisionFactor, float givenDelay) {
  co_await eng::WaitSeconds{givenDelay};
  if (circle && divisionFactor != 0.0f) circle->SetRadius(circle->Radius() / divisionFactor);
}
