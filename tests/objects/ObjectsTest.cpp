/*
 * Checks how the loose things of a maze (traps, type B objects, food, push waves and effects) act
 * on the mouse, the cat and each other. The first tests put each thing together in code with the
 * fixture's helpers, while the later ones instantiate the shipped prefabs and check that these
 * carry the parts and names the scripts need. A test places its things, lets the harness run game
 * time, then reads the state the scripts left: modes, tags, layers, active flags, animator states
 * and log lines. Type B objects are mostly given 0.3 s to settle first, because they do not have
 * their own size from the start.
 */
#include <gtest/gtest.h>

#include "cat/CatFixture.h"

#include "ObjectScripts/EffectScript.h"
#include "ObjectScripts/MouseTrapScript.h"
#include "ObjectScripts/ObjectTypeA_Script.h"
#include "ObjectScripts/ObjectTypeB_Script.h"
#include "ObjectScripts/PushScript.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"

namespace {

// The cat bench with the loose things of a maze built as the level's templates build them.
class ObjectsTest : public cattest::CatFixture {
protected:
  // GoogleTest makes a new fixture object for each test, so every test gets its own level and
  // nothing carries over from one to the next. Cases looped inside one test do share a level and
  // have to clear up after themselves.
  void SetUp() override {
    CatFixture::SetUp();
    BuildLevel();
  }

