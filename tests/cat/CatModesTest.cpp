/*
 * Drives real cats through their modes and checks which switches are accepted, what leaving a mode
 * resets, how skills depend on the level, how long dizziness and eating last, and when the mouth
 * is armed. The tests call the cat's own start methods or write its fields directly, then advance
 * the harness and read the fields back. The level is built and the mouse sent far away before a
 * cat is made, so that no sighting starts a hunt in the middle of a test. Tests that let time pass
 * also hold the cat still, because a sniffing walk begun by itself would change the mode being
 * checked.
 */
#include "CatFixture.h"

#include <algorithm>
#include <cmath>

#include "ObjectScripts/ObjectTypeA_Script.h"
#include "engine/core/Time.h"

namespace {

using cattest::CatFixture;

class CatModesTest : public CatFixture {
protected:
  // PlaceMouse runs a frame, so it comes last, once the level stands.
  void SetUp() override {
    CatFixture::SetUp();
    BuildLevel();
    PlaceMouse({30, 30}); // far off, out of every sight
  }
};

// One attempted switch: the mode the cat is in, the mode asked for, and whether the cat takes it.
// The strings are compared directly with catMode, so their spelling must match the cat's own.
struct StartCase {
  const char* from;
  const char* start;
  bool accepted;
};

std::string Describe(const StartCase& c) { return std::string(c.start) + " from " + c.from; }

// A name without a branch, such as "Walk", starts nothing, so the table uses "Walk" only as a mode
// to come from.
void Start(TheCatScript& cat, const std::string& start) {
  if (start == "Idle") cat.StartIdleMode();
  else if (start == "Sniff") cat.StartSniffMode();
  else if (start == "Hunt") cat.StartHuntMode(5.0f);
  else if (start == "Dizzy") cat.StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
  else if (start == "Consume") cat.StartConsumeMode();
  else if (start == "Tangled") cat.StartTangledMode();
  else if (start == "Succeded") cat.StartSuccededMode();
}

TEST_F(CatModesTest, EachStartIsTakenOnlyFromTheModesItAcceptsAndARefusedOneChangesNothing) {
  // Only Hunt and Dizzy may be started again from themselves; the other modes refuse their own
  // start.
  const StartCase cases[] = {
      {"Idle", "Idle", false},       {"Sniff", "Idle", true},       {"Hunt", "Idle", true},
      {"Dizzy", "Idle", true},       {"Consume", "Idle", true},     {"Tangled", "Idle", false},
      {"Succeded", "Idle", false},   {"Walk", "Idle", true},        {"Idle", "Sniff", true},
      {"Sniff", "Sniff", false},     {"Hunt", "Sniff", false},      {"Dizzy", "Sniff", false},
      {"Idle", "Hunt", true},        {"Sniff", "Hunt", true},       {"Walk", "Hunt", true},
      {"Hunt", "Hunt", true},        {"Dizzy", "Hunt", false},      {"Consume", "Hunt", false},
      {"Tangled", "Hunt", false},    {"Succeded", "Hunt", false},   {"Dizzy", "Dizzy", true},
      {"Idle", "Dizzy", true},       {"Hunt", "Dizzy", true},       {"Consume", "Dizzy", false},
      {"Tangled", "Dizzy", false},   {"Succeded", "Dizzy", false},  {"Idle", "Consume", true},
      {"Hunt", "Consume", true},     {"Dizzy", "Consume", false},   {"Consume", "Consume", false},
      {"Sniff", "Tangled", true},    {"Dizzy", "Tangled", false},   {"Tangled", "Tangled", false},
      {"Walk", "Succeded", true},    {"Dizzy", "Succeded", false},  {"Succeded", "Succeded", false},
  };
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  for (const StartCase& c : cases) {
    // The mode is written directly, past the start methods, so each row begins where it should
    // whatever the row before left behind. The delay is put back too, because an accepted dizzy
    // start lengthens it.
    cat->catMode = c.from;
    cat->_dizzyDelay = 30.0f;
    Start(*cat, c.start);
    EXPECT_EQ(cat->catMode, c.accepted ? c.start : c.from) << Describe(c);
    // The static rule and the start method must agree, so a change to one without the other fails
    // here.
    EXPECT_EQ(TheCatScript::AcceptsStart(c.start, c.from), c.accepted) << Describe(c);
    // An accepted kinetic start adds 0.2 to the delay, 30.0 to 30.2. A refused one, such as Dizzy
    // from Idle's opposite case Consume from Dizzy, must leave 30.0 exactly.
    EXPECT_EQ(cat->_dizzyDelay, c.accepted && std::string(c.start) == "Dizzy" ? 30.2f : 30.0f) << Describe(c);
  }
}

TEST_F(CatModesTest, LeavingAModeClearsWhatItSetUp) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  // A hunt with a target, left for idling: the target, the marker and the stuck flag go.
  cat->huntedObjName = "Player";
  // A non-zero identity, so that the reset to 0 can be seen.
  cat->huntedObjInstanceID = 42;
  cat->StartHuntMode(5.0f);
  // Set by hand, as no wall presses on the cat here.
  cat->catTeethRef->isStucked = true;
  cat->StartIdleMode();
  EXPECT_EQ(cat->huntedObjName, "NA");
  EXPECT_EQ(cat->huntedObjInstanceID, 0) << "the identity goes with the name";
  EXPECT_FALSE(cat->huntDestination->ActiveSelf());
  EXPECT_FALSE(cat->catTeethRef->isStucked);
  // A hunt restarted while hunting keeps its target.
  cat->StartHuntMode(5.0f);
  // Named after the first start, so that the restart from Hunt to Hunt is the one step that could
  // lose it.
  cat->huntedObjName = "Player";
  cat->StartHuntMode(5.0f);
  EXPECT_EQ(cat->huntedObjName, "Player");
  // Sniffing left for a hunt: the walk, its markers and detectors are reset.
  cat->StartIdleMode();
  cat->StartSniffMode();
  ASSERT_EQ(cat->catMode, "Sniff");
  // Gives the sniffing time to switch its detector on; otherwise the check that the hunt switches
  // it off would prove nothing.
  StepSeconds(0.1);
  EXPECT_TRUE(cat->detectorsArray[2]->ActiveSelf());
  // Flipped away from the value expected below, so that the reset shows.
  cat->isEnemyKeenToRetunr = false;
  cat->StartHuntMode(5.0f);
  EXPECT_EQ(cat->sniffStatus, "NA");
  EXPECT_EQ(cat->currentStep, 0);
  EXPECT_TRUE(cat->isEnemyKeenToRetunr);
  EXPECT_FALSE(cat->walkDestination->ActiveSelf());
  EXPECT_FALSE(cat->detectorsArray[2]->ActiveSelf());
  // Dizziness left for idling: the stars go out.
  cat->StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
  EXPECT_TRUE(cat->dizzyStars->ActiveSelf());
  EXPECT_FALSE(cat->isCatActive);
  // Moves the counter off zero, so that the zero found afterwards comes from leaving the mode.
  StepSeconds(1);
  cat->StartIdleMode();
  EXPECT_FALSE(cat->dizzyStars->ActiveSelf());
  EXPECT_EQ(cat->_dizzyCounter, 0.0f);
  EXPECT_TRUE(cat->isCatActive);
  EXPECT_TRUE(cat->catTeeth->ActiveSelf()) << "the mouth is on exactly while the cat is dangerous";
}

