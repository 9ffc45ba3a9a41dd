/*
 * Runs a pushable object through its life: pushes from the mouse, a ride to a cat, then its end.
 * OnTriggerStay turns or spins it while the joystick is touched. TakenByCat only sets the flag and
 * the cat; from then on Update moves the object, adds up the time in counter and calls EndRide.
 * The flag also shuts out pushes during the ride. The balloon and battery effects are separate
 * methods that the ride does not call.
 */
#include "ObjectScripts/ObjectTypeB_Script.h"

#include "AudioManagerScript.h"
#include "LevelGeneratorScript.h"
#include "ObjectScripts/StartUpRadius.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlanarStep.h"
#include "TheCatScripts/TheCatScript.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(ObjectTypeB_Script);

namespace {
bool Has(const std::string& name, const char* part) { return ElementName::Contains(name, part); }
} // namespace

void ObjectTypeB_Script::Fields(eng::FieldVisitor& f) {
  f.Field("pushingType", pushingType);
  f.Field("torqueForce", torqueForce);
  f.Field("shadowTop", shadowTop);
  f.Field("shadowBottom", shadowBottom);
  f.Field("pointIndicator", pointIndicator);
  // Both lambdas hold this, so they must not run once the component is gone.
  f.Operation("BatterySparksSound", [this] { BatterySparksSound(); });
  f.Operation("DeactivateParentContainer", [this] { DeactivateParentContainer(); });
}

void ObjectTypeB_Script::Start() {
  _rigidBodyRef = GetComponent<eng::RigidBody>();
  joystick = GetScene().Find("Joystick");
  _joistickScriptRef = joystick ? joystick->GetComponentInChildren<JoistickScript>(true) : nullptr;
  _audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>();
  // An object that cannot be pushed has no use for a joystick, so its absence is then not
  // reported.
  if (!_joistickScriptRef && pushingType != pushingTypeEnum::NONE)
    missing_.Missing(Name(), "the joystick", "it does not answer the mouse's pushes");
  CorrectInitialPosition();
  if (pointIndicator) pointIndicator->SetActive(false);
}

void ObjectTypeB_Script::CorrectInitialPosition() {
  StartUpRadius::Enlarge(GetComponent<eng::CircleCollider>());
  RerurnRadiusToOriginal(StartUpRadius::kFactor, StartUpRadius::kSeconds);
}

void ObjectTypeB_Script::RerurnRadiusToOriginal(float divisionFactor, float givenDelay) {
  StartRoutine(StartUpRadius::ReturnToOriginal(GetComponent<eng::CircleCollider>(), divisionFactor, givenDelay));
}

// The ride moves the object first, so the shadows land under its position of this frame.
void ObjectTypeB_Script::Update() {
  IsObjectBeingPlayedByCat(isObjectBeingUsedByCatNow);
  PlaceShadows();
}

// Positions are set in the world, so the lower shadow stays straight below however the object has
// spun: with the object at (2, 5) it lies at (2, 4.97).
void ObjectTypeB_Script::PlaceShadows() {
  eng::Vector3 at = GetTransform().Position();
  if (shadowTop) shadowTop->GetTransform().SetPosition({at.x, at.y, 0});
  if (shadowBottom) shadowBottom->GetTransform().SetPosition({at.x, at.y - kShadowBottomDrop, 0});
}

void ObjectTypeB_Script::OnTriggerStay(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  if (Has(object.Name(), "Player")) ReactToPush(object);
  else if (pointIndicator && Has(object.Name(), "Wall Tunnel")) pointIndicator->SetActive(true);
}

void ObjectTypeB_Script::OnTriggerExit(eng::Collider& other) {
  if (pointIndicator && Has(other.Object().Name(), "Wall Tunnel")) pointIndicator->SetActive(false);
}