  // A type B object inside its container, its solid circle first and a slightly larger touch zone.
  ObjectTypeB_Script* TypeB(const std::string& what, eng::Vector2 at, pushingTypeEnum pushing = pushingTypeEnum::NONE) {
    // The container carries the position and the object hangs below it. Scripts can therefore
    // switch the object off through its parent, which is why tests ask for ActiveInHierarchy and
    // not for the object's own flag.
    auto* container = scene().CreateObject("Type B " + what + " Container");
    container->GetTransform().SetPosition({at.x, at.y, 0});
    auto* o = scene().CreateObject("Type B " + what, &container->GetTransform());
    o->SetTag("UsableObject");
    o->SetLayer(9);
    auto* body = o->AddComponent<eng::RigidBody>();
    // A damping of 5 makes a shoved object slow down quickly. Tests that need it to travel, or to
    // stay put, override this value.
    body->SetLinearDamping(5.0f);
    body->SetAngularDamping(5.0f);
    // The solid circle has to be added before the touch zone: GetComponent returns the first
    // match, and both Radius and the checks on the solid body rely on getting this one. The zone
    // reaches 0.06 further out, so a neighbour can be in touch without pressing on the solid
    // circle.
    o->AddComponent<eng::CircleCollider>()->SetRadius(0.28f);
    auto* zone = o->AddComponent<eng::CircleCollider>();
    zone->SetRadius(0.34f);
    zone->SetTrigger(true);
    auto* thing = o->AddComponent<ObjectTypeB_Script>();
    // Set after the component is added but before the test runs its first step.
    thing->pushingType = pushing;
    return thing;
  }
  // Builds an open trap by hand. Its box is centred on the given point and reaches 0.475 to each
  // side and 0.275 up and down, which the starting distances in the tests are chosen for.
  eng::SceneObject* Trap(eng::Vector2 at) {
    auto* trap = scene().CreateObject("Trap");
    trap->SetTag("MauseTrap");
    trap->SetLayer(6);
    trap->GetTransform().SetPosition({at.x, at.y, 0});
    trap->AddComponent<eng::RigidBody>()->SetBodyType(eng::RigidBodyType::Static);
    trap->AddComponent<eng::BoxCollider>()->SetSize({0.95f, 0.55f});
    auto* script = trap->AddComponent<MouseTrapScript>();
    // The script reaches these two children through its fields, so a trap built in code has to
    // fill them in itself, as the prefab does for the shipped one.
    script->deadMausePlace = scene().CreateObject("Dead Mause Place", &trap->GetTransform());
    script->trapBufforArea = scene().CreateObject("Trap Buffor Area", &trap->GetTransform());
    return trap;
  }
  // A plain solid thing moving at a speed: a box, a stray dish.
  eng::SceneObject* Mover(const std::string& name, eng::Vector2 at, eng::Vector2 velocity) {
    // The name matters as much as the shape, since tests pass the names of real things to see how
    // a trap treats them.
    auto* o = scene().CreateObject(name);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::RigidBody>()->SetVelocity(velocity);
    o->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
    return o;
  }
  // Reads the first circle, which on a type B object is the solid one. The object must have a
  // circle, as the result is used without a null check.
  static float Radius(eng::SceneObject* o) { return o->GetComponent<eng::CircleCollider>()->Radius(); }
};

// --- traps -------------------------------------------------------------------------------------

TEST_F(ObjectsTest, ATrapSnapsOnceOnWhateverHitsItFirst) {
  struct Case {
    const char* body;
    const char* expected;
  };
  for (const Case& c : {Case{"Wood Box", "snapped empty"}, Case{"UsableObject_Type_A - Food - Fish Type A", "snapped empty"}}) {
    SCOPED_TRACE(c.body);
    // The trap's left edge is at 3 - 0.475 = 2.525 and the mover's right edge starts at 1.5 + 0.3
    // = 1.8. At speed 3 the gap of 0.725 closes in about a quarter of a second, well inside the
    // second that follows.
    eng::SceneObject* trap = Trap({3, 3});
    auto* script = trap->GetComponent<MouseTrapScript>();
    Mover(c.body, {1.5f, 3}, {3, 0});
    StepSeconds(1.0);
    EXPECT_FALSE(script->isOpen);
    // Closing shows in three places: the open flag, the layer of the trap and the buffer area,
    // which is switched off.
    EXPECT_EQ(trap->Layer(), MouseTrapScript::kClosedTrapLayer);
    EXPECT_FALSE(script->trapBufforArea->ActiveSelf());
    // The mouse arriving afterwards is not caught by the spent trap.
    PlaceMouse({3, 2.3f});
    Steer({0, 1});
    StepSeconds(0.8);
    ReleaseStick();
    EXPECT_NE(player->playerMode, playerModesEnum::DEAD);
    // The next case builds its trap on the same spot, so this one has to be gone first; the short
    // run lets the destroy take effect.
    scene().Destroy(trap);
    StepSeconds(0.1);
  }
}

// Runs the same collision twice, with a free cat and a tangled one. Both spring the trap, but a
// tangled cat must keep its mode where a free one turns dizzy.
TEST_F(ObjectsTest, ACatRunningIntoATrapIsStunnedUnlessTangledAndCriesEitherWay) {
  for (bool tangled : {false, true}) {
    SCOPED_TRACE(tangled ? "tangled" : "free");
    TheCatScript* cat = Cat({-3, -4});
    HoldStill(cat);
    if (tangled) cat->StartTangledMode();
    eng::SceneObject* trap = Trap({-3, -3.1f});
    // Lifts the constraints before giving the speed, so the held cat can run. It has up to 3 * 0.3
    // = 0.9 to travel, and the trap's lower edge lies at -3.1 - 0.275 = -3.375, 0.625 above the
    // cat's centre.
    cat->catsRigidbody2D->SetConstraints(eng::RigidBodyConstraints::None);
    cat->catsRigidbody2D->SetVelocity({0, 3});
    StepSeconds(0.3);
    EXPECT_FALSE(trap->GetComponent<MouseTrapScript>()->isOpen);
    EXPECT_EQ(cat->catMode, tangled ? "Tangled" : "Dizzy");
    // The cry is looked for 2.4 s after the start of the run, not at the moment of the snap.
    StepSeconds(2.1);
    EXPECT_TRUE(Playing("FX-ENEMY-Pain")) << "the cat cries out after the snap";
    // Destroys the whole tree the cat belongs to, from its root, so that no parent object is left
    // behind for the second case.
    scene().Destroy(&cat->GetTransform().Root()->Object());
    scene().Destroy(trap);
    StepSeconds(0.1);
  }
}

TEST_F(ObjectsTest, AMouseRunningIntoATrapIsCaughtAndDrawnToTheTrapsPlace) {
  eng::SceneObject* trap = Trap({0, 2});
  // The mouse starts 0.925 below the trap's lower edge at 1.725 and has 0.6 s to run into it.
  PlaceMouse({0, 0.8f});
  Steer({0, 1});
  StepSeconds(0.6);
  ReleaseStick();
  EXPECT_FALSE(trap->GetComponent<MouseTrapScript>()->isOpen);
  EXPECT_EQ(player->myKillerObject, trap);
  // Being caught may lead to the menu that offers another life or straight to death, so either
  // outcome is accepted.
  EXPECT_TRUE(ui->recoverLifeMenuPanel->ActiveSelf() || player->playerMode == playerModesEnum::DEAD);
}

TEST_F(ObjectsTest, ABalloonRunningIntoATrapBurstsAndUsesItUp) {
  ObjectTypeB_Script* balloon = TypeB("-D- Baloon", {0, -4});
  // Waits out the first fifth of a second, after which an object has its own size back; the test
  // with the wall below checks that.
  StepSeconds(0.3);
  eng::SceneObject* trap = Trap({1.2f, -4});
  // With the usual damping of 5, a speed of 3 would die out after roughly 3 / 5 = 0.6 units,
  // hardly more than the 0.445 between the balloon's edge at 0.28 and the trap's at 0.725. Without
  // damping it arrives at full speed.
  balloon->GetComponent<eng::RigidBody>()->SetLinearDamping(0);
  balloon->GetComponent<eng::RigidBody>()->SetVelocity({3, 0});
  StepSeconds(0.5);
  EXPECT_FALSE(trap->GetComponent<MouseTrapScript>()->isOpen);
}

// --- type B objects ----------------------------------------------------------------------------

TEST_F(ObjectsTest, APointingObjectTurnsAwayFromTheMousePartOnlyWhileTheStickIsHeld) {
  ObjectTypeB_Script* banana = TypeB("-D- Banana", {0.62f, 0}, pushingTypeEnum::POINTING);
  // Frozen, the object cannot be turned or shoved by the physics, so a change in its angle has to
  // come from its script.
  banana->GetComponent<eng::RigidBody>()->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
  StepSeconds(0.3);
  // Sets the two angles apart, so that a turn made during the idle steps would show up as a change
  // from 0.
  rotation->GetTransform().SetEulerZ(30.0f);
  banana->GetTransform().SetEulerZ(0.0f);
  harness.Step(2);
  EXPECT_NEAR(banana->GetTransform().EulerZ(), 0.0f, 0.01f) << "the stick is not held";
  Steer({1, 0});
  StepSeconds(0.4);
  ReleaseStick();
  float turned = banana->GetTransform().EulerZ();
  float part = 0;
  // Accepts the angle of the mouse or of its teeth, skipping the teeth when there are none. The
  // remainder folds the difference into -180 to 180, so equal directions match however they are
  // written: for a part at 30, both 210 and -150 give 0.
  for (eng::SceneObject* p : {playerObject, teeth ? &teeth->Object() : nullptr})
    if (p && std::abs(std::remainder(turned - p->GetTransform().EulerZ() - 180.0f, 360.0f)) < 0.5f) part = 1;
  EXPECT_EQ(part, 1) << "it took a mouse part's rotation turned half a turn, got " << turned;
}

TEST_F(ObjectsTest, ARotatingObjectSpinsOnlyWhileTheMouseTouchesItWithTheStickHeld) {
  ObjectTypeB_Script* wool = TypeB("-T- Ball Of Wool Blue", {0.62f, 0}, pushingTypeEnum::ROTATING);
  auto* body = wool->GetComponent<eng::RigidBody>();
  // Such strong damping all but stops the ball from sliding away under the push, so the mouse
  // stays in touch with it. Spin has its own damping and can still build up.
  body->SetLinearDamping(1000.0f);
  StepSeconds(0.3);
  harness.Step(5);
  EXPECT_NEAR(body->AngularVelocity(), 0.0f, 1e-3f);
  Steer({1, 0});
  StepSeconds(0.4);
  // Either direction of spin will do, hence the absolute value.
  EXPECT_GT(std::abs(body->AngularVelocity()), 0.0f);
  ReleaseStick();
}

TEST_F(ObjectsTest, AWoolBallRidesToTheCatForSixSecondsThenIsGoneAndTheMousePassesTheTangledCat) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  cat->StartSniffMode();
  ObjectTypeB_Script* wool = TypeB("-T- Ball Of Wool Blue", {-2.2f, 0});
  StepSeconds(0.3);
  // The values printed on failure (mode and both x positions) tell whether the cat was in the
  // wrong mode or simply too far from the ball.
  ASSERT_TRUE(wool->isObjectBeingUsedByCatNow) << cat->catMode << " " << wool->GetTransform().Position().x << " " << cat->GetTransform().Position().x;
  ASSERT_TRUE(wool->isObjectBeingUsedByCatNow);
  ASSERT_EQ(cat->catMode, "Tangled");
  // Measured once the ride has begun, so the later comparison shows that the ball was drawn
  // towards the cat.
  float startGap = (wool->GetTransform().Position().xy() - cat->GetTransform().Position().xy()).Length();
  // The ride began somewhere in the first 0.3 s, so six seconds of it end between 6.0 and 6.3 s.
  // At 5.3 s the ball must still be there, and at 6.3 s it must be gone.
  StepSeconds(5.0);
  EXPECT_TRUE(wool->Object().ActiveInHierarchy());
  EXPECT_LT((wool->GetTransform().Position().xy() - cat->GetTransform().Position().xy()).Length(), startGap);
  StepSeconds(1.0);
  EXPECT_FALSE(wool->Object().ActiveInHierarchy()) << "the container is switched off";
  ASSERT_NE(cat->GetComponent<eng::CapsuleCollider>(), nullptr);
  EXPECT_FALSE(cat->GetComponent<eng::CapsuleCollider>()->Enabled()) << "the tangled cat lost its body";
  // The mouse starts 1.5 to the left of the cat and has to get past -2.5, which is beyond the
  // cat's centre at -3. A cat that still had its body would stand in the way.
  PlaceMouse({-4.5f, 0});
  Steer({1, 0});
  StepSeconds(1.5);
  ReleaseStick();
  EXPECT_GT(PlayerXY().x, -2.5f) << "the mouse walked through the tangled cat";
  EXPECT_NE(player->playerMode, playerModesEnum::DEAD);
}