// What one level should give a cat. The ranges include both ends, and equal ends mean a fixed
// value.
struct SkillCase {
  int level;
  bool variantB;
  float walk;
  float runLow, runHigh;
  bool reconnaissance;
  int sniffFrom, sniffTo;
};

TEST_F(CatModesTest, SkillsFollowTheLevelAndTheFastCatIsFastEverywhere) {
  // Levels 50 and 51, 200 and 201, 800 and 801 stand on either side of a change in skills. The
  // fast cat must have the same skills at level 1 and at level 801.
  const SkillCase cases[] = {
      {1, false, 0.8f, 1.5f, 1.9f, true, 2, 9},     {50, false, 0.8f, 1.5f, 1.9f, true, 2, 9},
      {51, false, 0.7f, 2.2f, 2.2f, true, 5, 6},    {200, false, 0.7f, 2.2f, 2.2f, true, 5, 6},
      {201, false, 0.8f, 2.4f, 2.4f, true, 4, 5},   {800, false, 1.2f, 3.3f, 3.3f, true, 5, 6},
      {801, false, 1.5f, 4.1f, 4.1f, false, 1, 4},  {1, true, 0.8f, 3.5f, 3.5f, false, 1, 2},
      {801, true, 0.8f, 3.5f, 3.5f, false, 1, 2},
  };
  // Neither cat needs to settle, because the loop only calls SetCatSkills and lets no time pass.
  TheCatScript* ordinary = Cat({-3, 0}, "Cat A", false);
  TheCatScript* fast = Cat({-3, 3}, "Cat B", false);
  for (const SkillCase& c : cases) {
    TheCatScript* cat = c.variantB ? fast : ordinary;
    // Run speed and sniffing interval may fall anywhere in a range, so one draw could land inside
    // it by luck; twenty make a wrong range likely to show.
    for (int draw = 0; draw < 20; ++draw) {
      cat->SetCatSkills(c.level);
      SCOPED_TRACE("level " + std::to_string(c.level) + (c.variantB ? " fast cat" : ""));
      EXPECT_FLOAT_EQ(cat->catWalkSpeed, c.walk);
      EXPECT_GE(cat->catRunSpeedNormal, c.runLow);
      EXPECT_LE(cat->catRunSpeedNormal, c.runHigh);
      EXPECT_FLOAT_EQ(cat->catRunSpeed, cat->catRunSpeedNormal);
      // At level 51, for example, a normal speed of 2.2 gives about 0.73 in a stain.
      EXPECT_FLOAT_EQ(cat->catRunSpeedInStickyStain, cat->catRunSpeedNormal / 3.0f);
      EXPECT_EQ(cat->isReconnesansSniffing, c.reconnaissance);
      EXPECT_GE(cat->howOftenStartSniffing, c.sniffFrom);
      EXPECT_LE(cat->howOftenStartSniffing, c.sniffTo);
    }
  }
}

