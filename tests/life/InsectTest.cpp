/*
 * Checks the life of an insect: resting, taking off when touched, flying to its target, and ending
 * by age or at a vanishing point. Most tests build a resting butterfly with its flight target,
 * move the mouse onto it and step the scene, then read the script's fields, name, colliders and
 * shadow. The insects share one flag on the manager that tells whether one is flying, and a flying
 * insect can also draw a cat into a hunt. Targets are found by object name, so a target has to
 * exist before its insect starts.
 */
#include "life/LifeFixture.h"

#include "engine/render/SpriteRenderer.h"

namespace {

using lifetest::LifeFixture;

class InsectTest : public LifeFixture {
protected:
  // An insect a little right of the mouse, its flight target far away on the right.
  InsectScript* RestingButterfly(eng::Vector2 target = {400, 0}) {
    PlaceMouse({-3, 0});
    // At 400 units the target stays out of reach. Even the faster insect covers only about 149
    // units in its twenty seconds: 60 at speed 3, plus some 89 gained by speeding up.
    FlightTarget(1, target);
    InsectScript* insect = Insect("Butterfly", {0, 0});
    harness.Step();
    return insect;
  }
  void Disturb(InsectScript* insect) {
    // The mouse lands exactly on the insect, so a single frame is enough for the touch to
    // register.
    PlaceMouse(insect->GetTransform().Position().xy());
    harness.Step();
  }
};

TEST_F(InsectTest, ATouchedInsectTakesOffNamedAsAFlyingInsectNearerTheCameraAndNoticedFarAndWide) {
  InsectScript* insect = RestingButterfly();
  // Read before the touch, as taking off changes the height by _offsetZ.
  float restingZ = insect->GetTransform().Position().z;
  EXPECT_FALSE(insect->isInsectFlyingAway);
  Disturb(insect);
  EXPECT_TRUE(insect->isInsectFlyingAway);
  EXPECT_TRUE(StartsWith(insect->Name(), "Flying Insect Butterfly")) << insect->Name();
  EXPECT_TRUE(manager->_isAnyIsectFlying);
  EXPECT_FLOAT_EQ(insect->GetTransform().Position().z, restingZ - insect->_offsetZ);
  EXPECT_FLOAT_EQ(insect->GetComponent<eng::CircleCollider>()->Radius(), InsectScript::kFlyingRadius);
  EXPECT_EQ(insect->insectAnimator->CurrentStateName(), "InsectFlying");
  EXPECT_EQ(insect->GetComponent<eng::SpriteRenderer>()->SortingOrder(), InsectScript::kFlyingSortingOrder)
      << "drawn over the cat that chases it";
  EXPECT_TRUE(Playing("FX-GAME-Insect"));
}

TEST_F(InsectTest, WhatDisturbsARestingInsectAndWhatDoesNot) {
  struct Case {
    const char* name;
    const char* tag;
    bool takesOff;
  };
  for (const Case& c : {Case{"Cat Body", "Cat", true}, Case{"Type A - Food - Fish", "UsableObject", true},
                        Case{"Type A - Food - Fish", "UsedObject", true}, Case{"Wall Wood", "StillWall", false},
                        Case{"Push Variant 1", "Untagged", false}}) {
    SCOPED_TRACE(std::string(c.name) + " tagged " + c.tag);
    InsectScript* insect = RestingButterfly();
    // A body of radius 0.3 at x 0.3 reaches back to the insect's centre, so every case is a real
    // contact and only name and tag make the difference.
    eng::SceneObject* other = Body(c.name, c.tag, {0.3f, 0});
    StepSeconds(0.1);
    EXPECT_EQ(insect->isInsectFlyingAway, c.takesOff);
    scene().Destroy(&insect->Object());
    scene().Destroy(other);
    // RestingButterfly creates a new target under this name each time. A leftover one would leave
    // two objects with the same name for the lookup to choose from.
    scene().Destroy(scene().Find("Fortune Point (1)"));
    StepSeconds(0.1);
  }
}

TEST_F(InsectTest, AFlyingInsectTouchedAgainIsNotRenamedLiftedOrHeardAgain) {
  InsectScript* insect = RestingButterfly();
  // Set up before the touch, so that the sound of taking off is among the starts it counts.
  playertest::SoundStarts starts(*audio, {"FX-GAME-Insect"});
  Disturb(insect);
  starts.Sample();
  float flyingZ = insect->GetTransform().Position().z;
  // The mouse keeps inside the flying insect's wide zone: the insect stays in contact all along.
  for (int i = 0; i < 100; ++i) {
    PlaceMouse(insect->GetTransform().Position().xy() + eng::Vector2{-1, 0});
    starts.Sample();
  }
  EXPECT_TRUE(StartsWith(insect->Name(), "Flying Insect Butterfly")) << insect->Name();
  EXPECT_FLOAT_EQ(insect->GetTransform().Position().z, flyingZ);
  EXPECT_EQ(starts.Total(), 1);
}

TEST_F(InsectTest, AnInsectFliesAtMostTwentySecondsSpeedingUpOnceAThirdOfItsLifeIsGone) {
  InsectScript* insect = RestingButterfly();
  Disturb(insect);
  const float start = insect->_insectsSpeed;
  EXPECT_TRUE(start == 2.0f || start == 3.0f) << start;
  struct Moment {
    double seconds;
    float gained;
  };
  double now = 0;
  float lastX = insect->GetTransform().Position().x;
  // A third of twenty seconds is 6.67 s. Until then the speed holds; afterwards it grows by one
  // unit a second, so an insect that starts at 2 flies at about 5.33 after 10 s and at about 15.23
  // after 19.9 s.
  for (const Moment& m : {Moment{3.0, 0.0f}, Moment{6.5, 0.0f}, Moment{10.0, 10.0f - 20.0f / 3.0f},
                          Moment{19.9, 19.9f - 20.0f / 3.0f}}) {
    // Moments are counted from the take-off, so only the difference to the previous one is
    // stepped.
    StepSeconds(m.seconds - now);
    now = m.seconds;
    SCOPED_TRACE(m.seconds);
    EXPECT_TRUE(insect->Object().ActiveSelf());
    EXPECT_NEAR(insect->_insectsSpeed, start + std::max(0.0f, m.gained), 0.05f);
    float x = insect->GetTransform().Position().x;
    EXPECT_GT(x, lastX) << "it flies on towards its target";
    lastX = x;
  }
  // This carries the flight from 19.9 s to 20.1 s, just past its limit.
  StepSeconds(0.2);
  EXPECT_FALSE(insect->Object().ActiveSelf()) << "gone after twenty seconds";
  EXPECT_FALSE(insect->isInsectFlyingAway);
  EXPECT_FALSE(manager->_isAnyIsectFlying);
}

TEST_F(InsectTest, AnInsectVanishesOnReachingAVanishingPointOnlyEarlyInItsFlightWhenThePointIsByAWall) {
  struct Case {
    const char* point;
    double delay;
    bool vanishes;
  };
  // Twelve seconds is well past the first third of the flight, yet one more second still ends
  // before the twenty-second limit, so an insect that vanishes here was stopped by the point and
  // not by its age.
  for (const Case& c : {Case{"Fortune Point A (1)", 0, true}, Case{"Fortune Point A (1)", 12, true},
                        Case{"Fortune Point A Wall", 0, true}, Case{"Fortune Point A Wall", 12, false}}) {
    SCOPED_TRACE(std::string(c.point) + " after " + std::to_string(c.delay) + " s");
    InsectScript* insect = RestingButterfly();
    Disturb(insect);
    StepSeconds(c.delay);
    eng::Vector2 at = insect->GetTransform().Position().xy();
    auto* point = scene().CreateObject(c.point);
    // Placed ahead on the way to the target. Early in the flight the insect covers at most 3 units
    // in the second that follows, so its centre never gets to the point: its wide flying collider
    // is what touches it.
    point->GetTransform().SetPosition({at.x + 5.5f, at.y, 0});
    auto* circle = point->AddComponent<eng::CircleCollider>();
    circle->SetRadius(0.5f);
    circle->SetTrigger(true);
    StepSeconds(1.0);
    EXPECT_EQ(!insect->Object().ActiveSelf(), c.vanishes);
    for (eng::SceneObject* o : {&insect->Object(), point, scene().Find("Fortune Point (1)")}) scene().Destroy(o);
    StepSeconds(0.1);
  }
}

TEST_F(InsectTest, AnInsectLandingForGoodClearsTheFlagThatTheNextFrameOfAnotherFlyingOneSetsAgain) {
  FlightTarget(1, {400, 0});
  FlightTarget(2, {-400, 0});
  PlaceMouse({-6, 0});
  // Creation order matters: in each frame the ladybird raises the shared flag before the
  // butterfly, on landing, clears it.
  InsectScript* ladybird = Insect("Ladybird", {-3, -3}); // updates first
  InsectScript* butterfly = Insect("Butterfly", {3, -3});
  harness.Step();
  Disturb(butterfly);
  PlaceMouse({-6, 0});
  // The ladybird takes off a second later, so it is still in the air when the butterfly's twenty
  // seconds are over.
  StepSeconds(1.0);
  Disturb(ladybird);
  PlaceMouse({-6, 0});
  int frames = 0;
  while (butterfly->Object().ActiveSelf() && frames++ < 2000) harness.Step();
  ASSERT_FALSE(butterfly->Object().ActiveSelf());
  EXPECT_TRUE(ladybird->isInsectFlyingAway);
  EXPECT_FALSE(manager->_isAnyIsectFlying) << "the butterfly landed after the ladybird's frame";
  harness.Step();
  EXPECT_TRUE(manager->_isAnyIsectFlying);
}

TEST_F(InsectTest, TheShadowFallsToAUnitBelowAndKeepsThereWhicheverWayTheInsectFlies) {
  // Up, down, sideways and slanting: a shadow that merely turned along with the insect would end
  // up in a different place for each.
  for (eng::Vector2 target : {eng::Vector2{0, 300}, eng::Vector2{0, -300}, eng::Vector2{300, 0}, eng::Vector2{-200, -200}}) {
    SCOPED_TRACE(std::to_string(target.x) + "," + std::to_string(target.y));
    InsectScript* insect = RestingButterfly(target);
    eng::Transform& shadow = insect->insectShadow->GetTransform();
    EXPECT_NEAR(shadow.Position().y, insect->GetTransform().Position().y - 0.1f, 1e-4);
    Disturb(insect);
    StepSeconds(0.4);
    float drop = insect->GetTransform().Position().y - shadow.Position().y;
    EXPECT_GT(drop, 0.3f);
    // The shadow starts 0.1 below the insect and has to sink to 1.0. After 0.4 s it must be
    // clearly on its way but not there yet; by 1.0 s it has arrived.
    EXPECT_LT(drop, 1.0f);
    EXPECT_FALSE(insect->_isShadowSetOnPosition);
    StepSeconds(0.6);
    EXPECT_TRUE(insect->_isShadowSetOnPosition);
    for (int i = 0; i < 3; ++i) {
      StepSeconds(1.0);
      eng::Vector3 at = insect->GetTransform().Position();
      EXPECT_NEAR(shadow.Position().x, at.x, 1e-4);
      // Once settled, the shadow follows exactly: with the insect at y 5 it lies at y 4, and it
      // stays at z 0 although the insect has been lifted towards the camera.
      EXPECT_NEAR(shadow.Position().y, at.y - 1.0f, 1e-4);
      EXPECT_FLOAT_EQ(shadow.Position().z, 0.0f);
      EXPECT_NEAR(shadow.EulerZ(), 0.0f, 1e-3) << "the shade does not turn";
    }
    scene().Destroy(&insect->Object());
    scene().Destroy(scene().Find("Fortune Point (1)"));
    StepSeconds(0.1);
  }
}

TEST_F(InsectTest, AnInsectWithoutAFlightTargetSaysSoOnceAndStaysOnTheGround) {
  PlaceMouse({-3, 0});
  // A dragonfly looks for target 3, which this test leaves out. The warning comes with the first
  // frame, before anything touches the insect, and the later touch must not repeat it.
  InsectScript* insect = Insect("Dragonfly", {0, 0});
  harness.Step();
  EXPECT_EQ(Warnings("\"Fortune Point (3)\""), 1);
  Disturb(insect);
  StepSeconds(2.0);
  EXPECT_FALSE(insect->isInsectFlyingAway);
  EXPECT_TRUE(StartsWith(insect->Name(), "Insect Dragonfly")) << insect->Name();
  EXPECT_FALSE(manager->_isAnyIsectFlying);
  EXPECT_EQ(Warnings("\"Fortune Point (3)\""), 1);
}

TEST_F(InsectTest, EachKindFliesToItsOwnTarget) {
  EXPECT_EQ(InsectScript::FlightTargetNameFor("Insect Butterfly"), "Fortune Point (1)");
  // The suffix that copies carry must not spoil the match.
  EXPECT_EQ(InsectScript::FlightTargetNameFor("Insect Ladybird(Clone)"), "Fortune Point (2)");
  EXPECT_EQ(InsectScript::FlightTargetNameFor("Insect Dragonfly"), "Fortune Point (3)");
  EXPECT_EQ(InsectScript::FlightTargetNameFor("Insect Moth"), "");
}

// A cat that sees an insect take off chases it, and gives up the moment it is out of sight.
TEST_F(InsectTest, ACatChasesAFlyingInsectItSeesAndGivesUpWhenItLeavesItsSight) {
  // The mouse is kept far off, so that it neither disturbs the insect nor draws the cat.
  PlaceMouse({-6, -10});
  FlightTarget(1, {60, 0});
  // The whole chase stays on screen, so only the insect's leaving ends it.
  scene().Find("Camera")->GetComponent<eng::Camera>()->orthographicSize = 60;
  TheCatScript* cat = Cat({-2, 0});
  HoldStill(cat);
  InsectScript* insect = Insect("Butterfly", {-1.0f, 0}); // at the cat's nose
  bool hunted = false;
  int frames = 0;
  while (!hunted && frames++ < 100) {
    harness.Step();
    // Both halves are needed: hunting alone could mean some other prey, and the name changes to
    // this prefix only once the insect has taken off.
    hunted = cat->catMode == "Hunt" && StartsWith(cat->huntedObjName, "Flying Insect Butterfly");
  }
  ASSERT_TRUE(hunted) << "mode " << cat->catMode << ", hunting " << cat->huntedObjName;
  EXPECT_TRUE(insect->isInsectFlyingAway);
  frames = 0;
  float counterBefore = 0.0f;
  while (cat->catMode == "Hunt" && frames++ < 1000) {
    // Taken before the step, so that after the loop it holds the timer as it stood in the last
    // frame of the hunt. A hunt that had simply run out of time would leave a large value here.
    counterBefore = cat->huntCounter;
    harness.Step();
  }
  EXPECT_EQ(cat->catMode, "Idle");
  // Seen all along, the hunt's give-up timer kept starting over: the insect leaving the sight ended it.
  EXPECT_LT(counterBefore, 0.1f);
  float apart = eng::Vector2::Distance(cat->GetTransform().Position().xy(), insect->GetTransform().Position().xy());
  EXPECT_GT(apart, InsectScript::kFlyingRadius + 3.0f);
}

} // namespace