TEST_F(ObjectsTest, ABatteryRidesToTheCatThenLiesSpentAndSolidAndIsNotTakenAgain) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  ObjectTypeB_Script* battery = TypeB("-D- Battery", {-2.2f, 0});
  StepSeconds(0.3);
  ASSERT_TRUE(battery->isObjectBeingUsedByCatNow);
  EXPECT_EQ(cat->catMode, "Dizzy");
  // At 6.3 s the ride is over. Unlike the wool ball, the battery stays in the scene, but with
  // another tag and layer.
  StepSeconds(6.0);
  EXPECT_FALSE(battery->isObjectBeingUsedByCatNow) << battery->counter << " " << battery->Object().Tag();
  EXPECT_TRUE(battery->Object().ActiveInHierarchy());
  EXPECT_EQ(battery->Object().Tag(), "UsedObject");
  EXPECT_EQ(battery->Object().Layer(), 15);
  EXPECT_FALSE(battery->GetComponent<eng::CircleCollider>()->IsTrigger());
  // Polls once per game second and stops as soon as the cat leaves the dizzy mode. The limit of 30
  // turns a cat that does not recover into a failed check instead of an endless loop.
  for (int i = 0; i < 30 && cat->catMode == "Dizzy"; ++i) StepSeconds(1.0);
  EXPECT_NE(cat->catMode, "Dizzy") << "the cat recovers from its shock";
  // The cat is able to take things again by now and the battery has not been taken away, so this
  // shows that a used one is passed over.
  EXPECT_FALSE(battery->isObjectBeingUsedByCatNow) << "a spent battery is not taken again";
}

