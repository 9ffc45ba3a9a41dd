// The cat's side of its sight rays: launching one from the pool and calling them all back.
#include "TheCatScripts/TheCatRaycastScript.h"
#include "TheCatScripts/TheCatScript.h"

// Takes the first ray in the pool that is switched off, since an active one is still in flight;
// when every ray is out, the call launches nothing.
void TheCatScript::SpawnRayToTargetInRange(eng::SceneObject* targettedObject) {
  if (!targettedObject) return;
  for (eng::SceneObject* ray : raysArray) {
    if (!ray || ray->ActiveSelf()) continue;
    eng::Vector3 eyes = eyesSpawnPlace ? eyesSpawnPlace->GetTransform().Position() : GetTransform().Position();
    ray->GetTransform().SetPosition(eyes);
    // Place and target are set before the ray is switched on, so it does not wake with those of
    // its last flight.
    if (auto* script = ray->GetComponent<TheCatRaycastScript>()) script->myTargetPoint = targettedObject;
    ray->SetActive(true);
    return;
  }
}

void TheCatScript::SwitchOffRays() {
  for (eng::SceneObject* ray : raysArray)
    if (ray && ray->ActiveSelf()) ray->SetActive(false);
}

int TheCatScript::RaysInFlight() const {
  int n = 0;
  for (eng::SceneObject* ray : raysArray)
    if (ray && ray->ActiveSelf()) ++n;
  return n;
}
