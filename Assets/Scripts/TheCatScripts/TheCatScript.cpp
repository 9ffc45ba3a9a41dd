// The cat's modes: their start, frame and leave steps, skills, danger and the reactions of its body.
#include "TheCatScripts/TheCatScript.h"

#include <algorithm>
#include <charconv>

#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "GameNames.h"
#include "LevelGeneratorScript.h"
#include "ObjectScripts/ObjectTypeA_Script.h"
#include "PlayerScripts/ElementName.h"
#include "TheCatScripts/TheCatTeethScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(TheCatScript);

namespace {

// Whole strings are compared, so a mode must be spelled exactly as in the lists, "Succeded"
// included.
bool OneOf(const std::string& mode, std::initializer_list<const char*> modes) {
  return std::any_of(modes.begin(), modes.end(), [&](const char* m) { return mode == m; });
}

// The modes an armed cat may be in: the 1.5-second arming leaves a dizzy, eating, tangled or
// successful cat harmless.
bool ArmableMode(const std::string& mode) { return OneOf(mode, {"Idle", "Sniff", "Walk", "Hunt"}); }

} // namespace

void TheCatScript::Fields(eng::FieldVisitor& f) {
  f.Field("catTeeth", catTeeth);
  f.Field("dizzyStars", dizzyStars);
  f.Field("shadowTop", shadowTop);
  f.Field("shadowBottom", shadowBottom);
  f.Field("catSightRangeIndicator", catSightRangeIndicator);
  f.Field("huntDestination", huntDestination);
  f.Field("walkDestination", walkDestination);
  f.Field("returnSniffDestination", returnSniffDestination);
  f.Field("returnSniffHalfDestination", returnSniffHalfDestination);
  f.Field("catLeftSide", catLeftSide);
  f.Field("catRightSide", catRightSide);
  f.Field("eyesSpawnPlace", eyesSpawnPlace);
  f.Field("detectorsArray", detectorsArray);
  f.Field("raysArray", raysArray);
}

// The table of allowed mode changes; a start method that asks it returns before changing anything.
// Hunt and Dizzy accept themselves, so both can be restarted, while Idle does not. No row lists
// "Tangled" or "Succeded" as the current mode, so both are final. An unknown new mode is refused.
bool TheCatScript::AcceptsStart(const std::string& newMode, const std::string& currentMode) {
  if (newMode == "Idle") return OneOf(currentMode, {"Dizzy", "Sniff", "Walk", "Hunt", "Consume"});
  if (newMode == "Sniff") return currentMode == "Idle";
  if (newMode == "Hunt") return OneOf(currentMode, {"Idle", "Sniff", "Walk", "Hunt"});
  if (newMode == "Dizzy") return OneOf(currentMode, {"Dizzy", "Idle", "Sniff", "Walk", "Hunt"});
  if (newMode == "Consume" || newMode == "Tangled" || newMode == "Succeded" || newMode == "Sleep")
    return OneOf(currentMode, {"Idle", "Sniff", "Walk", "Hunt"});
  if (newMode == "Walk") return currentMode == "Idle";
  return false;
}

int TheCatScript::IdentityOf(const eng::Collider& collider) {
  // Serials are unique for the run; a level holds far fewer objects than an int counts.
  return static_cast<int>(collider.Object().Serial());
}

float TheCatScript::FrameTime() const { return GetTime().DeltaTime(); }

// ---------------------------------------------------------------- lifecycle

void TheCatScript::Awake() {
  catAnimator = GetComponent<eng::Animator>();
  if (shadowBottom) catBottonShadowAnimator = shadowBottom->GetComponent<eng::Animator>();
  // Cats and their shadows do not move in step; each shadow keeps step with its cat.
  float phase = GetRandom().Value();
  // An animator without a current state is left alone, as there is no state to replay at the
  // shared phase.
  for (eng::Animator* animator : {catAnimator, catBottonShadowAnimator})
    if (animator && !animator->CurrentStateName().empty()) animator->Play(animator->CurrentStateName(), phase);
  // The teeth are off from the start; the routine arms the cat after the delay, if its mode then
  // allows it.
  SetCatToBeDangerous(false);
  StartRoutine(SetCatToBeDangerousWithDelay(true, kArmingDelay));
}

