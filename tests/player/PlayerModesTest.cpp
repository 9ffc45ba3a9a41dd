/*
 * Drives the mouse's mode machine and checks the mode, energy, animation and sound that result.
 * The tests build a level, enter a mode through the player's own methods or by writing its field,
 * step the harness for a span of simulated time, then read the public state. Spans are chosen to
 * land just before and just after a deadline, so a changed duration shows up on one side or the
 * other. The parameterised suite at the end covers the energy a level starts with, which depends
 * on the results stored for the levels before it.
 */
#include "PlayerFixture.h"

#include "engine/core/Log.h"

namespace {

using playertest::PlayerFixture;
using Mode = playerModesEnum;

enum class Event { Eat, Obstacle, PanelClosed, Rescued };

struct ModeRow {
  Mode from;
  Event event;
  Mode to;
};

class PlayerModesTest : public PlayerFixture {
protected:
  void Apply(Event event) {
    switch (event) {
    case Event::Eat: player->StartConsumeMode(); break;
    case Event::Obstacle: player->StartDizzyMode("Obstacle"); break;
    case Event::PanelClosed: player->CancelRecoveryLifeProcess(); break;
    // A rescue takes two calls in this order: the prompt opens the recovery panel and stops game
    // time, then RecoverLife closes it and starts time again.
    case Event::Rescued:
      player->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
      ui->RecoverLife(false);
      break;
    }
  }
};

TEST_F(PlayerModesTest, EachModeTakesOnlyTheEventsItAllows) {
  // Rescued is listed for DIZZY, CONSUME and ACTIVE only. Of these, only a dizzy mouse changes
  // mode; an eating one goes on with its meal.
  const ModeRow rows[] = {
      {Mode::ACTIVE, Event::Eat, Mode::CONSUME},         {Mode::CONSUME, Event::Eat, Mode::CONSUME},
      {Mode::DIZZY, Event::Eat, Mode::DIZZY},            {Mode::DEAD, Event::Eat, Mode::DEAD},
      {Mode::INACTIVE, Event::Eat, Mode::INACTIVE},      {Mode::ACTIVE, Event::Obstacle, Mode::DIZZY},
      {Mode::DIZZY, Event::Obstacle, Mode::DIZZY},       {Mode::CONSUME, Event::Obstacle, Mode::CONSUME},
      {Mode::DEAD, Event::Obstacle, Mode::DEAD},         {Mode::INACTIVE, Event::Obstacle, Mode::INACTIVE},
      {Mode::ACTIVE, Event::PanelClosed, Mode::DEAD},    {Mode::CONSUME, Event::PanelClosed, Mode::DEAD},
      {Mode::DIZZY, Event::PanelClosed, Mode::DEAD},     {Mode::INACTIVE, Event::PanelClosed, Mode::INACTIVE},
      {Mode::DEAD, Event::PanelClosed, Mode::DEAD},      {Mode::DIZZY, Event::Rescued, Mode::ACTIVE},
      {Mode::CONSUME, Event::Rescued, Mode::CONSUME},    {Mode::ACTIVE, Event::Rescued, Mode::ACTIVE},
  };
  BuildLevel();
  for (const ModeRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(row.from) << " event " << static_cast<int>(row.event));
    // Writing the field skips whatever a Start method does on entry, so a row tests only how the
    // event treats that mode. The level is shared by the rows, and the mode is all that is reset
    // between them. No frame is stepped, so the change must happen inside the call itself.
    player->playerMode = row.from;
    Apply(row.event);
    EXPECT_EQ(player->playerMode, row.to);
  }
}