TEST_F(CatModesTest, EachDizzinessLastsLongerByWhatCausedIt) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  // Returns the game time from the start of the dizziness until the mode changes, accurate to
  // about one frame. The limit of 60 seconds ends the loop if the cat never recovers.
  auto lasts = [&](dizzynessTriggerEnum trigger) {
    cat->StartDizzyMode(trigger, false);
    double start = harness.GetTime().GameTime();
    while (cat->catMode == "Dizzy" && harness.GetTime().GameTime() - start < 60) harness.Step();
    return harness.GetTime().GameTime() - start;
  };
  // The order of these three matters, because the delay keeps growing on the same cat: 30.0 + 0.2
  // = 30.2, then + 0.2 = 30.4, then + 3.0 for the electric trigger = 33.4.
  EXPECT_NEAR(lasts(dizzynessTriggerEnum::KINETIC), 30.2, 0.05);
  EXPECT_NEAR(lasts(dizzynessTriggerEnum::KINETIC), 30.4, 0.05);
  EXPECT_NEAR(lasts(dizzynessTriggerEnum::ELECTRIC), 33.4, 0.05);
  EXPECT_EQ(cat->catMode, "Idle");
}

TEST_F(CatModesTest, TheDizzyCountdownSoundsOnceThreeSecondsBeforeTheEndWhateverTheFrameLength) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  for (float frame : {1.0f / 60.0f, 0.05f}) {
    harness.SetFrameSeconds(frame);
    playertest::SoundStarts starts(*audio, {"FX-ENEMY-Dizzy Countdown"});
    cat->StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
    bool heardBefore = false;
    while (cat->catMode == "Dizzy") {
      harness.Step();
      starts.Sample();
      // With a delay of 30.2, a sound before the counter reaches 27.2 is too early. The mode is
      // tested first because leaving Dizzy sets the counter back to zero, which would make a sound
      // heard on time look early.
      if (cat->catMode == "Dizzy" && cat->_dizzyCounter < cat->_dizzyDelay - 3.0f && starts.Total() > 0) heardBefore = true;
    }
    EXPECT_EQ(starts.Total(), 1) << "frame " << frame;
    EXPECT_FALSE(heardBefore);
  }
}

TEST_F(CatModesTest, ArmingAfterTheFirstSecondsLeavesADizzyCatHarmless) {
  // Not settled, so that the dizziness begins before the cat is armed and the arming falls due
  // during it.
  TheCatScript* cat = Cat({-3, 0}, "Cat A", false);
  HoldStill(cat);
  EXPECT_FALSE(cat->isCatActive) << "harmless while it settles";
  cat->StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
  StepSeconds(2.0);
  EXPECT_EQ(cat->catMode, "Dizzy");
  EXPECT_FALSE(cat->isCatActive);
  EXPECT_FALSE(cat->catTeeth->ActiveSelf());
  // An idle cat is armed on time.
  TheCatScript* other = Cat({-3, 4}, "Cat A", false);
  HoldStill(other);
  // Together with the next wait this brackets the arming: not yet after 1.4 seconds, done after
  // 1.6, the time the fixture's Cat waits by default.
  StepSeconds(1.4);
  EXPECT_FALSE(other->isCatActive);
  StepSeconds(0.2);
  EXPECT_TRUE(other->isCatActive);
}

// The shadows stand under the cat (the bottom one a little lower, turned as the cat is).
void ExpectShadowsUnder(const TheCatScript& cat, const char* when) {
  eng::Vector3 at = cat.GetTransform().Position();
  eng::Vector3 top = cat.shadowTop->GetTransform().Position();
  eng::Vector3 bottom = cat.shadowBottom->GetTransform().Position();
  EXPECT_NEAR(top.x, at.x, 1e-4f) << when;
  EXPECT_NEAR(top.y, at.y, 1e-4f) << when;
  EXPECT_NEAR(bottom.x, at.x, 1e-4f) << when;
  // The offset is straight down in the world and does not turn with the cat: for a cat at y 1.5
  // turned by 130 degrees, the bottom shadow belongs at y 1.2.
  EXPECT_NEAR(bottom.y, at.y - 0.3f, 1e-4f) << when;
  float turn = std::fabs(cat.shadowBottom->GetTransform().EulerZ() - cat.GetTransform().EulerZ());
  // Takes the shorter way round, so that 359.995 and 0 degrees count as 0.005 apart.
  EXPECT_LT(std::min(turn, 360.0f - turn), 0.01f) << when;
}

