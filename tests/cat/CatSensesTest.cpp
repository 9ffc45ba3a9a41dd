/*
 * Checks how cats notice things and react to them: sight, bumps, squeaks, sound waves, sticky
 * stains, spiders and walls. A test arranges the scene, creates a cat and steps the harness until
 * the cat's mode or fields show the reaction. Some tests let the scene cause it, while others call
 * the cat's methods directly to control the timing or the choice of target. Where the mouse is
 * sent far away, this happens before the cat is made, because a settling cat already lives through
 * 1.6 seconds.
 */
#include "CatFixture.h"

#include "PlayerScripts/PlayerVoiceScript.h"
#include "engine/core/Time.h"

namespace {

using cattest::CatFixture;

class CatSensesTest : public CatFixture {
protected:
  void SetUp() override {
    CatFixture::SetUp();
    BuildLevel();
    ReleaseStick();
  }
  // Tests the condition before each frame and once more after the last, so a condition that
  // already holds costs no frame and one met on the final frame still counts.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      harness.Step();
    }
    return done();
  }
  eng::Collider& MouseCollider() { return *playerObject->GetComponent<eng::CircleCollider>(); }
  // Comes without a collider; a test that needs one adds it and keeps the pointer.
  eng::SceneObject* Usable(eng::Vector2 at) {
    auto* o = scene().CreateObject("UsableObject_Type_B -T- Ball Of Wool Blue Type B");
    o->SetTag("UsableObject");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    return o;
  }
};

TEST_F(CatSensesTest, TheCatSeesTheMouseAcrossOpenFloorButNotThroughAWall) {
  PlaceMouse({1.0f, 0});
  for (bool walled : {true, false}) {
    SCOPED_TRACE(walled ? "a wall between" : "open floor");
    std::vector<eng::SceneObject*> walls;
    // Seven tiles at x -0.5 stand between the cat at -2.5 and the mouse at 1.0. They are built
    // before the cat, which could otherwise see the mouse while it settles.
    if (walled)
      for (int y = -3; y <= 3; ++y) walls.push_back(Wall({-0.5f, static_cast<float>(y)}));
    TheCatScript* cat = Cat({-2.5f, 0});
    HoldStill(cat);
    bool hunted = StepUntil([&] { return cat->catMode == "Hunt"; }, 3.0);
    EXPECT_EQ(hunted, !walled);
    if (hunted) {
      EXPECT_EQ(cat->huntedObjName, "Player");
    }
    // Switches off the whole container, so that this round's cat plays no part in the next round.
    cat->Object().GetTransform().Parent()->Object().SetActive(false);
    for (auto* w : walls) scene().Destroy(w);
    harness.Step();
  }
}

TEST_F(CatSensesTest, AHuntGoesOnWhileTheTargetIsSeenAndEndsFiveSecondsAfterTheLastSighting) {
  PlaceMouse({30, 30});
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  cat->catRunSpeed = 0.0f; // it stays where it is while the test times it
  cat->SetHuntParametersIfHuntingingPossible(MouseCollider());
  ASSERT_EQ(cat->catMode, "Hunt");
  StepSeconds(4.0);
  cat->SetHuntParametersIfHuntingingPossible(MouseCollider());
  // Eight seconds after the first sighting but four after the second, so the hunt lasts only if
  // the second restarted the five seconds. The 1.1 seconds that follow bring it to 5.1 and end it.
  StepSeconds(4.0);
  EXPECT_EQ(cat->catMode, "Hunt") << "the fresh sighting restarted the give-up timer";
  StepSeconds(1.1);
  EXPECT_EQ(cat->catMode, "Idle");
  EXPECT_EQ(cat->catAnimator ? cat->catAnimator->CurrentStateName() : "Idle_Animation_1", "Idle_Animation_1");
}