void TheCatScript::Start() {
  eng::Scene& scene = GetScene();
  // Takes the visibility as it stands now; later changes arrive through OnBecameVisible and
  // OnBecameInvisible.
  if (auto* renderer = GetComponent<eng::SpriteRenderer>()) isCatVisible = renderer->IsVisible();
  if (catTeeth) catTeethRef = catTeeth->GetComponent<TheCatTeethScript>();
  canvasUI_ScriptRef = scene.FindObjectOfType<CanvasUI_Script>();
  gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  _audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  GetTransform().SetEulerZ(GetRandom().Real(0.0f, 360.0f));
  // The game manager must have been looked up by this point, or LevelNumber would answer 1 for
  // every level.
  int level = LevelNumber();
  SetCatSkills(level);
  catsRigidbody2D = GetComponent<eng::RigidBody>();
  _idleCounter = 0.0f;
  // Set directly and not through StartIdleMode, which would arm the cat at once and cut the arming
  // delay short.
  catMode = "Idle";
  RotateTheCatByDegree();
  SetActive(huntDestination, false);
  SwitchOffRays();
  catMaxSniffDistReconnesans = 4;
  huntedObjName = "NA";
  sniffStatus = "NA";
  SetActive(walkDestination, false);
  SetActive(returnSniffDestination, false);
  SetActive(returnSniffHalfDestination, false);
  SetDetectorsActivity(false);
  SetActive(dizzyStars, false);
  eng::Vector3 p = GetTransform().Position();
  // A random shift of at most 0.01 in depth, so that two cats rarely share exactly the same z.
  GetTransform().SetPosition({p.x, p.y, p.z + GetRandom().Real(0.0f, 0.01f)});
  // The sight range is shown only for level numbers below 3, which includes the fallback level 1.
  SetActive(catSightRangeIndicator, level < 3);
}

int TheCatScript::LevelNumber() const {
  // A scene without a game manager (a test bench) plays as the first level.
  if (!gameManagerScriptRef) return 1;
  const std::string& name = gameManagerScriptRef->currentLevelName;
  int level = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
  // The whole name must be a number: "12" gives 12, while "12a" stops before the end and a number
  // too large for an int reports an error, so both end in the fallback.
  if (error == std::errc() && end == name.data() + name.size()) return level;
  // Read once, before the first frame: one line per cat.
  eng::Log::Warning("The cat cannot read a level number from \"" + name + "\"; it plays with the first level's skills");
  return 1;
}

bool TheCatScript::IsVariantB() const {
  // Only the direct parent's name decides; a cat without a parent is not variant B.
  eng::Transform* parent = GetTransform().Parent();
  return parent && ElementName::Contains(parent->Object().Name(), "Cat Container Variant B");
}

// Variant B is tested first and so ignores the level. Otherwise the first band whose upper bound
// holds wins: level 200 walks at 0.7 and runs at 2.2, level 201 walks at 0.8 and runs at 2.4.
// howOftenStartSniffing is a number of idle seconds, so a larger value means less frequent
// sniffing.
void TheCatScript::SetCatSkills(int givenLevel) {
  eng::Random& random = GetRandom();
  float runSpeed = 0.0f;
  isReconnesansSniffing = true;
  if (IsVariantB()) {
    catWalkSpeed = 0.8f;
    isReconnesansSniffing = false;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(1, 2));
    catMaxSniffDist = random.IntInclusive(15, 19);
    runSpeed = 3.5f;
  } else if (givenLevel <= 50) {
    catWalkSpeed = 0.8f;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(2, 9));
    catMaxSniffDist = random.IntInclusive(5, 19);
    runSpeed = random.Real(1.5f, 1.9f);
  } else if (givenLevel <= 200) {
    catWalkSpeed = 0.7f;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(5, 6));
    catMaxSniffDist = random.IntInclusive(8, 12);
    runSpeed = 2.2f;
  } else if (givenLevel <= 350) {
    catWalkSpeed = 0.8f;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(4, 5));
    catMaxSniffDist = random.IntInclusive(9, 13);
    runSpeed = 2.4f;
  } else if (givenLevel <= 500) {
    catWalkSpeed = 1.0f;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(5, 6));
    catMaxSniffDist = random.IntInclusive(15, 16);
    runSpeed = 2.8f;
  } else if (givenLevel <= 800) {
    catWalkSpeed = 1.2f;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(5, 6));
    catMaxSniffDist = random.IntInclusive(15, 16);
    runSpeed = 3.3f;
  } else {
    catWalkSpeed = 1.5f;
    isReconnesansSniffing = false;
    howOftenStartSniffing = static_cast<float>(random.IntInclusive(1, 4));
    catMaxSniffDist = random.IntInclusive(15, 19);
    runSpeed = 4.1f;
  }
  // catRunSpeed is the speed in use and is switched between the other two at the edge of a sticky
  // stain. At level 800 the normal speed is 3.3 and the speed in a stain 1.1.
  catRunSpeedNormal = runSpeed;
  catRunSpeed = runSpeed;
  catRunSpeedInStickyStain = runSpeed / 3.0f;
}