TEST_F(PlayerModesTest, EatingLastsThreeSecondsWithoutMovingThenTheMouseWalksAgain) {
  BuildLevel();
  player->StartConsumeMode();
  // The stick is held through the whole meal, so a mouse that stands still does so because of its
  // mode and not for want of input.
  Steer({1, 0});
  eng::Vector2 start = PlayerXY();
  StepSeconds(2.9);
  EXPECT_EQ(player->playerMode, Mode::CONSUME);
  EXPECT_FALSE(player->canPlayerMove);
  EXPECT_FALSE(rotation->canPlayerRotate);
  EXPECT_NEAR(PlayerXY().x, start.x, 1e-4);
  // 2.9 + 0.2 = 3.1 seconds, just past the end of the three-second meal.
  StepSeconds(0.2);
  EXPECT_EQ(player->playerMode, Mode::ACTIVE);
  EXPECT_TRUE(player->canPlayerMove);
  StepSeconds(0.5);
  EXPECT_GT(PlayerXY().x, start.x + 0.5f);
}

TEST_F(PlayerModesTest, CheeseCrumbsFlyOnlyWhileTheMouseEats) {
  BuildLevel();
  eng::SceneObject* crumbs = player->particleSystemCheeseBites;
  ASSERT_NE(crumbs, nullptr);
  EXPECT_FALSE(crumbs->ActiveInHierarchy());
  player->StartConsumeMode();
  StepSeconds(0.5);
  EXPECT_TRUE(crumbs->ActiveInHierarchy());
  StepSeconds(3.0);
  // Without this stop, a meal that never ended would make the crumb checks below fail for a
  // misleading reason.
  ASSERT_EQ(player->playerMode, Mode::ACTIVE);
  EXPECT_FALSE(crumbs->ActiveInHierarchy()) << "no crumbs once the cheese is gone";
  Steer({1, 0});
  StepSeconds(1.0);
  EXPECT_FALSE(crumbs->ActiveInHierarchy()) << "nor while walking on";
}

struct DizzyRow {
  const char* reason;
  float seconds;
  float drainPerSecond;
  const char* animation;
};

TEST_F(PlayerModesTest, DizzinessLastsAndDrainsByItsReason) {
  const DizzyRow rows[] = {
      {"ElectrickDischarge", 15, 3, "Animation_Player_ElectricShock"},
      {"Sound Wave", 10, 2, "Animation_Player_KineticShock"},
      {"Obstacle", 10, 1.5f, "Animation_Player_KineticShock"},
      {"Stopper", 20, 1.2f, "Animation_Player_KineticShock"},
      {"Mystery", 10, 2, "Animation_Player_Dizzy"},
  };
  BuildLevel();
  for (const DizzyRow& row : rows) {
    SCOPED_TRACE(row.reason);
    // Contains searches the log kept so far, so entries from the level build or an earlier row
    // must go before this row is judged.
    harness.Logs().Clear();
    // Refilled for each row so that the drain starts from a known value. The largest total, 15
    // seconds at 3 a second, takes 45, so no row reaches the floor at zero.
    player->playerEnergy = 100.0f;
    player->StartDizzyMode(row.reason);
    harness.Step();
    EXPECT_EQ(Animation(), row.animation);
    StepSeconds(row.seconds - 0.2);
    EXPECT_EQ(player->playerMode, Mode::DIZZY);
    // kFrame stands for the single step taken above. For the first row the sum is 100 - 3 * 14.8 =
    // 55.6, less one frame's drain.
    EXPECT_NEAR(player->playerEnergy, 100.0f - row.drainPerSecond * (row.seconds - 0.2f + kFrame), 0.05);
    StepSeconds(0.3);
    EXPECT_EQ(player->playerMode, Mode::ACTIVE);
    EXPECT_TRUE(player->canPlayerMove);
    // Checks both ways: the message must appear for the unknown reason and stay away for the known
    // ones. The std::string makes this compare text rather than pointers.
    EXPECT_EQ(harness.Logs().Contains("Player dizzy mode spowodowany nieznaną przyczyną"), std::string(row.reason) == "Mystery");
  }
}

TEST_F(PlayerModesTest, ADizzyMouseHitAgainStartsAFreshDizzinessOfTheNewReason) {
  BuildLevel();
  player->StartDizzyMode("Obstacle");
  StepSeconds(8);
  player->StartDizzyMode("Stopper");
  // 23 seconds after the first hit, both the first dizziness (10) and one of 20 seconds counted
  // from the first hit would be over. Counted from the second hit, 15 of 20 have passed.
  StepSeconds(15);
  EXPECT_EQ(player->playerMode, Mode::DIZZY);
  EXPECT_FLOAT_EQ(player->dizzyTime, 20.0f);
}

