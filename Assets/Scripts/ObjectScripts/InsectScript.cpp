#include "ObjectScripts/InsectScript.h"

#include <algorithm>
#include <cmath>

#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "GameNames.h"
#include "PlayerScripts/ElementName.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(InsectScript);

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
constexpr float kShortest = 1e-5f;
constexpr float kIdleFidgetMostSeconds = 5.0f;
constexpr float kMostOffsetZ = 0.1f;
// The shadow lies just below a resting insect and a unit below a flying one, falling into place
// at this speed.
constexpr float kRestingShadowDrop = 0.1f;
constexpr float kFlyingShadowDrop = 1.0f;
constexpr float kShadowFallSpeed = 1.1f;

} // namespace

void InsectScript::Fields(eng::FieldVisitor& f) { f.Field("insectShadow", insectShadow); }

void InsectScript::Awake() { _insectLifetime = 20.0f; }

std::string InsectScript::FlightTargetNameFor(const std::string& insectName) {
  if (ElementName::Contains(insectName, GameNames::kButterfly)) return std::string(GameNames::kFortunePoint1);
  if (ElementName::Contains(insectName, GameNames::kLadybird)) return std::string(GameNames::kFortunePoint2);
  if (ElementName::Contains(insectName, GameNames::kDragonfly)) return std::string(GameNames::kFortunePoint3);
  return {};
}

void InsectScript::Start() {
  started_ = true;
  eng::Scene& scene = GetScene();
  _gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  _audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  std::string target = FlightTargetNameFor(Name());
  _flightTarget = target.empty() ? nullptr : scene.Find(target);
  // Without a target the insect stays on the ground for good: it is named once, not every frame.
  if (!_flightTarget)
    missing_.Missing(Name(), target.empty() ? "a kind (Butterfly, Ladybird or Dragonfly) in its name"
                                            : "its flight target \"" + target + "\"",
                     "it never takes off");
  eng::Random& random = GetRandom();
  _insectsSpeed = static_cast<float>(random.IntInclusive(2, 3));
  _insectLifetimeCounter = _insectLifetime;
  _insectIdleAnimationCounter = random.Real(0.0f, kIdleFidgetMostSeconds);
  _offsetZ = random.Real(0.0f, kMostOffsetZ);
  insectAnimator = GetComponent<eng::Animator>();
  GetTransform().SetEulerZ(random.Real(0.0f, 360.0f));
  shadowOffset_ = {0.0f, -kRestingShadowDrop};
  if (insectShadow) PlaceShadow();
}

void InsectScript::Update() {
  if (isInsectFlyingAway) Fly();
  else Rest();
}

void InsectScript::Rest() {
  _insectIdleAnimationCounter -= GetTime().DeltaTime();
  if (_insectIdleAnimationCounter >= 0.0f) return;
  _insectIdleAnimationCounter = GetRandom().Real(0.0f, kIdleFidgetMostSeconds);
  if (insectAnimator) insectAnimator->Play("InsectIdleAndMove");
}

bool InsectScript::Disturbs(const eng::SceneObject& other) const {
  return other.CompareTag(GameNames::kTagPlayer) || other.CompareTag(GameNames::kTagCat) ||
         other.CompareTag(GameNames::kTagUsedObject) || other.CompareTag(GameNames::kTagUsableObject);
}

void InsectScript::OnTriggerEnter(eng::Collider& other) {
  if (!isInsectFlyingAway) {
    if (Disturbs(other.Object())) ActivateTheInsect();
    return;
  }
  const std::string& name = other.Object().Name();
  if (!ElementName::Contains(name, GameNames::kFortunePointA)) return;
  // A vanishing point by a wall takes the insect only early in its flight.
  if (ElementName::Contains(name, GameNames::kWall) && FlownSeconds() > kWallVanishingSeconds) return;
  DeactivateTheInsect(true);
}

void InsectScript::OnTriggerStay(eng::Collider& other) {
  if (!isInsectFlyingAway && Disturbs(other.Object())) ActivateTheInsect();
}

