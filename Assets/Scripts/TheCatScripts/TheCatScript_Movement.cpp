// How the cat moves inside its modes: steering, the sniffing walk, the wall escape, the pushes
// that throw it around and the shadows that follow it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayerScripts/PlanarStep.h"
#include "TheCatScripts/TheCatScript.h"
#include "TheCatScripts/TheCatWalkDetectorScript.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
// A factor for the share of the remaining angle taken per frame, not a speed in degrees.
constexpr float kTurnInPlaceSpeed = 0.7f;
constexpr float kStepSeconds = 1.0f;
constexpr float kReturnLegSeconds = 5.0f;
constexpr float kBottomShadowDrop = 0.3f;

eng::Vector2 AtMostUnit(eng::Vector2 v) { return PlanarStep::PushDirection(v); }

} // namespace

// ---------------------------------------------------------------- steering

void TheCatScript::RotateTowardDestination(float givenSpeed, eng::SceneObject* givenDestination) {
  if (!givenDestination) return;
  eng::Vector2 d = givenDestination->GetTransform().Position().xy() - GetTransform().Position().xy();
  // With no distance there is no direction: atan2(0, 0) gives 0, and the cat would start turning
  // toward angle zero.
  if (d.SquaredLength() == 0.0f) return;
  eng::Quaternion target = eng::Quaternion::EulerZ(std::atan2(d.y, d.x) * kRadiansToDegrees);
  // The turn takes a share of the angle still left, so it slows as it nears the target. At speed
  // 0.8 and a frame of 0.02 s the share is 0.016, or 1.44 of the remaining 90 degrees. The clamp
  // keeps a long frame from turning past the target.
  float fraction = std::clamp(FrameTime() * givenSpeed, 0.0f, 1.0f);
  GetTransform().SetRotation(eng::Quaternion::Slerp(GetTransform().Rotation(), target, fraction));
}

void TheCatScript::MoveTowardsDestination(float givenSpeed, eng::SceneObject* givenDestination) {
  if (!givenDestination) return;
  eng::Vector3 here = GetTransform().Position();
  eng::Vector2 there = givenDestination->GetTransform().Position().xy();
  eng::Vector2 next = PlanarStep::MoveTowards(here.xy(), there, givenSpeed * FrameTime());
  // Only x and y follow the destination; the cat keeps its own z, whatever depth the destination
  // lies at.
  GetTransform().SetPosition({next.x, next.y, here.z});
}

void TheCatScript::RotateTheCatByDegree() {
  // A turn too small to see about the cat's own vertical axis: it wakes the contacts around it.
  eng::Transform& t = GetTransform();
  t.SetRotation(t.Rotation() * eng::Quaternion::AngleAxis(FrameTime(), {0, 1, 0}));
}

// ---------------------------------------------------------------- the walk detectors

void TheCatScript::SetDetectorsActivity(bool givenStatus) {
  for (eng::SceneObject* detector : detectorsArray)
    if (detector) detector->SetActive(givenStatus);
}

bool TheCatScript::DetectorTouched(int index) const {
  // A missing detector counts as touched, so the sniffing walk never picks it. SearchNextSniffStep
  // relies on this when it indexes detectorsArray without a check of its own.
  if (index < 0 || index >= static_cast<int>(detectorsArray.size()) || !detectorsArray[index]) return true;
  auto* detector = detectorsArray[index]->GetComponent<TheCatWalkDetectorScript>();
  return !detector || detector->is_touched;
}

// ---------------------------------------------------------------- the wall escape

int TheCatScript::EscapeSide(bool left, bool frontLeft, bool frontRight, bool right) {
  // The front pair decides first and the outer pair only breaks a tie. With left and frontRight
  // touched, the answer is RIGHT.
  if (frontLeft && !frontRight) return LEFT;
  if (frontRight && !frontLeft) return RIGHT;
  if (left && !right) return LEFT;
  if (right && !left) return RIGHT;
  return -1;
}

void TheCatScript::HelpToOvercomeTheObstickle() {
  huntHelpCounter += FrameTime();
  // Switched on at every call, before the wait below, so the detectors are already active when
  // their flags are read.
  SetDetectorsActivity(true);
  if (huntHelpCounter <= 1.0f) return;
  // Reset before the checks below, so a call that finds no usable detector or body also waits
  // another full second.
  huntHelpCounter = 0.0f;
  int side = EscapeSide(DetectorTouched(LEFT), DetectorTouched(FRONT_LEFT), DetectorTouched(FRONT_RIGHT), DetectorTouched(RIGHT));
  if (side < 0) side = GetRandom().IntInclusive(1, 2) == 1 ? LEFT : RIGHT;
  if (side >= static_cast<int>(detectorsArray.size()) || !detectorsArray[side] || !catsRigidbody2D) return;
  eng::Vector2 away = GetTransform().Position().xy() - detectorsArray[side]->GetTransform().Position().xy();
  catsRigidbody2D->AddForce(AtMostUnit(away) * kEscapeForce);
}