TEST_F(PlayerModesTest, NoDrainTakesTheEnergyBelowZeroSoAPaymentGivesExactlyItsAmount) {
  BuildLevel();
  player->playerEnergy = 1.0f;
  player->StartDizzyMode("ElectrickDischarge");
  // At 3 a second an unchecked drain would leave 1 - 3 = -2, and the payment of 40 below would
  // then give 38.
  StepSeconds(1);
  EXPECT_EQ(player->playerEnergy, 0.0f);
  // The dizziness has to end before the payments, or its drain would eat into them and the exact
  // comparisons would fail.
  player->StopDizzyMode(true);
  player->StartActiveMode();
  player->StartRoutine(player->AddPlayerEnergy(40.0f, 0.0f));
  harness.Step(2);
  EXPECT_EQ(player->playerEnergy, 40.0f);
  // 40 + 100 would be 140; the expected 100 shows the cap at the top of the range.
  player->StartRoutine(player->AddPlayerEnergy(100.0f, 0.0f));
  harness.Step(2);
  EXPECT_EQ(player->playerEnergy, 100.0f);
}

TEST_F(PlayerModesTest, AnEnergyPaymentComesAfterItsDelayInGameTime) {
  BuildLevel();
  player->playerEnergy = 10.0f;
  player->StartRoutine(player->AddPlayerEnergy(40.0f, 2.0f));
  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(player->playerEnergy, 10.0f);
  harness.GetTime().SetTimeScale(0.0f);
  // StepSeconds still runs frames at time scale zero. By now 2.9 seconds have been stepped but
  // only 1.9 of game time, so the payment is still due; the 0.2 below brings game time to 2.1.
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(player->playerEnergy, 10.0f);
  harness.GetTime().SetTimeScale(1.0f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(player->playerEnergy, 50.0f);
  EXPECT_TRUE(Playing("FX-GAME-Energy Bar Filling"));
}

struct EnergyRow {
  const char* level;
  std::vector<int> statuses;
  float energy;
  bool error;
};

class InitialEnergyTest : public PlayerFixture, public testing::WithParamInterface<EnergyRow> {};

TEST_P(InitialEnergyTest, ALevelStartsWithTheEnergyTheLevelBeforeEarned) {
  const EnergyRow& row = GetParam();
  // The statuses go in with the build because the starting energy is read straight after it,
  // without a step.
  BuildLevel(row.level, row.statuses);
  EXPECT_FLOAT_EQ(player->playerEnergy, row.energy);
  EXPECT_EQ(harness.Logs().Contains("Cannot find previous level in SetInitialPlayerEnergy()"), row.error);
}

// Status i belongs to level i + 1, and a level looks at the one before it. Level "3" with {3, 2,
// 4, 0, 0} reads the 2 and starts with 50; with {3, 3, 4, 0, 0} it reads a 3 and starts with 70.
// Level "1" has nothing before it and gets 50. Level "9" would need an eighth status out of five,
// so it logs the error and falls back to 50.
INSTANTIATE_TEST_SUITE_P(ByPreviousResult, InitialEnergyTest,
                         testing::Values(EnergyRow{"1", {1, 1, 1, 1, 1}, 50, false},
                                         EnergyRow{"2", {1, 4, 0, 0, 0}, 30, false},
                                         EnergyRow{"3", {3, 2, 4, 0, 0}, 50, false},
                                         EnergyRow{"3", {3, 3, 4, 0, 0}, 70, false},
                                         EnergyRow{"2", {4, 4, 0, 0, 0}, 70, false},
                                         EnergyRow{"2", {0, 4, 0, 0, 0}, 50, false},
                                         EnergyRow{"9", {3, 3, 3, 3, 3}, 50, true}));

} // namespace