TEST_F(CatSensesTest, AHuntingCatPrefersAnyOtherThingToTheMouseButNotTheOtherWayRound) {
  PlaceMouse({30, 30});
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  cat->catRunSpeed = 0.0f;
  cat->SetHuntParametersIfHuntingingPossible(MouseCollider());
  ASSERT_EQ(cat->huntedObjName, "Player");
  eng::SceneObject* wool = Usable({-5, 2});
  auto* woolCollider = wool->AddComponent<eng::CircleCollider>();
  woolCollider->SetTrigger(true);
  // Both the name and the marker must change; a new name with the old marker would send the cat to
  // the wrong place.
  cat->SetHuntParametersIfHuntingingPossible(*woolCollider);
  EXPECT_EQ(cat->huntedObjName, wool->Name());
  EXPECT_EQ(cat->huntDestination->GetTransform().Position().xy(), (eng::Vector2{-5, 2}));
  // The same call started the hunt when the cat was idle, so what it does depends on the target
  // already held.
  cat->SetHuntParametersIfHuntingingPossible(MouseCollider());
  EXPECT_EQ(cat->huntedObjName, wool->Name()) << "the mouse does not win the cat back";
}

TEST_F(CatSensesTest, ACatThatReachesTheMouseOpensTheRecoverLifePanelAndFreezesTheLevel) {
  TheCatScript* cat = Cat({1.2f, 0}, "Cat A", false);
  HoldStill(cat);
  // Cat leaves it facing right, so it is turned to face left. As it was not settled, the three
  // seconds below also cover its harmless start.
  cat->GetTransform().SetEulerZ(180.0f);
  ASSERT_TRUE(StepUntil([&] { return ui->recoverLifeMenuPanel->ActiveSelf(); }, 3.0));
  EXPECT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_EQ(player->myKillerObject, &cat->Object());
  EXPECT_EQ(player->timesCaught, 1);
}

TEST_F(CatSensesTest, ARaySentAfterAVanishedTargetGoesOutAndThePoolStaysFull) {
  PlaceMouse({30, 30});
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  auto* target = scene().CreateObject("Somewhere");
  target->GetTransform().SetPosition({-3, 6});
  // Asks for two rays more than the pool holds.
  for (size_t i = 0; i < cat->raysArray.size() + 2; ++i) cat->SpawnRayToTargetInRange(target);
  EXPECT_EQ(cat->RaysInFlight(), static_cast<int>(cat->raysArray.size())) << "a request beyond the pool is ignored";
  // The target still exists and is merely inactive, which is enough to end its rays on the next
  // frame.
  target->SetActive(false);
  harness.Step();
  EXPECT_EQ(cat->RaysInFlight(), 0);
  // A target out of a ray's reach: the ray gives up after its longest flight.
  target->SetActive(true);
  target->GetTransform().SetPosition({-3, 13});
  cat->SpawnRayToTargetInRange(target);
  // The two waits end 0.1 seconds before and 0.1 seconds after the longest flight, so a limit that
  // is too short or too long fails.
  StepSeconds(TheCatRaycastScript::kMaxLifeSeconds - 0.1);
  EXPECT_EQ(cat->RaysInFlight(), 1);
  StepSeconds(0.2);
  EXPECT_EQ(cat->RaysInFlight(), 0);
}

TEST_F(CatSensesTest, TheMouseRightBehindTheCatIsNotSeen) {
  PlaceMouse({-4.2f, 0});
  TheCatScript* cat = Cat({-2, 0});
  HoldStill(cat);
  EXPECT_FALSE(StepUntil([&] { return cat->catMode == "Hunt"; }, 2.0));
  // Also 2.2 away, as before, so only the direction differs between the two halves of the test.
  PlaceMouse({-2, 2.2f});
  EXPECT_TRUE(StepUntil([&] { return cat->catMode == "Hunt"; }, 2.0)) << "beside it, it is";
}

struct EscapeCase {
  bool l, fl, fr, r;
  int side;
};

TEST(CatWallEscape, ACatStuckOnAWallPushesAwayFromItsMoreBlockedSide) {
  using C = TheCatScript;
  // The rows fit one rule: the two middle flags decide if they differ, otherwise the outer two do.
  // In true, false, true, false the middle pair gives RIGHT although the first flag is set. Rows
  // that read the same from both ends favour no side and expect -1.
  const EscapeCase cases[] = {
      {false, true, false, false, C::LEFT},  {true, true, false, true, C::LEFT},   {false, false, true, false, C::RIGHT},
      {true, false, true, false, C::RIGHT},  {true, false, false, false, C::LEFT}, {true, true, true, false, C::LEFT},
      {false, false, false, true, C::RIGHT}, {false, true, true, true, C::RIGHT},  {false, false, false, false, -1},
      {true, true, true, true, -1},          {true, false, false, true, -1},
  };
  for (const EscapeCase& c : cases)
    EXPECT_EQ(TheCatScript::EscapeSide(c.l, c.fl, c.fr, c.r), c.side) << c.l << c.fl << c.fr << c.r;
}