// ---------------------------------------------------------------- the sniffing walk

void TheCatScript::ExecuteSniffMode() {
  // One branch runs per call, so a status set here takes effect on the next call. The round is
  // searching, then sniffing or rotating, then searching again, until the steps run out. Any other
  // status, such as "NA", does nothing.
  if (sniffStatus == "searching") {
    SearchNextSniffStep();
  } else if (sniffStatus == "sniffing") {
    RotateTowardDestination(catWalkSpeed, walkDestination);
    MoveTowardsDestination(catWalkSpeed, walkDestination);
    RunSniffStepTimer();
  } else if (sniffStatus == "rotating") {
    RotateTowardDestination(kTurnInPlaceSpeed, _randomSide == 1 ? catLeftSide : catRightSide);
    // A turn on the spot uses the same timer as a walked step, so it also counts toward the step
    // limit.
    RunSniffStepTimer();
  } else if (sniffStatus == "startReturningHalfway") {
    RotateTowardDestination(catWalkSpeed, returnSniffHalfDestination);
    _sniffCounter += FrameTime();
    if (_sniffCounter > kStepSeconds) {
      _sniffCounter = 0.0f;
      sniffStatus = "returningHalfway";
    }
  } else if (sniffStatus == "returningHalfway") {
    RotateTowardDestination(catWalkSpeed * 4.0f, returnSniffHalfDestination);
    MoveTowardsDestination(catWalkSpeed, returnSniffHalfDestination);
    _sniffCounter += FrameTime();
    // The leg ends by time, not by arrival. At the default walk speed of 0.8, five seconds ask for
    // about 4 units of travel.
    if (_sniffCounter > kReturnLegSeconds) {
      _sniffCounter = 0.0f;
      SetActive(returnSniffHalfDestination, false);
      sniffStatus = "returningToStart";
    }
  } else if (sniffStatus == "returningToStart") {
    RotateTowardDestination(catWalkSpeed * 4.0f, returnSniffDestination);
    MoveTowardsDestination(catWalkSpeed, returnSniffDestination);
    _sniffCounter += FrameTime();
    if (_sniffCounter > kReturnLegSeconds) StartIdleMode();
  }
}

void TheCatScript::SearchNextSniffStep() {
  int chosen = -1;
  // A free way ahead is taken without a draw; the others matter only when the front is blocked.
  if (!DetectorTouched(FRONT)) {
    chosen = FRONT;
  } else {
    std::vector<int> candidates = {LEFT, FRONT_LEFT, FRONT, FRONT_RIGHT, RIGHT};
    while (!candidates.empty()) {
      // The last candidate is drawn only when it is the only one left.
      int size = static_cast<int>(candidates.size());
      int k = size == 1 ? 0 : GetRandom().IntInclusive(0, size - 2);
      if (!DetectorTouched(candidates[k])) {
        chosen = candidates[k];
        break;
      }
      // Erasing keeps the order, so RIGHT stays last and is tried only after the other four were
      // found touched.
      candidates.erase(candidates.begin() + k);
      if (candidates.empty()) sniffStatus = "rotating";
      // Redrawn at each rejection; the value left by the last one decides which side "rotating"
      // turns to.
      _randomSide = GetRandom().IntInclusive(1, 2);
    }
  }
  // When all five are touched, the status is already "rotating". Without a walkDestination a found
  // way leaves it at "searching", and the next call searches again.
  if (chosen < 0 || !walkDestination) return;
  _sniffCounter = 0.0f;
  sniffStatus = "sniffing";
  walkDestination->GetTransform().SetPosition(detectorsArray[chosen]->GetTransform().Position());
  walkDestination->SetActive(true);
}

void TheCatScript::RunSniffStepTimer() {
  _sniffCounter += FrameTime();
  if (_sniffCounter <= kStepSeconds) return;
  _sniffCounter = 0.0f;
  SetTheSniffStepDoned();
}

