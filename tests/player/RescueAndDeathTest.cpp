/*
 * Follows a caught mouse from the recovery panel to either a rescue or its death.
 * PromptRecoveryLifeIfExists records the killer, opens the panel and stops game time; after that
 * RecoverLife brings the mouse back, or CancelRecoveryLifeProcess kills it and leads to the game
 * over. Collider changes are checked after a step, since they are not expected within the call.
 * The killer is a plain object made by the fixture, with or without a rigid body, because the
 * death treats the two differently.
 */
#include "PlayerFixture.h"

#include "engine/core/Log.h"

namespace {

using playertest::PlayerFixture;

class RescueTest : public PlayerFixture {
protected:
  // The killer stands 3 units to the right of the mouse, so being drawn towards it shows as a
  // growing x. Only one with a body can be frozen at the end.
  eng::SceneObject* Killer(const std::string& name, bool withBody) {
    auto* killer = scene().CreateObject(name);
    killer->GetTransform().SetPosition({3, 0, 0});
    if (withBody) killer->AddComponent<eng::RigidBody>()->SetBodyType(eng::RigidBodyType::Kinematic);
    return killer;
  }
};

struct PanelRow {
  int lives;
  bool rewardedVideos; // adverts and rewarded videos switched on in the build
  bool lifeButton;
  bool videoButton;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PanelRow's namespace;
// otherwise failing rows are printed as raw bytes. A row with 2 lives and no videos reads "2
// lives, videos off".
void PrintTo(const PanelRow& row, std::ostream* os) {
  *os << row.lives << " lives, videos " << (row.rewardedVideos ? "on" : "off");
}

class RescuePanelTest : public RescueTest, public testing::WithParamInterface<PanelRow> {};

TEST_P(RescuePanelTest, ACaughtMouseFreezesTheGameAndIsOfferedAStoredLifeOrAVideo) {
  const PanelRow& row = GetParam();
  BuildLevel();
  auto* build = scene().FindObjectOfType<ApplicationBuildSettingsScript>();
  // The flags and the lives are set after the build and before the prompt, because the prompt
  // decides which buttons to show.
  build->isAdEnabled = build->isRewardedAdsInUse = row.rewardedVideos;
  manager->playerLivesCounter = row.lives;
  player->PromptRecoveryLifeIfExists(Killer("Cat Body", true));
  EXPECT_TRUE(ui->recoverLifeMenuPanel->ActiveSelf());
  EXPECT_EQ(ui->buttonUseCollectedLife->ActiveSelf(), row.lifeButton);
  EXPECT_EQ(ui->buttonVideoBonusFRecoverLife->ActiveSelf(), row.videoButton);
  EXPECT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_TRUE(ui->isGamePaused);
  harness.Step();
  EXPECT_FALSE(CollidersOn());
  EXPECT_FALSE(player->canPlayerMove);
  // Being caught is not yet a mode change: the mouse stays ACTIVE until the panel is answered.
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE);
}

// No video is offered while adverts are off, nor while watching one cannot yet save the mouse.
INSTANTIATE_TEST_SUITE_P(ByLivesInStock, RescuePanelTest,
                         testing::Values(PanelRow{0, false, false, false}, PanelRow{0, true, false, false},
                                         PanelRow{2, false, true, false}));

TEST_F(RescueTest, AStoredLifeSavesTheMouseWhichIsSolidAgainBeforeItWalks) {
  BuildLevel();
  manager->playerLivesCounter = 2;
  eng::SceneObject* cat = Killer("Cat Body", true);
  player->PromptRecoveryLifeIfExists(cat);
  harness.Step();
  player->PromptRecoveryLifeIfExists(Killer("Mouse Trap", false)); // a second catch is ignored
  EXPECT_EQ(player->myKillerObject, cat);

  ui->RecoverLife(true);
  EXPECT_EQ(manager->playerLivesCounter, 1);
  EXPECT_FALSE(ui->recoverLifeMenuPanel->ActiveSelf());
  EXPECT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(ui->isGamePaused);
  // The colliders return between 0.1 and 0.3 seconds after the rescue, and movement with them.
  // Walking any earlier would let the mouse pass through things.
  StepSeconds(0.1);
  EXPECT_FALSE(CollidersOn());
  EXPECT_FALSE(player->canPlayerMove);
  StepSeconds(0.2);
  EXPECT_TRUE(CollidersOn());
  EXPECT_TRUE(player->canPlayerMove);
  EXPECT_TRUE(rotation->canPlayerRotate);

  // The life taken is on disk: a new manager reads one.
  auto* reread = scene().CreateObject("Reader")->AddComponent<GameManagerScript>();
  EXPECT_EQ(reread->playerLivesCounter, 1);
}

TEST_F(RescueTest, ADizzyMouseSavedIsActiveAtOnceButWalksOnlyWithItsCollidersBack) {
  BuildLevel();
  player->StartDizzyMode("Sound Wave");
  player->PromptRecoveryLifeIfExists(Killer("Cat Body", true));
  harness.Step();
  ui->RecoverLife(false);
  // The mode changes within the call, but movement waits for the colliders.
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE);
  EXPECT_FALSE(player->canPlayerMove);
  EXPECT_FALSE(player->playerDizzyStars->ActiveSelf());
  StepSeconds(0.3);
  EXPECT_TRUE(player->canPlayerMove);
  // 1.1 seconds after the rescue one of the two happy sounds should be playing; either will do.
  StepSeconds(0.8);
  EXPECT_TRUE(Playing("FX-PLAYER-Happy 1") || Playing("FX-PLAYER-Happy 2"));
}