void TheCatScript::Update() {
  UpdateShadows();
  // One step runs per frame, chosen by the mode the frame began with. When ExecuteIdleMode starts
  // sniffing, ExecuteSniffMode first runs on the next frame.
  if (catMode == "Idle") ExecuteIdleMode();
  else if (catMode == "Sniff") ExecuteSniffMode();
  else if (catMode == "Hunt") ExecuteHuntMode();
  else if (catMode == "Dizzy") ExecuteDizzyMode();
  else if (catMode == "Consume") ExecuteConsumeMode();
  // "Walk" and "Sleep" are never entered in play and have no frame step of their own.
}

// ---------------------------------------------------------------- danger and visibility

void TheCatScript::SetCatToBeDangerous(bool isDangerous) {
  // The flag and the teeth change together. The flag also gates sight reports, bumps that start a
  // hunt and arrivals at markers. Disarming puts the rays out, but arming does not light any.
  isCatActive = isDangerous;
  SetActive(catTeeth, isDangerous);
  if (!isDangerous) SwitchOffRays();
}

eng::Routine TheCatScript::SetCatToBeDangerousWithDelay(bool isDangerous, float delay) {
  co_await eng::WaitSeconds{delay};
  // Set even when arming is refused below, since from now on OnBecameVisible may arm the cat.
  _isSettled = true;
  // The mode is read after the wait, because the cat may have been made dizzy or tangled
  // meanwhile. Disarming does not depend on the mode.
  if (!isDangerous || ArmableMode(catMode)) SetCatToBeDangerous(isDangerous);
}

void TheCatScript::OnBecameVisible() {
  isCatVisible = true;
  // A cat is harmless for its first seconds even when it starts on screen.
  if (_isSettled && !OneOf(catMode, {"Dizzy", "Consume", "Tangled", "Succeded", "Sleep"})) SetCatToBeDangerous(true);
}

void TheCatScript::OnBecameInvisible() {
  isCatVisible = false;
  // The mode is kept off screen: the cat goes on with its frame steps, only disarmed.
  SetCatToBeDangerous(false);
}

// ---------------------------------------------------------------- leaving a mode

void TheCatScript::StopCurrentCatModeToStartWIth(const std::string& nextMode) {
  // The clean-up is chosen by the mode being left, so this must run before catMode is overwritten.
  if (catMode == "Idle") _idleCounter = 0.0f;
  else if (catMode == "Dizzy") StopDizzyMode();
  else if (catMode == "Consume") StopConsumeMode();
  else if (catMode == "Hunt") {
    // A hunt restarted during a hunt keeps its target, marker and detectors, which StopHuntMode
    // would clear.
    if (nextMode != "Hunt") StopHuntMode();
  } else if (catMode == "Sniff") StopSniffMode();
  else if (catMode == "Sleep") _sleepCounter = 0.0f;
}

void TheCatScript::StopDizzyMode() {
  SetActive(dizzyStars, false);
  _dizzyCounter = 0.0f;
}

void TheCatScript::StopHuntMode() {
  huntCounter = 0.0f;
  SetActive(huntDestination, false);
  huntedObjName = "NA";
  // The identity goes with the name: a later hunt started by a bump or a squeak has no target
  // until the cat sees one.
  huntedObjInstanceID = 0;
  // Otherwise the next hunt would begin by working around an obstacle of this one.
  if (catTeethRef) catTeethRef->isStucked = false;
  SetDetectorsActivity(false);
}

