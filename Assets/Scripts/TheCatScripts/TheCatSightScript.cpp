/*
 * Turns trigger contacts into what the cat notices. Start switches the sight off and leaves a
 * routine on the cat to open it again. From then on a stay contact either hands a flying insect
 * straight to the cat or, for the mouse and usable objects, checks the angle and fills one shared
 * timer that releases sight rays.
 */
#include "TheCatScripts/TheCatSightScript.h"

#include <algorithm>
#include <cmath>

#include "PlayerScripts/ElementName.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(TheCatSightScript);

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
constexpr float kShortest = 1e-5f;

// Runs on the cat: a routine on the sight itself would end while the sight is switched off.
eng::Routine OpenSightLater(TheCatSightScript* sight, float delay) {
  co_await eng::WaitSeconds{delay};
  sight->ActivateMySight();
}

} // namespace

void TheCatSightScript::Fields(eng::FieldVisitor& f) { f.Field("catBody", catBody); }

void TheCatSightScript::Awake() { catBodyScriptRef = catBody; }

void TheCatSightScript::Start() {
  // ActivateMySight switches this object on again, and a second pass through here would blind the
  // cat once more.
  if (started_) return;
  started_ = true;
  _spawnCounter = 0.0f;
  _spawnDelay = 0.2f;
  catViewAngle = 220.0f;
  Object().SetActive(false);
  if (catBodyScriptRef) catBodyScriptRef->StartRoutine(OpenSightLater(this, kBlindSeconds));
}

void TheCatSightScript::ActivateMySight() {
  Object().SetActive(true);
  if (catBodyScriptRef) catBodyScriptRef->RotateTheCatByDegree();
}

float TheCatSightScript::AngleTo(eng::Vector2 point) const {
  eng::Vector2 facing = GetTransform().Right().xy();
  eng::Vector2 to = point - GetTransform().Position().xy();
  // A point on top of the sight counts as straight ahead, so it passes the angle check.
  if (facing.Length() < kShortest || to.Length() < kShortest) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float cosine = std::clamp(eng::Vector2::Dot(facing.Normalized(), to.Normalized()), -1.0f, 1.0f);
  return std::acos(cosine) * kRadiansToDegrees;
}

void TheCatSightScript::OnTriggerStay(eng::Collider& other) {
  TheCatScript* cat = catBodyScriptRef;
  if (!cat || !cat->isCatActive) return;
  eng::SceneObject& object = other.Object();
  if (ElementName::Contains(object.Name(), "Flying Insect")) {
    cat->SetHuntParametersIfHuntingingPossible(other);
    return;
  }
  if (!object.CompareTag("Player") && !object.CompareTag("UsableObject")) return;
  // The limit holds for each side: 220 / 1.4 is about 157 degrees, which leaves a wedge of about
  // 46 degrees behind the cat.
  if (AngleTo(object.GetTransform().Position().xy()) >= catViewAngle / 1.4f) return;
  _spawnCounter += GetTime().DeltaTime();
  if (_spawnCounter < _spawnDelay - static_cast<float>(eng::Time::kTolerance)) return;
  cat->SpawnRayToTargetInRange(&object);
  _spawnCounter = 0.0f;
}

void TheCatSightScript::OnTriggerExit(eng::Collider& other) {
  TheCatScript* cat = catBodyScriptRef;
  if (!cat || cat->catMode != "Hunt") return;
  // Another object leaving must not end the hunt; only the hunted one counts, and only if it is an
  // insect.
  if (TheCatScript::IdentityOf(other) != cat->huntedObjInstanceID) return;
  if (ElementName::Contains(cat->huntedObjName, "Insect")) cat->StartIdleMode();
}
