/*
 * Decides once, in Awake, what a grass tuft looks like, then makes it answer touches. Awake draws
 * lots in a fixed order: sway offset, vanishing, flowers, mirroring; a tuft whose parent is a
 * tunnel skips the vanishing and the mirroring. Later a touch speeds up the animator that Awake
 * looked up, and a routine slows it down again.
 */
#include "ObjectScripts/GrassAllScript.h"

#include "GameNames.h"
#include "PlayerScripts/ElementName.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(GrassAllScript);

namespace {
void Show(eng::SceneObject* flower, bool on) {
  if (flower) flower->SetActive(on);
}
} // namespace

void GrassAllScript::Fields(eng::FieldVisitor& f) {
  f.Field("whiteFlower1", whiteFlower1);
  f.Field("whiteFlower2", whiteFlower2);
  f.Field("yellowFlower2", yellowFlower2);
  f.Field("redFlower2", redFlower2);
}

void GrassAllScript::Awake() {
  eng::Random& random = GetRandom();
  grassAnimator = GetComponent<eng::Animator>();
  // Tufts start at different points of their sway, so a meadow does not move in step.
  if (grassAnimator) grassAnimator->Play(grassAnimator->CurrentStateName(), random.Value());
  eng::Transform* parent = GetTransform().Parent();
  if (parent && ElementName::Contains(parent->Object().Name(), GameNames::kTunnel)) return GrowFlowers();
  if (random.IntInclusive(1, 3) == 1) return Object().SetActive(false);
  GrowFlowers();
  if (!ElementName::Contains(Name(), GameNames::kFree) && random.IntInclusive(0, 1) == 1) Mirror();
}

// Flipping the sign of x mirrors the picture: a scale of 1.5 becomes -1.5. The local x is
// replaced, not negated, so it ends at -0.2 wherever the tuft stood.
void GrassAllScript::Mirror() {
  eng::Transform& t = GetTransform();
  eng::Vector3 scale = t.LocalScale();
  t.SetLocalScale({-scale.x, scale.y, scale.z});
  eng::Vector3 at = t.LocalPosition();
  t.SetLocalPosition({kMirroredX, at.y, at.z});
}

// Hides all four first, so flowers left on in the template do not show beside the drawn ones. Each
// case has a chance of one in six, which leaves about half the tufts bare.
void GrassAllScript::GrowFlowers() {
  for (eng::SceneObject* flower : {whiteFlower1, whiteFlower2, yellowFlower2, redFlower2}) Show(flower, false);
  switch (GetRandom().IntInclusive(1, 6)) {
  case 3:
    Show(whiteFlower1, true);
    Show(whiteFlower2, true);
    break;
  case 2: Show(redFlower2, true); break;
  case 1: Show(yellowFlower2, true); break;
  default: break; // 4, 5 and 6: no flowers
  }
}

void GrassAllScript::OnTriggerEnter(eng::Collider& other) {
  const eng::SceneObject& object = other.Object();
  bool brushes = object.CompareTag(GameNames::kTagPlayer) || object.CompareTag(GameNames::kTagUsedObject) ||
                 object.CompareTag(GameNames::kTagUsableObject) || object.CompareTag(GameNames::kTagCat) ||
                 ElementName::Contains(object.Name(), GameNames::kWind);
  if (!brushes || !grassAnimator) return;
  grassAnimator->SetSpeed(kBrushedSpeed);
  // Each brush calms the tuft on its own schedule; a later brush does not put an earlier one off.
  StartRoutine(CalmDownLater());
}

// With brushes at 0 and 1.0 seconds, the first routine restores speed 1 at 1.2 and the second does
// so again at 2.2.
eng::Routine GrassAllScript::CalmDownLater() {
  co_await eng::WaitRealSeconds{kBrushedSeconds};
  if (grassAnimator) grassAnimator->SetSpeed(1.0f);
}
