/*
 * Checks eating a cheese from first touch to payment, the effects shown on the way, and how the
 * finish ends a level. The eating tests steer the real mouse into a cheese until its mode changes,
 * then step frame by frame and compare pictures, sounds and counters with the expected times.
 * Being caught freezes the eating; being saved lets it go on, and dying breaks it off. The finish
 * depends on the manager's count of collected cheeses, which those tests set directly, and the
 * celebration is set off by the manager's game status.
 */
#include "PlayerFixture.h"

#include "CheeseBiteEffectsScript.h"
#include "FinishCelebrationScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace {

using playertest::PlayerFixture;
using playertest::SoundStarts;

class EatingTest : public PlayerFixture {
protected:
  // The mouse walks right into a cheese just ahead of its mouth.
  CheaseScript* WalkIntoCheese() {
    eng::SceneObject* cheese = Cheese({1.2f, 0});
    harness.Step();
    Steer({1, 0});
    // Waits at most 100 frames, which is 2 seconds, for the mouse to leave ACTIVE. Running out of
    // frames is not reported here, so a caller that depends on the contact has to check the mode
    // itself.
    for (int i = 0; i < 100 && player->playerMode == playerModesEnum::ACTIVE; ++i) harness.Step();
    return cheese->GetComponent<CheaseScript>();
  }
  std::string CheesePicture(CheaseScript* c) { return c->cheeseSpriteRendererRef->Sprite().path; }
};

TEST_F(EatingTest, TheMouseEatsACheeseInSixBitesWhileItShrinksInFiveStepsThenIsPaid) {
  BuildLevel("3");
  player->playerEnergy = 30.0f;
  CheaseScript* cheese = WalkIntoCheese();
  ASSERT_EQ(player->playerMode, playerModesEnum::CONSUME);
  EXPECT_TRUE(cheese->isCheaseBeingEatedByPlayer);
  EXPECT_EQ(Animation(), "Animation_Player_Eat");
  EXPECT_FALSE(Playing("FX-GAME-Walking"));

  SoundStarts bites(*audio, {"FX-PLAYER-Bite 1", "FX-PLAYER-Bite 2", "FX-PLAYER-Bite 3", "FX-PLAYER-Bite 4"});
  std::vector<std::pair<double, std::string>> pictures;
  std::string last = CheesePicture(cheese);
  double t = 0.0;
  for (; t < 3.2; t += kFrame) {
    harness.Step();
    // Sampled after every single frame, since a start that falls between two samples would be
    // missed.
    bites.Sample();
    // Notes the time and the new picture, and the assignment inside the call updates last, so each
    // change is recorded once.
    if (CheesePicture(cheese) != last) pictures.emplace_back(t, last = CheesePicture(cheese));
  }
  EXPECT_EQ(bites.Total(), 6);
  // Four changes of picture, though the cheese shrinks in five steps: the fifth shows no new
  // picture but makes the sprite fully transparent, which the colour check below covers.
  ASSERT_EQ(pictures.size(), 4u);
  EXPECT_EQ(pictures[0].second, "Sprites/Cheese/Cheese Top 75");
  EXPECT_EQ(pictures[3].second, "Sprites/Cheese/Cheese Top 10");
  EXPECT_NEAR(pictures[0].first, 0.5, 0.06);
  // The pauses between the pictures get shorter, so the fourth change comes at 0.5 + 0.5 + 0.4 +
  // 0.3 = 1.7 seconds.
  EXPECT_NEAR(pictures[3].first, 0.5 + 0.5 + 0.4 + 0.3, 0.1);
  EXPECT_EQ(cheese->cheeseSpriteRendererRef->GetColor().a, 0.0f);
  EXPECT_FALSE(cheese->cheeseGlow->ActiveSelf());
  EXPECT_EQ(manager->collectedCheases, 1);
  EXPECT_FALSE(cheese->isCheaseBeingEatedByPlayer);
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE);

  // Collected near 2.05 s; paid 2 s later, gone 3.1 s later.
  EXPECT_FLOAT_EQ(player->playerEnergy, 30.0f);
  // The loop above ended at 3.2 s, before the payment at about 4.05 s. This second leads to 4.2 s,
  // when the energy is paid but the cheese is still there, and the next 1.1 s lead to 5.3 s, past
  // its end at about 5.15 s.
  StepSeconds(1.0);
  // Level 3 pays 40, so 30 becomes 70.
  EXPECT_FLOAT_EQ(player->playerEnergy, 70.0f);
  EXPECT_TRUE(cheese->Object().ActiveSelf());
  StepSeconds(1.1);
  EXPECT_FALSE(cheese->Object().ActiveSelf());
}

