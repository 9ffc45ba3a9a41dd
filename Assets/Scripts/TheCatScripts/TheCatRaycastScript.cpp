/*
 * Flies a sight ray toward its target point and tells the cat what it touches. OnEnable resets the
 * flight, Update moves the ray or ends it, and React handles contacts. Each ending goes through
 * SwitchOff, which only deactivates the object, so it can be enabled again for another flight.
 */
#include "TheCatScripts/TheCatRaycastScript.h"

#include "PlayerScripts/PlanarStep.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

ENG_REGISTER_COMPONENT(TheCatRaycastScript);

void TheCatRaycastScript::Fields(eng::FieldVisitor& f) { f.Field("catBody", catBody); }

void TheCatRaycastScript::Awake() {
  if (catBody) catBodyScriptRef = catBody->GetComponent<TheCatScript>();
}

// Without this reset a reused ray would start with the age and arrival of its last flight. At 7
// units per second the 1.5-second limit allows about 10.5 units.
void TheCatRaycastScript::OnEnable() {
  life_ = 0.0f;
  arrived_ = false;
}

void TheCatRaycastScript::Update() {
  float dt = GetTime().DeltaTime();
  life_ += dt;
  bool targetGone = !myTargetPoint || !myTargetPoint->ActiveInHierarchy();
  // A ray that has sat on its target for a frame has had its chance to touch it.
  if (targetGone || arrived_ || life_ > kMaxLifeSeconds || OutOfView()) {
    SwitchOff();
    return;
  }
  eng::Vector3 here = GetTransform().Position();
  eng::Vector2 there = myTargetPoint->GetTransform().Position().xy();
  eng::Vector2 next = PlanarStep::MoveTowards(here.xy(), there, _raySpeed * dt);
  // The exact comparison needs MoveTowards to land on the target point itself; the ray then goes
  // out on the next Update, which leaves a frame for the contact.
  arrived_ = next == there;
  GetTransform().SetPosition({next.x, next.y, here.z});
}

bool TheCatRaycastScript::OutOfView() const {
  eng::Camera* camera = MainCamera();
  // With no camera there is no view to leave, and the other limits end the flight.
  if (!camera) return false;
  eng::RectF view = camera->ViewRect();
  eng::Vector2 p = GetTransform().Position().xy();
  return p.x < view.x || p.y < view.y || p.x > view.x + view.w || p.y > view.y + view.h;
}

void TheCatRaycastScript::OnTriggerEnter(eng::Collider& other) { React(other); }
void TheCatRaycastScript::OnTriggerStay(eng::Collider& other) { React(other); }

void TheCatRaycastScript::React(eng::Collider& other) {
  // A second contact after the ray went out is ignored, so one flight gives one report at most.
  if (!Object().ActiveInHierarchy()) return;
  eng::SceneObject& object = other.Object();
  if (object.CompareTag("Player") || object.CompareTag("UsableObject")) {
    if (catBodyScriptRef) catBodyScriptRef->SetHuntParametersIfHuntingingPossible(other);
    // The ray goes out even if the cat makes nothing of the report.
    SwitchOff();
  } else if (object.Tag().find("StillWall") != std::string::npos || object.Name().find("Wall") != std::string::npos) {
    // A wall ends the flight without a report. Part of the tag or name is enough to match.
    SwitchOff();
  }
}

void TheCatRaycastScript::SwitchOff() {
  // The cat switches its rays off when it takes a target, so this one may be inactive already.
  if (Object().ActiveSelf()) Object().SetActive(false);
}