TEST_F(CatSensesTest, ASniffingWalkWithAReturnTripEndsWhereItBegan) {
  PlaceMouse({30, 30});
  // A closed room of 9 by 9 tiles around the cat.
  for (int i = -5; i <= 5; ++i) {
    Wall({static_cast<float>(i) - 3, -5});
    Wall({static_cast<float>(i) - 3, 5});
    Wall({-8, static_cast<float>(i)});
    Wall({2, static_cast<float>(i)});
  }
  TheCatScript* cat = Cat({-3, 0});
  // Set after the cat is made, because its level skills write these same two fields.
  cat->isReconnesansSniffing = true;
  cat->howOftenStartSniffing = 0.1f;
  ASSERT_TRUE(StepUntil([&] { return cat->catMode == "Sniff"; }, 1.0));
  // Taken when the sniffing begins, since that is the place the cat must come back to.
  eng::Vector2 start = cat->GetTransform().Position().xy();
  int mostSteps = 0;
  float farthest = 0.0f;
  // The condition also records the highest step and the greatest distance on each poll, because a
  // cat back at its start no longer shows that it ever left.
  bool returned = StepUntil([&] {
    mostSteps = std::max(mostSteps, cat->currentStep);
    farthest = std::max(farthest, eng::Vector2::Distance(cat->GetTransform().Position().xy(), start));
    return cat->catMode == "Idle";
  }, 30.0);
  ASSERT_TRUE(returned);
  EXPECT_EQ(mostSteps, 4);
  EXPECT_GT(farthest, 1.0f) << "it went somewhere";
  EXPECT_LT(eng::Vector2::Distance(cat->GetTransform().Position().xy(), start), 0.6f);
}

} // namespace

namespace {

TEST_F(CatSensesTest, ACatThatBumpsIntoTheMouseWhileSniffingHuntsTowardsIt) {
  PlaceMouse({30, 30});
  TheCatScript* cat = Cat({-3, 0});
  cat->Object().FindChild("Cat Sight")->SetActive(false); // only the bump can tell it
  cat->StartSniffMode();
  ASSERT_EQ(cat->catMode, "Sniff");
  PlaceMouse({-3.0f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return cat->catMode == "Hunt"; }, 0.5));
  EXPECT_EQ(cat->huntedObjName, "NA") << "a bump names no target";
  // The marker shows where the bump was, which is all the cat has to go on without a target name.
  EXPECT_LT(eng::Vector2::Distance(cat->huntDestination->GetTransform().Position().xy(), {-3.0f, 0.6f}), 0.5f);
}

TEST_F(CatSensesTest, TheSqueakReachesACatOffScreenAndArmsItForTheHunt) {
  // With a 540 by 960 view and an orthographic size of 14, the screen reaches about 7.9 units to
  // each side (14 * 540 / 960), so the cat at 12 and the mouse at 9.8 are both outside it.
  TheCatScript* cat = Cat({12, 0});
  HoldStill(cat);
  ASSERT_FALSE(cat->isCatVisible);
  cat->SetCatToBeDangerous(false); // as a cat that has left the screen is
  PlaceMouse({9.8f, 0});
  rotation->GetTransform().SetEulerZ(0.0f);
  player->playerEnergy = 50.0f;
  auto* voice = scene().FindObjectOfType<PlayerVoiceScript>(true);
  ASSERT_NE(voice, nullptr);
  voice->ActivatePlayerVoice();
  ASSERT_TRUE(StepUntil([&] { return cat->catMode == "Hunt"; }, 0.5));
  EXPECT_TRUE(cat->isCatActive);
  EXPECT_LT(eng::Vector2::Distance(cat->huntDestination->GetTransform().Position().xy(), {9.8f, 0}), 0.3f);
}