void TheCatScript::StopSniffMode() {
  _sniffCounter = 0.0f;
  currentStep = 0;
  sniffStatus = "NA";
  // Undoes what a traumatizing hit set; StartDizzyMode depends on this running before it sets the
  // flag to false.
  isEnemyKeenToRetunr = true;
  SetActive(walkDestination, false);
  SetActive(returnSniffDestination, false);
  SetActive(returnSniffHalfDestination, false);
  SetDetectorsActivity(false);
}

void TheCatScript::StopConsumeMode() {
  // The food may be missing, or lack either component; the cat's own state is still put back
  // below.
  if (usedCollObjectNow) {
    if (auto* food = usedCollObjectNow->GetComponent<ObjectTypeA_Script>()) {
      food->isConsumedNowByCat = false;
      if (food->animatorRef) food->animatorRef->Play("Anim_3 Empty");
    }
    if (auto* body = usedCollObjectNow->GetComponent<eng::RigidBody>()) {
      // Lifts the FreezeAll set during the meal and leaves the object free to move but not to
      // turn.
      body->SetConstraints(eng::RigidBodyConstraints::None);
      body->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
    }
  }
  PlaySound("FX-ENEMY-Consuming Stop");
  FreezeCat(false);
  // The type is cleared with the meal, so it has to be set again before the next StartConsumeMode,
  // or no eating animation is chosen.
  usedObjectType = usedObjectTypeEnum::NONE;
  usageTimeCounter = 0.0f;
  usageStatus = "NA";
}

// ---------------------------------------------------------------- idle and sniffing

void TheCatScript::StartIdleMode() {
  if (!AcceptsStart("Idle", catMode)) return;
  // The old mode is read here, before it is overwritten. After a hunt or dizziness the cat sounds
  // disappointed; otherwise animation and sound share one number, so "Idle_Animation_2" goes with
  // "FX-ENEMY-Idle 2".
  if (catMode == "Hunt" || catMode == "Dizzy") {
    AnimateCat("Idle_Animation_1");
    PlaySound("FX-ENEMY-Disappointed " + std::to_string(GetRandom().IntInclusive(1, 4)));
  } else {
    std::string n = std::to_string(GetRandom().IntInclusive(1, 3));
    AnimateCat("Idle_Animation_" + n);
    PlaySound("FX-ENEMY-Idle " + n);
  }
  StopCurrentCatModeToStartWIth("Idle");
  catMode = "Idle";
  // Dizzy and Consume took the teeth away on entry; this is where the cat gets them back.
  SetCatToBeDangerous(true);
  _idleCounter = 0.0f;
  RotateTheCatByDegree();
}

void TheCatScript::ExecuteIdleMode() {
  _idleCounter += FrameTime();
  if (_idleCounter <= howOftenStartSniffing) return;
  // Reset before the attempt: StartSniffMode refuses a cat that is off screen, which then tries
  // again after another full interval rather than on each frame.
  _idleCounter = 0.0f;
  StartSniffMode();
}

void TheCatScript::StartSniffMode() {
  if (catMode != "Idle" || !isCatVisible) return;
  // Switching the detectors on before the clean-up works because only Idle can be left here, and
  // its clean-up does not touch them; those of Sniff and Hunt would switch them off again.
  SetDetectorsActivity(true);
  StopCurrentCatModeToStartWIth("Sniff");
  catMode = "Sniff";
  SetCatToBeDangerous(true);
  AnimateCat("Sniff_Animation");
  sniffStatus = "searching";
  SetActive(walkDestination, false);
  _sniffCounter = 0.0f;
  currentStep = 0;
  // Marks the spot where the sniffing starts. Variant B and cats above level 800 do no
  // reconnaissance and leave the marker where it was.
  if (isReconnesansSniffing && returnSniffDestination) returnSniffDestination->GetTransform().SetPosition(GetTransform().Position());
  PlaySoundLater("FX-ENEMY-Idle " + std::to_string(GetRandom().IntInclusive(1, 3)), 1.2f);
}

// ---------------------------------------------------------------- hunting