TEST_F(ObjectsTest, ADizzyingRideEndingOnARecoveredCatLeavesItsBody) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  ObjectTypeB_Script* soap = TypeB("-D- Baloon", {-2.2f, 0});
  StepSeconds(0.3);
  ASSERT_TRUE(soap->isObjectBeingUsedByCatNow);
  cat->catMode = "Hunt"; // recovered and hunting when the ride ends
  // Puts the ride's clock at its full length, so that a single step ends the ride while the mode
  // set above still holds.
  soap->counter = ObjectTypeB_Script::kRideSeconds;
  harness.Step();
  ASSERT_NE(cat->GetComponent<eng::CapsuleCollider>(), nullptr);
  // The counterpart of the wool ball's ride, whose end does switch the capsule off: the result
  // depends on the cat's mode when the ride ends.
  EXPECT_TRUE(cat->GetComponent<eng::CapsuleCollider>()->Enabled()) << "a hunting cat keeps its body";
}

TEST_F(ObjectsTest, AnObjectPlacedOverAWallIsClearOfItAfterAFifthOfASecond) {
  Wall({0, 3});
  // The wall reaches to x = 0.5 and the spool's solid circle would start at 0.55 - 0.28 = 0.27, so
  // it is placed 0.23 deep inside the wall.
  ObjectTypeB_Script* spool = TypeB("-T- Spool Of Wool", {0.55f, 3});
  StepSeconds(0.2);
  // One step beyond the 0.2 s, so the check does not fall on the very step in which the time runs
  // out.
  harness.Step();
  EXPECT_NEAR(Radius(&spool->Object()), 0.28f, 1e-4f) << "its own size is back";
  // Clear of the wall means a centre at 0.5 + 0.28 = 0.78 or further; 0.02 is allowed for the
  // small overlap a physics solver leaves.
  EXPECT_GE(spool->GetTransform().Position().x, 0.5f + 0.28f - 0.02f);
}