TEST_F(CatSensesTest, AStickyStainSlowsAHuntingCatToAThirdUntilItLeaves) {
  PlaceMouse({30, 30});
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  // Read from this cat, because the first levels allow a run speed anywhere from 1.5 to 1.9.
  float normal = cat->catRunSpeedNormal;
  auto* stain = Trigger("StickyStain Variant 1", {-3, 0}, {2, 2});
  harness.Step(2);
  EXPECT_FLOAT_EQ(cat->catRunSpeed, normal / 3.0f);
  // Switching the stain off must count as leaving it, or the cat would stay slow.
  stain->SetActive(false);
  harness.Step(2);
  EXPECT_FLOAT_EQ(cat->catRunSpeed, normal);
}

TEST_F(CatSensesTest, AnUnreadableLevelNameOrASpiderWithoutItsAreaIsOneLineAndTheCatGoesOn) {
  PlaceMouse({30, 30});
  // Changed before the cat is made, since it reads the level while being set up. The log is then
  // cleared so that the count covers this cat alone.
  manager->currentLevelName = "the attic";
  harness.Logs().Clear();
  TheCatScript* cat = Cat({-3, 0});
  EXPECT_EQ(harness.Logs().Count("The cat cannot read a level number from \"the attic\"; it plays with the first level's skills"), 1);
  EXPECT_FLOAT_EQ(cat->catWalkSpeed, 0.8f) << "the first level's skills";
  auto* spider = scene().CreateObject("Stopper");
  auto* body = Trigger("Stopper Body", {-3, 0});
  body->GetTransform().SetParent(&spider->GetTransform());
  // The missing area must not stop the bite itself: the cat still turns dizzy.
  harness.Step(2);
  EXPECT_EQ(cat->catMode, "Dizzy");
  cat->StartIdleMode();
  body->SetActive(false);
  harness.Step();
  // Off and on again makes a second contact, after which the log must still hold a single line.
  body->SetActive(true);
  harness.Step(2);
  EXPECT_EQ(harness.Logs().Count("A spider bit a cat but has no \"Stopper Buffor Area\" to switch off"), 1);
}

} // namespace

namespace {

TEST_F(CatSensesTest, ASoundWaveDazesTheCatItReachesAndThenGoes) {
  PlaceMouse({30, 30});
  TheCatScript* cat = Cat({-3, 0});
  HoldStill(cat);
  auto* wave = eng::Prefabs::Instantiate(scene(), "Prefabs/_Scene Elements/_Waves/Sound Wave", {-3, 0.5f, 0}, {});
  harness.Step(2);
  EXPECT_EQ(cat->catMode, "Dizzy");
  // Exactly one increase of 0.2. A dizzy cat accepts another dizzy start, so a wave that struck
  // twice would give 30.4.
  EXPECT_FLOAT_EQ(cat->_dizzyDelay, 30.2f);
  StepSeconds(1.1);
  EXPECT_EQ(scene().Find("Sound Wave"), nullptr) << "the wave is gone";
  (void)wave;
}

} // namespace

namespace {

TEST_F(CatSensesTest, AHuntingCatPressedAgainstAWallShovesItselfSideways) {
  PlaceMouse({30, 30});
  // The wall at x -1 runs between the cat at -2.6 and the hunt marker at 2, so running straight at
  // the marker presses the cat against it.
  for (int y = -4; y <= 4; ++y) Wall({-1.0f, static_cast<float>(y)});
  TheCatScript* cat = Cat({-2.6f, 0});
  HoldStill(cat);
  cat->huntDestination->GetTransform().SetPosition({2, 0});
  // Thirty seconds outlast the two waits below, so the hunt does not run out while the cat is
  // stuck.
  cat->StartHuntMode(30.0f);
  ASSERT_TRUE(StepUntil([&] { return cat->catTeethRef->isStucked; }, 2.0)) << "pushing on the wall makes it stuck";
  EXPECT_TRUE(cat->detectorsArray[0]->ActiveSelf()) << "the escape looks around";
  // Measured along y, the direction in which the wall leaves the cat free to move.
  float startY = cat->GetTransform().Position().y;
  EXPECT_TRUE(StepUntil([&] { return std::fabs(cat->GetTransform().Position().y - startY) > 0.3f; }, 3.0))
      << "a shove once a second moves it along the wall";
}

} // namespace