TEST_F(CatModesTest, TheShadowsFollowACatThatMovesAfterStandingStillAndCannotBeKnockedAway) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  // The cat rests first, so that the move below tests shadows that have been idle for a while.
  StepSeconds(0.5);
  ExpectShadowsUnder(*cat, "standing still");
  cat->GetTransform().SetPosition({-2.0f, 1.5f, cat->GetTransform().Position().z});
  cat->GetTransform().SetEulerZ(130.0f);
  harness.Step();
  ExpectShadowsUnder(*cat, "moved and turned");
  // Moves the container, not the cat's own transform, so the cat changes its place in the world
  // without being moved itself.
  cat->GetTransform().Parent()->SetPosition({4.0f, -2.0f, 0.0f});
  harness.Step();
  ExpectShadowsUnder(*cat, "carried along with everything it has");
  // One shadow is moved and the other turned, so both position and angle must be restored within a
  // single frame.
  cat->shadowTop->GetTransform().SetPosition({10, 10, cat->shadowTop->GetTransform().Position().z});
  cat->shadowBottom->GetTransform().SetEulerZ(0.0f);
  harness.Step();
  ExpectShadowsUnder(*cat, "its shadows pushed away");
}

class CatEatingTest : public CatModesTest {
protected:
  // Rotation is frozen from the start, so that the eating test can tell whether the food gets its
  // own constraints back after the meal.
  eng::SceneObject* Food(eng::Vector2 at, const std::string& name = "UsableObject_Type_A - Food - Sausage Type A") {
    auto* o = scene().CreateObject(name);
    o->SetTag("UsableObject");
    o->SetLayer(9);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::RigidBody>()->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
    o->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
    o->AddComponent<ObjectTypeA_Script>();
    return o;
  }
};

TEST_F(CatEatingTest, EatingTakesTwentyFourSecondsThenReleasesTheCatAndLeavesTheFoodEmpty) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  // Just 0.8 to the right of a cat that faces right, close enough for the mouth to reach it within
  // the next 0.2 seconds.
  eng::SceneObject* food = Food({-2.2f, 0});
  StepSeconds(0.2);
  ASSERT_EQ(cat->catMode, "Consume");
  EXPECT_EQ(cat->usedObjectType, usedObjectTypeEnum::FOOD);
  EXPECT_EQ(food->Tag(), "UsedObject");
  EXPECT_EQ(food->Layer(), 15);
  EXPECT_TRUE(food->GetComponent<ObjectTypeA_Script>()->isConsumedNowByCat);
  EXPECT_FALSE(cat->isCatActive);
  StepSeconds(1.0);
  EXPECT_EQ(cat->catsRigidbody2D->Constraints(), eng::RigidBodyConstraints::FreezeAll);
  // The waits add up to 24.2 seconds here, with the cat still eating, and to 24.8 after the next
  // one, by when it must have finished.
  StepSeconds(23.0);
  EXPECT_EQ(cat->catMode, "Consume");
  StepSeconds(0.6);
  EXPECT_EQ(cat->catMode, "Idle");
  EXPECT_FALSE(food->GetComponent<ObjectTypeA_Script>()->isConsumedNowByCat);
  EXPECT_EQ(cat->catsRigidbody2D->Constraints(), eng::RigidBodyConstraints::None);
  EXPECT_EQ(food->GetComponent<eng::RigidBody>()->Constraints(), eng::RigidBodyConstraints::FreezeRotation);
  EXPECT_EQ(cat->usedObjectType, usedObjectTypeEnum::NONE);
}

TEST_F(CatEatingTest, AMouthThatMayNotEatLeavesTheFoodUntouched) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  cat->StartDizzyMode(dizzynessTriggerEnum::KINETIC, false);
  // With the mouth on, only the cat's mode can refuse the meal. The refusal has to come before the
  // food is retagged, or the food would be used up without being eaten.
  cat->SetCatToBeDangerous(true); // armed while dizzy, as a stray arming once did
  eng::SceneObject* food = Food({-2.2f, 0});
  StepSeconds(0.3);
  EXPECT_EQ(cat->catMode, "Dizzy");
  EXPECT_EQ(food->Tag(), "UsableObject") << "the food is not lost to a cat that cannot eat it";
  EXPECT_FALSE(food->GetComponent<ObjectTypeA_Script>()->isConsumedNowByCat);
}

} // namespace