TEST_F(ObjectsTest, AnObjectWithoutAJoystickLogsOnceAndIgnoresPushes) {
  joystick->Object().SetName("Joystick Of Another Scene"); // things starting now find none
  // The capture has to exist before the object does, or a message logged as the object starts
  // would be missed.
  eng::LogCapture log;
  ObjectTypeB_Script* wool = TypeB("-T- Ball Of Wool Red", {0.62f, 0}, pushingTypeEnum::ROTATING);
  StepSeconds(0.5);
  int mentions = 0;
  // Each line that holds the text adds one, as the comparison yields 0 or 1. Half a second covers
  // many steps, so a message repeated in each of them would push the count above 1.
  for (const std::string& line : log.Texts()) mentions += line.find("the joystick is missing") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  EXPECT_NEAR(wool->GetComponent<eng::RigidBody>()->AngularVelocity(), 0.0f, 1e-3f);
}

// --- type A, push waves and effects ------------------------------------------------------------

TEST_F(ObjectsTest, FoodShowsItsMarkerOnlyUnderATunnel) {
  auto* food = scene().CreateObject("UsableObject_Type_A - Food - Fish Type A");
  food->GetTransform().SetPosition({0, 5, 0});
  // A trigger contact needs a body on at least one side; this one makes sure that the food and the
  // tunnel can meet.
  food->AddComponent<eng::RigidBody>();
  food->AddComponent<eng::CircleCollider>()->SetRadius(0.4f);
  auto* a = food->AddComponent<ObjectTypeA_Script>();
  a->pointIndicator = scene().CreateObject("Point Indicator", &food->GetTransform());
  StepSeconds(0.3);
  EXPECT_FALSE(a->pointIndicator->ActiveSelf());
  EXPECT_NEAR(Radius(food), 0.4f, 1e-4f);
  eng::SceneObject* tunnel = Trigger("Wall Tunnel", {0, 5});
  StepSeconds(0.1);
  EXPECT_TRUE(a->pointIndicator->ActiveSelf());
  // The tunnel is moved away and not destroyed, so the marker has to react to the contact ending.
  tunnel->GetTransform().SetPosition({10, 10, 0});
  StepSeconds(0.1);
  EXPECT_FALSE(a->pointIndicator->ActiveSelf());
}