void TheCatScript::StartHuntMode(float givenDelay) {
  if (!AcceptsStart("Hunt", catMode)) return;
  // Only a cat that was not hunting yet shows that it noticed something; a renewed hunt just
  // restarts its timers.
  if (catMode != "Hunt") {
    AnimateCat("Hunt_Animatinon_start");
    PlaySound("FX-ENEMY-Noticing");
  }
  StopCurrentCatModeToStartWIth("Hunt");
  hDelay = givenDelay;
  isCatActive = true;
  catMode = "Hunt";
  huntCounter = 0.0f;
  SetCatToBeDangerous(true);
  if (catTeethRef) catTeethRef->stuckedCounter = 0.0f;
  huntHelpCounter = 0.0f;
  // Only switched on here: TakeTarget and OnCollisionEnter place the marker before they start the
  // hunt.
  SetActive(huntDestination, true);
}

void TheCatScript::ExecuteHuntMode() {
  // The turning speed follows the running speed, so a stain slows both: 3.3 turns at 4.3, and 1.1
  // in a stain turns at 2.1.
  RotateTowardDestination(catRunSpeed + 1.0f, huntDestination);
  MoveTowardsDestination(catRunSpeed, huntDestination);
  if (catTeethRef && catTeethRef->isStucked) HelpToOvercomeTheObstickle();
  PlaySound("FX-ENEMY-Hunting");
  huntCounter += FrameTime();
  // Each new sighting sets the counter back to zero, so the hunt is given up hDelay seconds after
  // the last one. Reaching the marker ends it sooner, through TheCatCenterScript.
  if (huntCounter > hDelay) StartIdleMode();
}

void TheCatScript::SetHuntParametersIfHuntingingPossible(eng::Collider& noticedObject) {
  if (!isCatActive || !isCatVisible) return;
  const std::string& name = noticedObject.Object().Name();
  if (OneOf(catMode, {"Idle", "Sniff", "Walk"})) {
    // A hunt from sight begins only while the game is in play, and needs a game manager to say so.
    if (!gameManagerScriptRef || gameManagerScriptRef->gameStatus != GameNames::kStatusPlay) return;
    // The target is taken before the mode changes. It survives the change because the clean-up of
    // Idle and Sniff leaves the hunt's name, identity and marker position alone.
    TakeTarget(noticedObject);
    StartHuntMode(kHuntGiveUp);
  } else if (catMode == "Hunt") {
    if (huntedObjName == "NA" || (ElementName::Contains(huntedObjName, GameNames::kPlayer) && name != GameNames::kPlayer)) {
      // A hunt without a target yet (a bump, a squeak) takes the first thing seen; a hunt of the
      // mouse gives way to anything else the cat notices.
      TakeTarget(noticedObject);
      huntCounter = 0.0f;
    } else if (IdentityOf(noticedObject) == huntedObjInstanceID) {
      // The same object seen again moves the marker and renews the time. Anything else is ignored,
      // so a cat after a usable object does not turn to the mouse.
      if (huntDestination) huntDestination->GetTransform().SetPosition(noticedObject.Object().GetTransform().Position());
      huntCounter = 0.0f;
    }
  }
}

void TheCatScript::TakeTarget(eng::Collider& noticed) {
  huntedObjName = noticed.Object().Name();
  // The name alone cannot tell two objects of the same name apart, so later sightings are matched
  // by identity.
  huntedObjInstanceID = IdentityOf(noticed);
  if (huntDestination) huntDestination->GetTransform().SetPosition(noticed.Object().GetTransform().Position());
  SwitchOffRays();
}

// ---------------------------------------------------------------- dizziness