TEST_F(RescueTest, AMouseSavedWhileEatingStandsUntilItsMealEnds) {
  BuildLevel();
  player->StartConsumeMode();
  player->PromptRecoveryLifeIfExists(Killer("Cat Body", true));
  harness.Step();
  ui->RecoverLife(false);
  // The colliders are back by now, so only the meal still holds the mouse. The frame stepped under
  // the panel did not count towards the meal, as game time stood still.
  StepSeconds(0.5);
  EXPECT_TRUE(CollidersOn());
  EXPECT_EQ(player->playerMode, playerModesEnum::CONSUME);
  EXPECT_FALSE(player->canPlayerMove);
  // 0.5 + 2.7 = 3.2 seconds of game time, past the three-second meal.
  StepSeconds(2.7);
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE);
  EXPECT_TRUE(player->canPlayerMove);
}

TEST_F(RescueTest, ClosingThePanelKillsTheMouseAndTheGameIsOverAboutFourSecondsLater) {
  BuildLevel();
  eng::SceneObject* cat = Killer("Cat Body", true);
  player->PromptRecoveryLifeIfExists(cat);
  harness.Step();
  player->CancelRecoveryLifeProcess();
  EXPECT_FALSE(ui->recoverLifeMenuPanel->ActiveSelf());
  EXPECT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(player->playerMode, playerModesEnum::DEAD);
  EXPECT_EQ(player->_deadStatus, "MovePlayer");
  EXPECT_TRUE(Playing("FX-PLAYER-Sad"));
  StepSeconds(1.0);
  EXPECT_NEAR(PlayerXY().x, 0.2f, 0.01) << "drawn towards the cat at 0.2 a second";
  EXPECT_FALSE(teeth->Object().ActiveSelf());
  // 1.0 + 2.8 = 3.8 seconds: still playing. The next 0.4 brings it to 4.2 and past the game over.
  StepSeconds(2.8);
  EXPECT_EQ(manager->gameStatus, "Play");
  StepSeconds(0.4);
  EXPECT_EQ(manager->gameStatus, "GameOver");
  // Both bodies are frozen once the game is over, so neither can be pushed about afterwards.
  EXPECT_EQ(cat->GetComponent<eng::RigidBody>()->Constraints(), eng::RigidBodyConstraints::FreezeAll);
  EXPECT_EQ(playerObject->GetComponent<eng::RigidBody>()->Constraints(), eng::RigidBodyConstraints::FreezeAll);
  EXPECT_EQ(player->_deadStatus, "Done");
}

TEST_F(RescueTest, AKillerWithoutABodyIsNotFrozenAndTheDeathGoesOn) {
  BuildLevel();
  player->PromptRecoveryLifeIfExists(Killer("Mouse Trap", false));
  harness.Step();
  player->CancelRecoveryLifeProcess();
  EXPECT_TRUE(player->playerDizzyStars->ActiveSelf());
  // Longer than the 4.2 seconds used for a killer with a body, so a death that stalled on the
  // absent body would show as a status other than GameOver.
  StepSeconds(4.5);
  EXPECT_EQ(manager->gameStatus, "GameOver");
  EXPECT_NEAR(PlayerXY().x, 0.0f, 1e-4) << "a trap without a place to draw the mouse to leaves it";
}

} // namespace