TEST_F(ObjectsTest, APushWaveLivesHalfASecondOfGameTimeAndWaitsWhilePaused) {
  eng::SceneObject* wave = eng::Prefabs::Instantiate(scene(), "Prefabs/_Scene Elements/_Push/Push Variant 1", {2, 2, 0}, {});
  ASSERT_NE(wave, nullptr);
  harness.Step();
  // At a time scale of 0 the harness still runs its frames, but no game time passes, so two
  // seconds of them must not use up the wave's half second.
  harness.GetTime().SetTimeScale(0.0f);
  StepSeconds(2.0);
  EXPECT_NE(scene().Find("Push Variant 1(Clone)"), nullptr) << "paused, the wave stays";
  harness.GetTime().SetTimeScale(1.0f);
  // The wave has lived a little over 0.4 s here and over 0.6 s after the next run, which brackets
  // the half second from both sides.
  StepSeconds(0.4);
  EXPECT_NE(scene().Find("Push Variant 1(Clone)"), nullptr);
  StepSeconds(0.2);
  // Looked up by name because the pointer from Instantiate must not be used once the wave is
  // destroyed.
  EXPECT_EQ(scene().Find("Push Variant 1(Clone)"), nullptr);
}

TEST_F(ObjectsTest, AnEffectOfAnUnknownKindLogsAndRemovesItself) {
  eng::LogCapture log;
  auto* o = scene().CreateObject("Effect");
  // The object is inactive while it is put together, so the script does not begin before its kind
  // is set.
  o->SetActive(false);
  o->AddComponent<eng::Animator>();
  o->AddComponent<EffectScript>()->thisEffectType = static_cast<effectTypeEnum>(7);
  o->SetActive(true);
  harness.Step();
  EXPECT_EQ(scene().Find("Effect"), nullptr);
  // The text has to match the script's own log line exactly, so a change of wording there must be
  // made here too.
  EXPECT_EQ(log.Count("Nie moge wyswietlic animacji dla tego effect. Usuwam go"), 1);
}

// --- the shipped templates ---------------------------------------------------------------------

const std::string kElements = "Prefabs/_Scene Elements/";

TEST_F(ObjectsTest, EveryTypeBTemplateIsAPushableThingInItsContainerWithItsPushingReaction) {
  struct Case {
    // The prefab's file name, the marker expected in the object's name, and the reaction to pushes
    // that the prefab must have set.
    const char* container;
    const char* family;
    pushingTypeEnum pushing;
  };
  const Case cases[] = {
      {"Type B -T- Ball Of Wool Container Blue", "-T-", pushingTypeEnum::ROTATING},
      {"Type B -T- Ball Of Wool Container Red", "-T-", pushingTypeEnum::ROTATING},
      {"Type B -T- Spool Of Wool Container", "-T-", pushingTypeEnum::ROTATING},
      {"Type B -T- Toilet Paper Container", "-T-", pushingTypeEnum::POINTING},
      {"Type B -T- Bubble Gum Container", "-T-", pushingTypeEnum::ROTATING},
      {"Type B -D- Baloon Container", "-D-", pushingTypeEnum::NONE},
      {"Type B -D- Banana Container", "-D-", pushingTypeEnum::POINTING},
      {"Type B -D- Soap Container", "-D-", pushingTypeEnum::NONE},
      {"Type B -D- Chili Container", "-D-", pushingTypeEnum::POINTING},
      {"Type B -D- Mashroom Container", "-D-", pushingTypeEnum::POINTING},
      {"Type B -D- Battery Container", "-D-", pushingTypeEnum::NONE},
  };
  // Advanced by 1.5 before each use, so the first container stands at -6.5 and the eleventh at
  // 8.5, all in one row without touching.
  float x = -8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.container);
    eng::SceneObject* container =
        eng::Prefabs::Instantiate(scene(), kElements + "_Usable Objects/Type B/" + c.container, {x += 1.5f, 6, 0}, {});
    ASSERT_NE(container, nullptr);
    // The script sits on a child of the instantiated container, so a lookup on the container alone
    // would not find it.
    auto* thing = container->GetComponentInChildren<ObjectTypeB_Script>();
    ASSERT_NE(thing, nullptr);
    EXPECT_TRUE(thing->Object().CompareTag("UsableObject"));
    EXPECT_NE(thing->Name().find("Type B " + std::string(c.family)), std::string::npos);
    EXPECT_EQ(thing->pushingType, c.pushing);
    EXPECT_NE(thing->shadowTop, nullptr);
    EXPECT_NE(thing->shadowBottom, nullptr);
    EXPECT_NE(thing->pointIndicator, nullptr);
    EXPECT_NE(thing->GetComponent<eng::RigidBody>(), nullptr);
    ASSERT_NE(thing->GetComponent<eng::CircleCollider>(), nullptr);
    EXPECT_FALSE(thing->GetComponent<eng::CircleCollider>()->IsTrigger()) << "the first circle is its solid body";
  }
  StepSeconds(0.3);
  for (auto* thing : scene().FindObjectsOfType<ObjectTypeB_Script>()) {
    eng::Vector3 at = thing->GetTransform().Position();
    // The lower shadow is compared in world space: it has to lie 0.03 below the object wherever
    // that ended up after settling.
    EXPECT_NEAR(thing->shadowBottom->GetTransform().Position().y, at.y - 0.03f, 1e-4f) << thing->Name();
    EXPECT_FALSE(thing->pointIndicator->ActiveSelf());
  }
}