TEST_F(EatingTest, ASecondCheeseTouchedWhileEatingIsLeftAlone) {
  BuildLevel();
  Cheese({1.1f, 0.15f});
  CheaseScript* first = WalkIntoCheese();
  // The order in which the scene lists the two cheeses is not relied on: whichever entry is not
  // the first cheese is the second.
  CheaseScript* second = scene().FindObjectsOfType<CheaseScript>()[0] == first ? scene().FindObjectsOfType<CheaseScript>()[1]
                                                                              : scene().FindObjectsOfType<CheaseScript>()[0];
  StepSeconds(0.5);
  // Either cheese may be touched first, so the test only asks that exactly one of the two is being
  // eaten.
  EXPECT_NE(first->isCheaseBeingEatedByPlayer, second->isCheaseBeingEatedByPlayer);
  EXPECT_EQ(player->playerMode, playerModesEnum::CONSUME);
}

TEST_F(EatingTest, ACheesePaysMoreEnergyOnLaterLevels) {
  // The rows sit on both sides of the limits: every 25 levels the pay rises by 10, so level 25
  // still gives 40 and level 26 gives 50. From level 151 it stays at 100.
  const std::pair<int, float> rows[] = {{1, 40}, {25, 40}, {26, 50}, {50, 50}, {51, 60}, {100, 70},
                                        {101, 80}, {125, 80}, {126, 90}, {150, 90}, {151, 100}, {1000, 100}};
  for (auto [level, energy] : rows) EXPECT_FLOAT_EQ(CheaseScript::EnergyForLevel(level), energy) << "level " << level;
}

TEST_F(EatingTest, AMouseCaughtWhileEatingAndSavedFinishesItsCheese) {
  BuildLevel();
  CheaseScript* cheese = WalkIntoCheese();
  StepSeconds(1.0);
  player->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
  StepSeconds(2.0); // frozen: nothing advances
  // One second of eating plus two frozen ones would be past the 2.05 s a cheese takes, so a count
  // of zero proves that the eating stood still.
  EXPECT_EQ(manager->collectedCheases, 0);
  ui->RecoverLife(false);
  // Shorter than a whole meal of about 2.05 s, so the cheese is finished only if eating goes on
  // from the first second instead of starting over.
  StepSeconds(1.5);
  EXPECT_EQ(manager->collectedCheases, 1);
  (void)cheese;
}

TEST_F(EatingTest, AMouseThatDiesWhileEatingLeavesTheCheeseHalfEatenAndUncounted) {
  BuildLevel();
  CheaseScript* cheese = WalkIntoCheese();
  // Falls between the first picture change at 0.5 s and the second at 1.0 s, so the cheese has
  // lost just one part when the mouse dies.
  StepSeconds(0.8);
  player->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
  player->CancelRecoveryLifeProcess();
  StepSeconds(3.0);
  EXPECT_EQ(manager->collectedCheases, 0);
  EXPECT_FALSE(cheese->isCheaseBeingEatedByPlayer);
  EXPECT_EQ(cheese->_cheaseMode, CheaseScript::ModesEnum::PART_EATING_2);
}

// ---------------------------------------------------------------- finish

class FinishTest : public PlayerFixture, public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(FinishTest, TheMouthAtTheFinishEndsTheLevelByTheCheeseEaten) {
  auto [cheese, status] = GetParam();
  BuildLevel("3");
  Trigger("Finish Position", {1.5f, 0});
  // Set by hand, so the outcome depends on the count alone and no cheese has to be eaten first.
  manager->collectedCheases = cheese;
  Steer({1, 0});
  StepSeconds(1.0);
  EXPECT_EQ(manager->gameStatus, status);
  EXPECT_EQ(player->playerMode, playerModesEnum::INACTIVE);
  EXPECT_FALSE(playerObject->ActiveSelf());
  EXPECT_FALSE(teeth->Object().ActiveSelf());
  EXPECT_FALSE(Playing("FX-GAME-Walking"));
  // A cat reaching the mouse after the end changes nothing.
  player->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
  EXPECT_FALSE(ui->recoverLifeMenuPanel->ActiveSelf());
  EXPECT_EQ(player->myKillerObject, nullptr);
}