void TheCatScript::StartDizzyMode(dizzynessTriggerEnum givenTrigerType, bool isEnemyTraumatized) {
  if (!AcceptsStart("Dizzy", catMode)) return;
  // A cat that is already dizzy gets here too: StopDizzyMode sets its counter to zero, so a new
  // hit starts the wait over.
  StopCurrentCatModeToStartWIth("Dizzy");
  catMode = "Dizzy";
  SetCatToBeDangerous(false);
  // This must follow the clean-up above, because leaving Sniff sets the flag to true and would
  // wipe out the false.
  if (isEnemyTraumatized) isEnemyKeenToRetunr = false;
  switch (givenTrigerType) {
  case dizzynessTriggerEnum::KINETIC:
    // Each trigger adds its seconds to what _dizzyDelay already holds rather than replacing it.
    _dizzyDelay += 0.2f;
    AnimateCat("Dizzy_Animation_Cat_Start_Kinetic");
    break;
  case dizzynessTriggerEnum::ELECTRIC:
    _dizzyDelay += 3.0f;
    AnimateCat("Dizzy_Animation_Cat_Start_Electric");
    break;
  case dizzynessTriggerEnum::POISON:
    _dizzyDelay += 2.2f;
    AnimateCat("Dizzy_Animation_Cat_Start_Poison");
    break;
  }
  PlaySound("FX-ENEMY-Pain");
  PlaySoundLater("FX-GAME-Spring " + std::to_string(GetRandom().IntInclusive(1, 4)), 0.3f);
  // A countdown still sounding from an earlier hit no longer fits, as the wait has begun again.
  if (_audioManagerScriptRef) _audioManagerScriptRef->StopSound("FX-ENEMY-Dizzy Countdown");
  if (dizzyStars) {
    eng::Vector3 cat = GetTransform().Position();
    // The stars take the cat's x and y but keep their own depth.
    float z = dizzyStars->GetTransform().Position().z;
    dizzyStars->GetTransform().SetPosition({cat.x, cat.y, z});
    dizzyStars->SetActive(true);
  }
}

void TheCatScript::ExecuteDizzyMode() {
  if (dizzyStars) {
    eng::Vector3 cat = GetTransform().Position();
    float z = dizzyStars->GetTransform().Position().z;
    dizzyStars->GetTransform().SetPosition({cat.x, cat.y + 0.2f, z});
  }
  float before = _dizzyCounter;
  _dizzyCounter += FrameTime();
  // The countdown starts once, on the frame that crosses three seconds before the end, however
  // long the frames are.
  float countdownAt = _dizzyDelay - kDizzyCountdownBeforeEnd;
  // With a delay of 8 the countdown is due at 5: a frame going from 4.98 to 5.01 plays it. One
  // long frame from 4.9 to 8.1 skips the sound and goes straight to idle. A delay under three
  // seconds makes countdownAt negative, which the counter never crosses, so there is no countdown.
  if (before <= countdownAt && _dizzyCounter > countdownAt && _dizzyCounter <= _dizzyDelay)
    PlaySound("FX-ENEMY-Dizzy Countdown");
  else if (_dizzyCounter > _dizzyDelay)
    StartIdleMode();
}

// ---------------------------------------------------------------- eating and drinking

void TheCatScript::StartConsumeMode() {
  // usedObjectType and usedCollObjectNow are not set here and must be in place beforehand: the
  // first picks the sound and animation, the second is the object ExecuteConsumeMode approaches
  // and freezes.
  if (!AcceptsStart("Consume", catMode)) return;
  StopCurrentCatModeToStartWIth("Consume");
  catMode = "Consume";
  usageTimeCounter = 0.0f;
  usageStatus = "takingPosition";
  SetCatToBeDangerous(false);
  PlaySound("FX-ENEMY-Consuming Start");
  if (usedObjectType == usedObjectTypeEnum::LIQUID) AnimateCat("Drinking_Animation");
  else if (usedObjectType == usedObjectTypeEnum::FOOD) AnimateCat("Eatting_Animation");
}

void TheCatScript::ExecuteConsumeMode() {
  // The eating sounds are held back while the game is paused; a scene without the canvas counts as
  // not paused.
  if (!canvasUI_ScriptRef || !canvasUI_ScriptRef->isGamePaused) {
    if (usedObjectType == usedObjectTypeEnum::FOOD) PlaySound("FX-ENEMY-Consuming Food");
    else if (usedObjectType == usedObjectTypeEnum::LIQUID) PlaySound("FX-ENEMY-Consuming Drink");
  }
  // A meal has three phases: the cat closes in for kTakePositionSeconds, one frame freezes cat and
  // food, and then it eats for kConsumeSeconds.
  if (usageStatus == "takingPosition") {
    usageTimeCounter += FrameTime();
    RotateTowardDestination(4.0f, usedCollObjectNow);
    MoveTowardsDestination(0.05f, usedCollObjectNow);
    if (usageTimeCounter > kTakePositionSeconds) {
      // The eating phase uses the same counter, so it must start from zero.
      usageTimeCounter = 0.0f;
      usageStatus = "freezePosition";
    }
  } else if (usageStatus == "freezePosition") {
    // Freezing is a phase of its own so that it is done once, after the cat has stopped closing
    // in.
    FreezeCat(true);
    if (usedCollObjectNow)
      if (auto* body = usedCollObjectNow->GetComponent<eng::RigidBody>()) body->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
    usageStatus = "consumingOngoing";
  } else if (usageStatus == "consumingOngoing") {
    usageTimeCounter += FrameTime();
    if (usageTimeCounter > kConsumeSeconds) {
      usageTimeCounter = 0.0f;
      // Leaving through StartIdleMode runs StopConsumeMode, which releases the cat and the food.
      StartIdleMode();
    }
  } else {
    // Any other status, "NA" included, sends the meal back to its first phase.
    usageStatus = "takingPosition";
  }
}