void TheCatScript::SetTheSniffStepDoned() {
  // This method is public, so a call may come in another mode; there it must not touch the sniff
  // status or start Idle.
  if (catMode != "Sniff") return;
  sniffStatus = "searching";
  SetActive(walkDestination, false);
  _sniffCounter = 0.0f;
  if (isReconnesansSniffing && isEnemyKeenToRetunr) {
    // The limit is tested before the count goes up. With a limit of 4 and a count from 0, the
    // fifth finished step starts the return.
    if (currentStep >= catMaxSniffDistReconnesans) {
      sniffStatus = "startReturningHalfway";
      SetActive(returnSniffDestination, true);
      SetActive(returnSniffHalfDestination, true);
      return;
    }
    // Marks the way back at half the limit, rounded down. With a limit of 4 this is the end of the
    // third step, when currentStep is 2.
    if (currentStep == catMaxSniffDistReconnesans / 2 && returnSniffHalfDestination)
      returnSniffHalfDestination->GetTransform().SetPosition(GetTransform().Position());
    ++currentStep;
  } else if (currentStep >= catMaxSniffDist) {
    StartIdleMode();
  } else {
    ++currentStep;
  }
}

// ---------------------------------------------------------------- pushes

eng::Vector2 TheCatScript::FacingVector() const {
  // Without teeth the cat's own right axis serves, the same axis that steering turns toward a
  // destination.
  if (!catTeeth) return AtMostUnit(GetTransform().Right().xy());
  return AtMostUnit(catTeeth->GetTransform().Position().xy() - GetTransform().Position().xy());
}

void TheCatScript::PushForward(float force, float torque) {
  if (catsRigidbody2D) {
    catsRigidbody2D->AddForce(FacingVector() * force);
    catsRigidbody2D->AddTorque(torque);
  }
  PlaySound("FX-ENEMY-Pain", true);
}

eng::Routine TheCatScript::PushLater(float delay, float force, float torque) {
  if (delay > 0.0f) co_await eng::WaitSeconds{delay};
  // The facing is read when the push happens, so a delayed push follows the direction the cat has
  // spun to by then.
  PushForward(force, torque);
}

void TheCatScript::SlideEnemyAround() {
  struct Push {
    float delay, force, torque;
  };
  static constexpr Push kPushes[] = {{0.0f, 2000, 500}, {0.5f, 1500, 400}, {1.0f, 1000, 300}, {1.5f, 400, 200}, {1.9f, 200, 100}};
  PushForward(kPushes[0].force, kPushes[0].torque);
  // The delays all count from this call, not from the previous push, so the weakening series ends
  // after 1.9 s.
  for (size_t i = 1; i < std::size(kPushes); ++i) StartRoutine(PushLater(kPushes[i].delay, kPushes[i].force, kPushes[i].torque));
}

void TheCatScript::EnemyBeingPoisoned() {
  if (catsRigidbody2D) {
    catsRigidbody2D->AddTorque(200.0f);
    // The negative force drives the cat backwards, away from its teeth.
    catsRigidbody2D->AddForce(FacingVector() * -500.0f);
  }
  PlaySound("FX-ENEMY-In Pain", true);
  PlaySoundLater("FX-ENEMY-Pain", 2.5f);
}

// ---------------------------------------------------------------- shadows

uint64_t TheCatScript::ShadowsPoseVersion() const {
  // One maximum can stand for all three objects only if their stamps come from one rising
  // sequence; otherwise a move of the object with the lower stamp would go unnoticed.
  uint64_t latest = GetTransform().WorldVersion();
  for (eng::SceneObject* shadow : {shadowTop, shadowBottom})
    if (shadow) latest = std::max(latest, shadow->GetTransform().WorldVersion());
  return latest;
}

void TheCatScript::UpdateShadows() {
  // Placing the shadows again changes nothing while neither the cat nor they moved since a
  // placement that changed nothing (a placement may round a shadow's height once).
  uint64_t before = ShadowsPoseVersion();
  if (before == _shadowsSteadyAt) return;
  PlaceShadows();
  // If the cat moved and before is 50, placing the shadows may raise the stamp to 52, so 0 is
  // stored and the next call places again. That call changes nothing, stores 52, and later calls
  // return early until something moves.
  _shadowsSteadyAt = ShadowsPoseVersion() == before ? before : 0;
}

void TheCatScript::PlaceShadows() {
  eng::Vector3 cat = GetTransform().Position();
  if (shadowTop) {
    eng::Transform& t = shadowTop->GetTransform();
    // Each shadow keeps its own z, so its depth relative to the cat's is not overwritten.
    t.SetPosition({cat.x, cat.y, t.Position().z});
  }
  if (shadowBottom) {
    eng::Transform& t = shadowBottom->GetTransform();
    // The drop is along world y, so the shadow stays below the cat however it turns: a cat at (2,
    // 5) gets it at (2, 4.7).
    t.SetPosition({cat.x, cat.y - kBottomShadowDrop, t.Position().z});
    t.SetEulerZ(GetTransform().EulerZ());
  }
}