// No cheese fails the level, one is enough, and more than one changes nothing.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutCheese, FinishTest,
                         testing::Values(std::pair<int, const char*>{0, "NotSucceded"}, std::pair<int, const char*>{1, "Succeded"},
                                         std::pair<int, const char*>{3, "Succeded"}));

} // namespace

namespace {

// What a player sees of the eating: crumbs at every bite, a burst at the last, then the cheese flies.
class CheeseBiteEffectsTest : public playertest::PlayerFixture {};

TEST_F(CheeseBiteEffectsTest, EveryBiteThrowsCrumbsAndTheLastABurst) {
  BuildLevel("3");
  eng::SceneObject* cheese = Cheese({1.2f, 0});
  harness.Step();
  Steer({1, 0});
  for (int i = 0; i < 100 && player->playerMode == playerModesEnum::ACTIVE; ++i) harness.Step();
  auto* effects = cheese->GetComponent<CheeseBiteEffectsScript>();
  ASSERT_NE(effects, nullptr);
  ASSERT_TRUE(effects->crumbs && effects->sparks);
  int mostCrumbs = 0;
  bool sparked = false;
  for (double t = 0.0; t < 2.6; t += kFrame) {
    harness.Step();
    // Keeps the highest count of any frame, because crumbs vanish again and the count at the end
    // of the loop would miss the burst.
    mostCrumbs = std::max(mostCrumbs, effects->crumbs->AliveCount());
    sparked = sparked || effects->sparks->AliveCount() > 0;
  }
  // The script counts the four changes of the cheese's picture, not the six bite sounds that are
  // heard while eating.
  EXPECT_EQ(effects->bitesSeen, 4) << "one handful of crumbs for each bite taken off the cheese";
  EXPECT_GE(mostCrumbs, effects->crumbsInLastBurst) << "the last bite throws a burst";
  EXPECT_TRUE(sparked);
  harness.Step(60);
  EXPECT_EQ(effects->crumbs->AliveCount(), 0) << "the crumbs are gone again";
}

} // namespace

namespace {

// Reaching the finish with cheese gives a visible moment: the finish light flashes and sparks fly,
// in the two seconds before the level end panel.
class FinishMomentTest : public playertest::PlayerFixture {};

TEST_F(FinishMomentTest, TheFinishFlashesAndThrowsSparksWhenTheLevelIsWon) {
  BuildLevel("3");
  // Placed at (4, 4), away from the mouse that stands at the origin, so the mouse does not end the
  // level by touching it.
  eng::SceneObject* finish =
      eng::Prefabs::Instantiate(scene(), "Prefabs/_Scene Elements/_Finish/Finish Position Theme0", {4, 4, 0}, {});
  auto* moment = finish->GetComponent<FinishCelebrationScript>();
  ASSERT_TRUE(moment && moment->sparks && moment->flash);
  harness.Step(3);
  EXPECT_FALSE(moment->HasCelebrated());
  EXPECT_FALSE(moment->flash->Object().ActiveSelf());
  EXPECT_EQ(moment->sparks->AliveCount(), 0);

  manager->gameStatus = "Succeded";
  harness.Step(2);
  EXPECT_TRUE(moment->HasCelebrated());
  EXPECT_TRUE(moment->flash->Object().ActiveSelf()) << "the finish light flashes";
  // Exactly one burst is alive two frames after the win, so the sparks are not thrown again on
  // every frame that the status holds.
  EXPECT_EQ(moment->sparks->AliveCount(), moment->sparks->burstCount);
  // With the two frames before it this makes 1.64 s, still short of the panel at 2 s.
  harness.StepSeconds(1.6);
  EXPECT_FALSE(moment->flash->Object().ActiveSelf()) << "and is over before the panel comes at 2 s";
  EXPECT_EQ(moment->sparks->AliveCount(), 0);
}

} // namespace