// ---------------------------------------------------------------- tangling, success, sleep

void TheCatScript::StartTangledMode() {
  if (!AcceptsStart("Tangled", catMode)) return;
  StopCurrentCatModeToStartWIth("Tangled");
  catMode = "Tangled";
  SetCatToBeDangerous(false);
  // The cat is held in place from here until SetFinalTangledMode frees its body; no start is
  // accepted from this mode.
  FreezeCat(true);
  PlaySound("FX-ENEMY-Tangling");
  PlaySound("FX-ENEMY-Using object");
  for (float delay : {0.5f, 1.2f, 1.7f, 2.1f}) PlaySoundLater("FX-ENEMY-Using object", delay);
  PlaySoundLater("FX-ENEMY-Tangled Completed", 4.0f);
  // The object's type picks the matching animation, and the red ball and the red spool share one.
  // A type without a case leaves the running animation as it is.
  switch (usedObjectType) {
  case usedObjectTypeEnum::BALL_OF_WOOL_BLUE: AnimateCat("Tangled_inBlue_Anim_start"); break;
  case usedObjectTypeEnum::BALL_OF_WOOL_RED:
  case usedObjectTypeEnum::SPOOL_OF_WOOL_RED: AnimateCat("Tangled_inRed_Anim_start"); break;
  case usedObjectTypeEnum::TOILET_PAPER_WHITE: AnimateCat("Tangled_inWhite_Anim_start"); break;
  case usedObjectTypeEnum::BUBBLE_GUM:
    AnimateCat("Tangled_inBubbleGum_Anim_start");
    StartRoutine(InstanciateSoudVaveWithDelay(3.2f));
    break;
  default: break;
  }
}

eng::Routine TheCatScript::InstanciateSoudVaveWithDelay(float delay) {
  co_await eng::WaitSeconds{delay};
  // The generator is looked up after the wait, not before, so none is held across it; without one
  // no wave is made.
  if (auto* generator = GetScene().FindObjectOfType<LevelGeneratorScript>()) generator->InstanciateVave(catTeeth, "Sound Wave");
}

void TheCatScript::SetFinalTangledMode() {
  // The body is released but its capsule is switched off, so the cat stays tangled and that
  // collider no longer blocks anything.
  FreezeCat(false);
  if (auto* capsule = GetComponent<eng::CapsuleCollider>()) capsule->SetEnabled(false);
}

void TheCatScript::StartSuccededMode() {
  if (!AcceptsStart("Succeded", catMode)) return;
  StopCurrentCatModeToStartWIth("Succeded");
  catMode = "Succeded";
  SetCatToBeDangerous(false);
  AnimateCat("Succeded_Animation");
  // Nothing accepts a start from this mode, so the cat stays frozen where it succeeded.
  FreezeCat(true);
}

void TheCatScript::StartSleepMode() {
  if (!AcceptsStart("Sleep", catMode)) return;
  StopCurrentCatModeToStartWIth("Sleep");
  catMode = "Sleep";
  SetCatToBeDangerous(false);
  _sleepCounter = 0.0f;
}

void TheCatScript::ExecuteSleepMode() {
  _sleepCounter += FrameTime();
  if (_sleepCounter > sleepDelay) StartIdleMode();
}

void TheCatScript::StartWalkMode() {
  if (catMode == "Idle") StopCurrentCatModeToStartWIth("Walk");
}

