/*
 * Widens the object's circle for a moment at the start and shows its marker while it touches a
 * tunnel. The three trigger callbacks feed one method that filters by name, so other colliders
 * leave the marker alone.
 */
#include "ObjectScripts/ObjectTypeA_Script.h"

#include "ObjectScripts/StartUpRadius.h"
#include "PlayerScripts/ElementName.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(ObjectTypeA_Script);

void ObjectTypeA_Script::Fields(eng::FieldVisitor& f) {
  f.Field("animatorRef", animatorRef);
  f.Field("pointIndicator", pointIndicator);
}

void ObjectTypeA_Script::Awake() {
  if (!animatorRef) animatorRef = Object().GetComponentInChildren<eng::Animator>(true);
}

// isConsumedNowByCat is not reset here: that would wipe out a taking that came before Start.
void ObjectTypeA_Script::Start() {
  // A cat may already have taken it in the physics step before this first frame.
  StartUpRadius::Enlarge(GetComponent<eng::CircleCollider>());
  RerurnRadiusToOriginal(StartUpRadius::kFactor, StartUpRadius::kSeconds);
  if (pointIndicator) pointIndicator->SetActive(false);
}

void ObjectTypeA_Script::RerurnRadiusToOriginal(float divisionFactor, float givenDelay) {
  StartRoutine(StartUpRadius::ReturnToOriginal(GetComponent<eng::CircleCollider>(), divisionFactor, givenDelay));
}

void ObjectTypeA_Script::OnTriggerEnter(eng::Collider& other) { ShowPointIndicatorUnderTunnel(other, true); }
// Showing it again on each stay matters where two tunnels overlap: leaving one hides the marker,
// and the next stay in the other brings it back.
void ObjectTypeA_Script::OnTriggerStay(eng::Collider& other) { ShowPointIndicatorUnderTunnel(other, true); }
void ObjectTypeA_Script::OnTriggerExit(eng::Collider& other) { ShowPointIndicatorUnderTunnel(other, false); }

void ObjectTypeA_Script::ShowPointIndicatorUnderTunnel(eng::Collider& other, bool show) {
  if (pointIndicator && ElementName::Contains(other.Object().Name(), "Wall Tunnel")) pointIndicator->SetActive(show);
}