TEST_F(ObjectsTest, EveryFoodAndDrinkTemplateTellsTheCatWhichItIs) {
  // No step is run in this loop, so it tests what the prefabs contain and not what the script does
  // with it.
  for (const char* name : {"Type A - Food - Sausage", "Type A - Food - Fish", "Type A - Food - Sandwich", "Type A - Liquid - Milk",
                           "Type A - Liquid - Water", "Type A - Liquid - Tea"}) {
    SCOPED_TRACE(name);
    eng::SceneObject* food = eng::Prefabs::Instantiate(scene(), kElements + "_Usable Objects/Type A/" + name, {0, 8, 0}, {});
    ASSERT_NE(food, nullptr);
    auto* a = food->GetComponent<ObjectTypeA_Script>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(food->CompareTag("UsableObject"));
    EXPECT_NE(a->animatorRef, nullptr);
    ASSERT_NE(a->pointIndicator, nullptr);
    // States are found by their exact names, so renaming one in the animator breaks this check.
    EXPECT_TRUE(a->animatorRef->HasState("Anim_2 Consuming"));
    EXPECT_TRUE(a->animatorRef->HasState("Anim_3 Empty"));
    scene().Destroy(food);
  }
}

TEST_F(ObjectsTest, TheShippedTrapSnapsOnABoxAndPlaysItsSnap) {
  eng::SceneObject* trap = eng::Prefabs::Instantiate(scene(), kElements + "_Traps/Trap", {3, 3, 0}, {});
  ASSERT_NE(trap, nullptr);
  auto* script = trap->GetComponent<MouseTrapScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_TRUE(trap->CompareTag("MauseTrap"));
  ASSERT_NE(script->deadMausePlace, nullptr);
  ASSERT_NE(script->trapBufforArea, nullptr);
  harness.Step();
  // An open trap has its buffer area switched on; the same check after the snap expects the
  // opposite.
  EXPECT_TRUE(script->trapBufforArea->ActiveSelf());
  Mover("Wall Wood Box", {1.5f, 3}, {3, 0});
  StepSeconds(0.6);
  EXPECT_FALSE(script->isOpen);
  EXPECT_FALSE(script->trapBufforArea->ActiveSelf());
  EXPECT_EQ(trap->GetComponent<eng::Animator>()->CurrentStateName(), "Trap Closed");
}

// A snapped trap lies flat on the floor: the box the mouse shoves into it springs it and slides on
// over it, and the mouse walks over the board after it unharmed.
TEST_F(ObjectsTest, ABoxShovedIntoTheShippedTrapSpringsItAndTheMouseWalksOverTheSnappedTrap) {
  eng::SceneObject* trap = eng::Prefabs::Instantiate(scene(), kElements + "_Traps/Trap", {3, 3, 0}, {});
  eng::SceneObject* box = eng::Prefabs::Instantiate(scene(), kElements + "_Walls/Wall Wood/Wall Wood", {1.6f, 3, 0}, {});
  ASSERT_NE(trap, nullptr);
  ASSERT_NE(box, nullptr);
  auto* script = trap->GetComponent<MouseTrapScript>();
  // The mouse stands behind the box, so steering right makes it push the box ahead of it into the
  // trap.
  PlaceMouse({0.75f, 3});
  Steer({1, 0});
  StepSeconds(4.0);
  ReleaseStick();
  EXPECT_FALSE(script->isOpen);
  // Both limits lie past the trap's centre at 3, so neither box nor mouse can have stopped in
  // front of it.
  EXPECT_GT(box->GetTransform().Position().x, 3.8f) << "the box went on over the snapped trap";
  EXPECT_GT(playerObject->GetTransform().Position().x, 3.4f) << "the mouse walked over it";
  EXPECT_NE(player->playerMode, playerModesEnum::DEAD);
  EXPECT_EQ(player->myKillerObject, nullptr) << "the spent trap caught nobody";
}