void TheCatScript::PlaySoudCatTrapCrash() { PlaySoundLater("FX-ENEMY-Pain", 2.0f); }

// ---------------------------------------------------------------- what the body touches

void TheCatScript::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  const std::string& name = object.Name();
  if (ElementName::Contains(name, GameNames::kStickyStain)) {
    // The stain slows the cat in any mode, and OnTriggerExit gives the normal speed back; only the
    // sound is kept for a hunt.
    catRunSpeed = catRunSpeedInStickyStain;
    if (catMode == "Hunt") PlaySound("FX-GAME-Character In StickyStain");
  } else if (ElementName::Contains(name, GameNames::kSoundWave) || ElementName::Contains(name, GameNames::kRecoveryWave)) {
    // The mode table decides whether the wave has an effect: a cat that is eating or tangled is
    // left as it is.
    StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
  } else if (ElementName::Contains(name, GameNames::kStopperBody)) {
    ReactToStopper(object);
  }
}

void TheCatScript::ReactToStopper(eng::SceneObject& stopper) {
  StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
  // The spider's animation and sound play even when the cat's mode refused the dizziness above.
  if (auto* animator = stopper.GetComponent<eng::Animator>()) animator->Play("Spider_Action");
  PlaySound("FX-GAME-Spider Bitting", true);
  eng::Transform* parent = stopper.GetTransform().Parent();
  // The buffer area is searched for under the stopper's parent, beside the stopper body and not
  // below it.
  eng::SceneObject* buffer = parent ? parent->Object().FindChild(GameNames::kStopperBufferArea) : nullptr;
  if (buffer) {
    buffer->SetActive(false);
    return;
  }
  if (!_warnedNoStopperBuffer) {
    // Remembered so that repeated bites do not fill the log with the same line.
    _warnedNoStopperBuffer = true;
    eng::Log::Warning("A spider bit a cat but has no \"Stopper Buffor Area\" to switch off");
  }
}

void TheCatScript::OnTriggerExit(eng::Collider& other) {
  if (ElementName::Contains(other.Object().Name(), GameNames::kStickyStain)) catRunSpeed = catRunSpeedNormal;
}

void TheCatScript::OnCollisionEnter(const eng::Collision& collision) {
  // A cat already hunting is not diverted by a bump, and a disarmed one does not start a hunt.
  if (!collision.gameObject || !isCatActive || catMode == "Hunt") return;
  eng::SceneObject& object = *collision.gameObject;
  if (!object.CompareTag(GameNames::kTagPlayer) && !object.CompareTag(GameNames::kTagUsableObject)) return;
  // Only a finished game blocks this hunt; unlike a sight report, a bump also counts in a scene
  // without a game manager.
  if (gameManagerScriptRef && gameManagerScriptRef->gameStatus == GameNames::kStatusGameOver) return;
  // Only the marker is set, not the target's name or identity, so
  // SetHuntParametersIfHuntingingPossible still takes the first thing the cat sees as its target.
  if (huntDestination) huntDestination->GetTransform().SetPosition(object.GetTransform().Position());
  StartHuntMode(kHuntGiveUp);
}

// ---------------------------------------------------------------- small helpers

void TheCatScript::AnimateCat(const std::string& state) {
  // Cat and shadow play the same state name, so a new state has to exist in both animators.
  if (catAnimator) catAnimator->Play(state);
  if (catBottonShadowAnimator) catBottonShadowAnimator->Play(state);
}

void TheCatScript::PlaySound(std::string_view name, bool overlapping) {
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, overlapping);
}

void TheCatScript::PlaySoundLater(const std::string& name, float delay) {
  if (_audioManagerScriptRef) StartRoutine(_audioManagerScriptRef->PlaySoundAfterGivenDelayExcludingPausedPeriod(name, delay));
}

void TheCatScript::SetActive(eng::SceneObject* object, bool active) {
  // Objects not wired in the scene are skipped here, which spares the callers a null check.
  if (object) object->SetActive(active);
}

void TheCatScript::FreezeCat(bool frozen) {
  // Unfreezing lifts all constraints, rotation included, and does not bring back those set before
  // the freeze.
  if (catsRigidbody2D) catsRigidbody2D->SetConstraints(frozen ? eng::RigidBodyConstraints::FreezeAll : eng::RigidBodyConstraints::None);
}