// Needs a touched joystick, so a mouse merely standing against the object does not turn it.
void ObjectTypeB_Script::ReactToPush(eng::SceneObject& pusher) {
  if (isObjectBeingUsedByCatNow || pushingType == pushingTypeEnum::NONE) return;
  if (!_joistickScriptRef || !_joistickScriptRef->isTouched) return;
  if (pushingType == pushingTypeEnum::POINTING) {
    // Sets the angle outright, so repeated stays do not add up: a mouse at 90 degrees gives 270.
    GetTransform().SetEulerZ(pusher.GetTransform().EulerZ() + 180.0f);
  } else if (_rigidBodyRef) {
    // Torque is added again on each stay, so the push goes on for as long as the contact lasts.
    _rigidBodyRef->AddTorque(torqueForce);
  } else {
    missing_.Missing(Name(), "its rigid body", "it cannot spin");
  }
}

void ObjectTypeB_Script::TakenByCat(eng::SceneObject* catBody) {
  isObjectBeingUsedByCatNow = true;
  CatWhichGotThisObject = catBody;
}

// Ends on the first frame that takes the sum over 6 seconds. At 0.2 units a second the object
// covers about 1.2 units at most, so it may not reach a distant cat.
void ObjectTypeB_Script::IsObjectBeingPlayedByCat(bool givenStatus) {
  if (!givenStatus) return;
  counter += GetTime().DeltaTime();
  MoveAndRotateTowardsCat(CatWhichGotThisObject, kRideSpeed);
  if (counter > kRideSeconds) EndRide();
}

// Without a cat the object still spins in place. Over a full ride it turns about 200 * 6 = 1200
// degrees.
void ObjectTypeB_Script::MoveAndRotateTowardsCat(eng::SceneObject* givenDestination, float givenSpeed) {
  float dt = GetTime().DeltaTime();
  if (givenDestination) {
    eng::Vector3 own = GetTransform().Position();
    eng::Vector2 next = PlanarStep::MoveTowards(own.xy(), givenDestination->GetTransform().Position().xy(), givenSpeed * dt);
    GetTransform().SetPosition({next.x, next.y, own.z});
  }
  GetTransform().Rotate(kRideSpinDegreesPerSecond * dt);
}

// A battery returns before the container is switched off, so it stays in the scene and its cat's
// mode is not touched here.
void ObjectTypeB_Script::EndRide() {
  isObjectBeingUsedByCatNow = false;
  if (Has(Name(), "Battery")) {
    LeaveSpentBattery();
    return;
  }
  // Only a cat still wrapped up loses its body; one that has shaken off a dizzying thing keeps it.
  auto* cat = CatWhichGotThisObject ? CatWhichGotThisObject->GetComponent<TheCatScript>() : nullptr;
  if (cat && cat->catMode == "Tangled") cat->SetFinalTangledMode();
  DeactivateParentContainer();
}

// With the trigger flag off, the circle turns from a sensing area into a solid one.
void ObjectTypeB_Script::LeaveSpentBattery() {
  Object().SetTag("UsedObject");
  Object().SetLayer(kUsedObjectLayer);
  if (auto* circle = GetComponent<eng::CircleCollider>()) circle->SetTrigger(false);
}

void ObjectTypeB_Script::DeactivateParentContainer() {
  eng::Transform* parent = GetTransform().Parent();
  (parent ? parent->Object() : Object()).SetActive(false);
}

// The animator sits on the container, not on the balloon itself. The sound wave goes out even
// without the animation.
void ObjectTypeB_Script::BaloonExplossion() {
  eng::Transform* parent = GetTransform().Parent();
  auto* animator = parent ? parent->Object().GetComponent<eng::Animator>() : nullptr;
  if (animator) animator->Play("BaloonExploding Animation");
  else missing_.Missing(Name(), "the container's animator", "the balloon bursts without its animation");
  if (auto* generator = GetScene().FindObjectOfType<LevelGeneratorScript>()) generator->InstanciateVave(&Object(), "Sound Wave");
}

void ObjectTypeB_Script::BatteryDischarge() {
  PlaySound("FX-GAME-Electric Discharge");
  if (auto* animator = GetComponent<eng::Animator>()) animator->Play("BatteryEmpty Animation");
  else missing_.Missing(Name(), "its animator", "the battery discharges without its animation");
}

void ObjectTypeB_Script::BatterySparksSound() { PlaySound("FX-GAME-Electric Sparks"); }

void ObjectTypeB_Script::PlaySound(const char* name) {
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, true);
}