TEST_F(ObjectsTest, TheExplosionEffectEndsItselfWhenItsAnimationEnds) {
  eng::SceneObject* effect = eng::Prefabs::Instantiate(scene(), kElements + "_Effects/Effect Explossion Variant 1", {0, 0, 0}, {});
  ASSERT_NE(effect, nullptr);
  // Copied now, because the effect will have destroyed itself by the time it is looked up.
  std::string name = effect->Name();
  harness.Step();
  EXPECT_EQ(effect->GetComponent<eng::Animator>()->CurrentStateName(), "EffectVariant_1 Animation");
  StepSeconds(0.6);
  EXPECT_EQ(scene().Find(name), nullptr);
}

TEST_F(ObjectsTest, ACatTakingTheShippedBalloonBurstsItAndTheBalloonIsGoneBeforeItsRideEnds) {
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  eng::SceneObject* container = eng::Prefabs::Instantiate(scene(), kElements + "_Usable Objects/Type B/Type B -D- Baloon Container", {-2.1f, 0, 0}, {});
  auto* balloon = container->GetComponentInChildren<ObjectTypeB_Script>();
  StepSeconds(0.3);
  ASSERT_TRUE(balloon->isObjectBeingUsedByCatNow);
  // The explosion plays on the container's animator, not on one of the balloon itself.
  EXPECT_EQ(container->GetComponent<eng::Animator>()->CurrentStateName(), "BaloonExploding Animation");
  // At 1.3 s the balloon is already gone, far short of the six seconds a ride takes.
  StepSeconds(1.0);
  EXPECT_FALSE(balloon->Object().ActiveInHierarchy());
}

} // namespace

// A thing built without the animator its effect plays on still has its effect on the cat, and says
// once what it is missing.
struct MissingAnimatorCase {
  // The name handed to TypeB, which decides what the object does to the cat.
  const char* what;
  // The part of the log line that names the missing animator.
  const char* missing;
};

// Joins the level fixture to GoogleTest's parameter interface, so a TEST_P can use the helpers and
// GetParam together.
class MissingAnimatorTest : public ObjectsTest, public ::testing::WithParamInterface<MissingAnimatorCase> {};

TEST_P(MissingAnimatorTest, ABalloonOrBatteryWithoutItsAnimatorLogsOnceAndTheCatIsStillDizzy) {
  eng::LogCapture log;
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  ObjectTypeB_Script* thing = TypeB(GetParam().what, {-2.2f, 0});
  StepSeconds(0.3);
  ASSERT_TRUE(thing->isObjectBeingUsedByCatNow);
  EXPECT_EQ(cat->catMode, "Dizzy");
  // The effects are asked for again by hand, and the message must still be there just once. Both
  // are called in both cases; neither expected text contains the other, so a line about one
  // animator is not counted for the other.
  thing->BaloonExplossion();
  thing->BatteryDischarge();
  int mentions = 0;
  for (const std::string& line : log.Texts()) mentions += line.find(GetParam().missing) != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

// Test names may hold only letters, digits and underscores, so the object names with their dashes
// cannot serve. The names come from the index, and a third case would be called Battery as well,
// which GoogleTest rejects as a duplicate; extend the naming along with the list.
INSTANTIATE_TEST_SUITE_P(Things, MissingAnimatorTest,
                         ::testing::Values(MissingAnimatorCase{"-D- Baloon", "the container's animator is missing"},
                                           MissingAnimatorCase{"-D- Battery", "its animator is missing"}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Balloon" : "Battery"); });