void InsectScript::ActivateTheInsect() {
  // Only a resting insect takes off; one already flying is not renamed, lifted or heard again.
  if (isInsectFlyingAway || !started_ || !_flightTarget) return;
  eng::Log::Info(Name() + " takes off");
  if (insectAnimator) insectAnimator->Play("InsectFlying");
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX-GAME-Insect", true);
  Object().SetName("Flying " + Name());
  eng::Vector3 at = GetTransform().Position();
  GetTransform().SetPosition({at.x, at.y, at.z - _offsetZ});
  if (auto* zone = GetComponent<eng::CircleCollider>()) zone->SetRadius(kFlyingRadius);
  if (auto* picture = GetComponent<eng::SpriteRenderer>()) picture->SetSortingOrder(kFlyingSortingOrder);
  isInsectFlyingAway = true;
  if (_gameManagerScriptRef) _gameManagerScriptRef->_isAnyIsectFlying = true;
}

void InsectScript::Fly() {
  float dt = GetTime().DeltaTime();
  FlyTowardsTarget(dt);
  _insectLifetimeCounter -= dt;
  if (_gameManagerScriptRef) _gameManagerScriptRef->_isAnyIsectFlying = true;
  DropShadow(dt);
  if (_insectLifetimeCounter < 0.0f) return DeactivateTheInsect(true);
  if (_insectLifetimeCounter < _insectLifetime - _insectLifetime / 3.0f) _insectsSpeed += dt;
}

void InsectScript::FlyTowardsTarget(float dt) {
  eng::Transform& t = GetTransform();
  eng::Vector3 at = t.Position();
  eng::Vector2 target = _flightTarget->GetTransform().Position().xy();
  eng::Vector2 to = target - at.xy();
  float distance = to.Length();
  float step = _insectsSpeed * dt;
  eng::Vector2 next = distance <= step || distance < kShortest ? target : at.xy() + to * (step / distance);
  t.SetPosition({next.x, next.y, at.z});
  if (distance < kShortest) return;
  eng::Quaternion facing = eng::Quaternion::EulerZ(std::atan2(to.y, to.x) * kRadiansToDegrees);
  t.SetRotation(eng::Quaternion::Slerp(t.Rotation(), facing, std::clamp(dt * _insectsSpeed, 0.0f, 1.0f)));
}

void InsectScript::DropShadow(float dt) {
  if (!insectShadow) return;
  // The shade falls from under the insect to a unit below it as the insect rises, measured from the
  // insect, so it keeps up with an insect that flies faster than the shade falls, in any direction.
  if (!_isShadowSetOnPosition) {
    eng::Vector2 to = eng::Vector2{0.0f, -kFlyingShadowDrop} - shadowOffset_;
    float distance = to.Length();
    float step = kShadowFallSpeed * dt;
    shadowOffset_ = distance <= step ? eng::Vector2{0.0f, -kFlyingShadowDrop} : shadowOffset_ + to * (step / distance);
    // "At or below": falling straight to its place, the shade reaches it exactly and never passes it.
    if (shadowOffset_.y <= -kFlyingShadowDrop) _isShadowSetOnPosition = true;
  }
  PlaceShadow();
}

void InsectScript::PlaceShadow() {
  eng::Vector3 at = GetTransform().Position();
  eng::Transform& shadow = insectShadow->GetTransform();
  shadow.SetPosition({at.x + shadowOffset_.x, at.y + shadowOffset_.y, 0.0f});
  shadow.SetRotation({}); // a soft round shade: it does not turn with the insect
}

void InsectScript::DeactivateTheInsect(bool isLandingForGood) {
  eng::Vector3 at = GetTransform().Position();
  GetTransform().SetPosition({at.x, at.y, at.z + _offsetZ});
  isInsectFlyingAway = false;
  if (_gameManagerScriptRef) _gameManagerScriptRef->_isAnyIsectFlying = false;
  if (isLandingForGood) Object().SetActive(false);
}
