/*
 * Checks how the stick, energy and trigger zones move the mouse, and what its voice and touch
 * effects do along the way. Most tests build a level, put a trigger on the x axis ahead of the
 * mouse, steer into it and step for a time worked out from the walking speed of 2.0 units a
 * second. Changing that speed or a trigger's position therefore means working the step times out
 * again. Teleports lock movement for a while, and several tests depend on when that lock ends.
 */
#include <cmath>

#include "PlayerFixture.h"

#include "PlayerScripts/PlayerTouchEffectsScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/core/Log.h"

namespace {

using playertest::PlayerFixture;

class PlayerMovementTest : public PlayerFixture {};

struct SpeedRow {
  bool inStickyStain;
  bool runningRequested;
  float energy;
  float speed;
  float energyAfter;
  bool consumedByRunning;
  const char* animation;
};

TEST_F(PlayerMovementTest, TheSpeedFollowsTheStainTheRunningRequestAndTheEnergy) {
  // Running and the stain both cost 0.9 a second, so 50 becomes 49.1. The stain wins over a
  // running request and keeps its 0.7 even with no energy left. A run started with 0.5 lasts about
  // 0.56 seconds, so by the end of the second the mouse is walking at 2.0 and no longer paying.
  const SpeedRow rows[] = {
      {true, true, 50, 0.7f, 50 - 0.9f, true, "Animation_Player_Walk"},
      {true, false, 50, 0.7f, 50 - 0.9f, true, "Animation_Player_Walk"},
      {true, false, 0.5f, 0.7f, 0, true, "Animation_Player_Walk"},
      {false, true, 50, 2.9f, 50 - 0.9f, true, "Animation_Player_Run"},
      {false, true, 0.5f, 2.0f, 0, false, "Animation_Player_Walk"},
      {false, true, 0, 2.0f, 0, false, "Animation_Player_Walk"},
      {false, false, 50, 2.0f, 50, false, "Animation_Player_Walk"},
  };
  BuildLevel();
  for (const SpeedRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "stain " << row.inStickyStain << " run " << row.runningRequested << " energy " << row.energy);
    player->playerEnergy = row.energy;
    // Set by hand with no stain in the level, so no trigger changes the flag during the second
    // that follows.
    player->_isStuckedInStickyStain = row.inStickyStain;
    // playerSpeedLinearNow does not scale with the tilt: a stick at 0.1 still reads 2.9 when
    // running, though the mouse covers only a tenth of that distance.
    Steer({0.1f, 0}, row.runningRequested);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(player->playerSpeedLinearNow, row.speed);
    EXPECT_NEAR(player->playerEnergy, row.energyAfter, 1e-3);
    EXPECT_EQ(player->isPlayerEnergyConsumedByRunning, row.consumedByRunning);
    EXPECT_EQ(Animation(), row.animation);
  }
}

TEST_F(PlayerMovementTest, TheMouseMovesByTheStickTimesItsSpeedAndTurnsItsPictureThatWay) {
  BuildLevel();
  Steer({0, 1.5f});
  StepSeconds(1.0);
  // The tilt is not cut to length 1: 1.5 at speed 2.0 carries the mouse 3 units in the second.
  EXPECT_NEAR(PlayerXY().y, 1.5f * 2.0f, 0.05);
  EXPECT_NEAR(PlayerXY().x, 0.0f, 1e-3);
  // Angles count from the positive x axis, so 90 is up. Only the rotation object turns.
  EXPECT_NEAR(rotation->GetTransform().EulerZ(), 90.0f, 1.0);
  EXPECT_EQ(playerObject->GetTransform().EulerZ(), 0.0f) << "the body itself never turns";
}

TEST_F(PlayerMovementTest, MovementLoopsStopWhenTheMouseStopsOrLeavesActive) {
  BuildLevel();
  Steer({1, 0});
  StepSeconds(0.5);
  EXPECT_TRUE(Playing("FX-GAME-Walking"));
  ReleaseStick();
  // A released stick is noticed on the next frame, so the step is needed before the sound is
  // checked.
  harness.Step();
  EXPECT_FALSE(Playing("FX-GAME-Walking"));

  Steer({1, 0}, true);
  StepSeconds(0.5);
  EXPECT_TRUE(Playing("FX-PLAYER-Running"));
  EXPECT_TRUE(player->isPlayerMoving);
  // Leaving ACTIVE must silence the loop and clear the flags inside the call; no frame is stepped
  // before the checks.
  player->StartDizzyMode("Sound Wave");
  EXPECT_FALSE(Playing("FX-PLAYER-Running"));
  EXPECT_FALSE(player->isPlayerMoving);
  EXPECT_FALSE(player->isPlayerEnergyConsumedByRunning);
}

TEST_F(PlayerMovementTest, RunningOnEmptyWalksAndTheVoiceButtonHides) {
  BuildLevel();
  player->playerEnergy = 0.3f;
  Steer({1, 0}, true);
  // 0.3 of energy at 0.9 a second pays for a third of a second of running; the rest of the second
  // is walked.
  StepSeconds(1.0);
  EXPECT_EQ(player->playerEnergy, 0.0f);
  EXPECT_FLOAT_EQ(player->playerSpeedLinearNow, 2.0f);
  EXPECT_FALSE(ui->buttonAction_1->ActiveSelf());
  player->playerEnergy = 10.0f;
  // The stick still asks for running, but one frame takes far less than the 10 just given, so the
  // button has energy to show for.
  harness.Step();
  EXPECT_TRUE(ui->buttonAction_1->ActiveSelf());
}

TEST_F(PlayerMovementTest, AStickyStainSlowsTheMouseWhileItIsInside) {
  BuildLevel();
  Trigger("StickyStain Variant 1", {1.5f, 0}, {1, 1});
  Steer({1, 0});
  // 0.6 seconds at 2.0 is at most 1.2 units, short of the stain's centre at 1.5, so the contact
  // comes from the extent of the colliders.
  StepSeconds(0.6);
  EXPECT_TRUE(player->_isStuckedInStickyStain);
  EXPECT_FLOAT_EQ(player->playerSpeedLinearNow, 0.7f);
  // Even at the slowed 0.7 this adds at least 2.1 units, enough to leave the stain on the far
  // side.
  StepSeconds(3.0);
  EXPECT_FALSE(player->_isStuckedInStickyStain);
  EXPECT_FLOAT_EQ(player->playerSpeedLinearNow, 2.0f);
}

TEST_F(PlayerMovementTest, TheTunnelShowsWhereTheMouseIs) {
  BuildLevel();
  StepSeconds(5.5); // the start-up showing has ended
  EXPECT_FALSE(player->playerPointIndicator->ActiveSelf());
  // Placed only after the start-up showing is over, so the indicator coming on can be put down to
  // the tunnel.
  Trigger("Wall Tunnel", {1.5f, 0});
  Steer({1, 0});
  StepSeconds(0.6);
  EXPECT_TRUE(player->playerPointIndicator->ActiveSelf());
  StepSeconds(1.5);
  EXPECT_FALSE(player->playerPointIndicator->ActiveSelf());
}

// ---------------------------------------------------------------- teleport

TEST_F(PlayerMovementTest, APipeSendsTheMouseToAnotherPipesExitFacingItsPointer) {
  BuildLevel();
  auto* entrance = Trigger("Teleport Entrance", {1.2f, 0}, {0.5f, 0.5f});
  // This exit carries the tag too but hangs under the entrance, so it must be passed over. That
  // leaves one candidate, which makes the destination certain.
  auto* ownExit = scene().CreateObject("Exit", &entrance->GetTransform());
  ownExit->SetTag("TeleportExit");
  auto* farExit = scene().CreateObject("Exit");
  farExit->SetTag("TeleportExit");
  farExit->GetTransform().SetPosition({10, 5, 0});
  // The pointer sits one unit above the exit, so the heading from exit to pointer is 90 degrees.
  scene().CreateObject("Rotation Pointer", &farExit->GetTransform())->GetTransform().SetPosition({10, 6, 0});
  Steer({1, 0});
  StepSeconds(0.5);
  // The stick is still held to the right; staying within a thousandth of the exit shows that the
  // mouse is locked on arrival.
  EXPECT_NEAR(PlayerXY().x, 10.0f, 1e-3);
  EXPECT_NEAR(PlayerXY().y, 5.0f, 1e-3);
  EXPECT_NEAR(rotation->GetTransform().EulerZ(), 90.0f, 0.5);
  EXPECT_FALSE(player->canPlayerMove);
  StepSeconds(2.1);
  EXPECT_TRUE(player->canPlayerMove);
}

TEST_F(PlayerMovementTest, ALevelsPipeNeverSendsTheMouseBackOutOfItself) {
  BuildLevel();
  const char* pipe = "Prefabs/_Scene Elements/_Walls/Wall Pipe/Up/Wall Pipe Up Variant 1";
  eng::Prefabs::Instantiate(scene(), pipe, {1.5f, 0, 0}, {});
  eng::Prefabs::Instantiate(scene(), pipe, {20, 0, 0}, {});
  eng::Prefabs::Instantiate(scene(), pipe, {-20, 0, 0}, {});
  // Either far pipe may be picked, so the trips accept 20 or -20. A return through the entered
  // pipe would leave x near 1.5 and fail.
  for (int trip = 0; trip < 6; ++trip) {
    SCOPED_TRACE(trip);
    playerObject->GetTransform().SetPosition({0, 0, 0});
    // The last trip's teleport leaves movement locked for longer than this loop waits, so it is
    // unlocked by hand; otherwise the mouse would not walk into the pipe again.
    player->PlayerMovementAllowed(true);
    harness.Step();
    Steer({1, 0});
    StepSeconds(0.5);
    ReleaseStick();
    EXPECT_NEAR(std::abs(PlayerXY().x), 20.0f, 1e-3);
    // These pipes let the mouse out 1.1 units below their own position, and 270 degrees is
    // straight down.
    EXPECT_NEAR(PlayerXY().y, -1.1f, 1e-3);
    EXPECT_NEAR(rotation->GetTransform().EulerZ(), 270.0f, 0.5) << "facing out of the exit";
  }
}

TEST_F(PlayerMovementTest, APipeWithNoExitAndAnExitWithNoPointerAreLoggedAndIgnored) {
  BuildLevel();
  Trigger("Teleport Entrance", {1.2f, 0}, {0.5f, 0.5f});
  Steer({1, 0});
  StepSeconds(0.6);
  EXPECT_TRUE(harness.Logs().Contains("Teleport Entrance \"Teleport Entrance\" has no exit tagged TeleportExit; the mouse stays"));
  EXPECT_TRUE(player->canPlayerMove);

  // Created only now, because the entrance above would have taken it as a destination.
  auto* exit = scene().CreateObject("Lonely Exit");
  exit->SetTag("TeleportExit");
  exit->GetTransform().SetPosition({-8, 0, 0});
  player->TeleportPlayerPositionXY(exit);
  EXPECT_TRUE(harness.Logs().Contains("Teleport exit \"Lonely Exit\" has no Rotation Pointer; the mouse keeps its heading"));
  EXPECT_NEAR(PlayerXY().x, -8.0f, 1e-3);
}

TEST_F(PlayerMovementTest, MovementComesBackAfterATeleportOnlyForAnActiveMouse) {
  BuildLevel();
  auto* exit = scene().CreateObject("Exit");
  exit->SetTag("TeleportExit");
  player->TeleportPlayerPositionXY(exit);
  player->StartConsumeMode();
  // The teleport lock is over after 2.1 seconds but the three-second meal is not, so what still
  // holds the mouse is its mode.
  StepSeconds(2.1);
  EXPECT_EQ(player->playerMode, playerModesEnum::CONSUME);
  EXPECT_FALSE(player->canPlayerMove);
}

// ---------------------------------------------------------------- voice

class PlayerVoiceTest : public PlayerFixture {
protected:
  // The voice object is inactive until a squeak, so the search has to include inactive objects.
  PlayerVoiceScript* Voice() { return scene().FindObjectOfType<PlayerVoiceScript>(true); }
};

TEST_F(PlayerVoiceTest, ASqueakCostsFiveEnergyAtMostAndOpensTheZoneForOneSecond) {
  BuildLevel();
  PlayerVoiceScript* voice = Voice();
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->Object().ActiveSelf());
  EXPECT_FALSE(voice->isVoiceEnabled);
  player->playerEnergy = 3.0f;
  // The price is 5, but with only 3 in stock the squeak still goes out and takes what there is.
  voice->ActivatePlayerVoice();
  EXPECT_TRUE(voice->Object().ActiveSelf());
  EXPECT_TRUE(voice->isVoiceEnabled);
  EXPECT_EQ(player->playerEnergy, 0.0f);
  // With 20 in stock an accepted squeak would leave 15, so an unchanged 20 proves the refusal.
  player->playerEnergy = 20.0f;
  voice->ActivatePlayerVoice(); // refused while open
  EXPECT_EQ(player->playerEnergy, 20.0f);
  StepSeconds(1.1);
  EXPECT_FALSE(voice->Object().ActiveSelf());
  player->playerEnergy = 0.0f;
  voice->ActivatePlayerVoice();
  EXPECT_FALSE(voice->Object().ActiveSelf());
}

TEST_F(PlayerVoiceTest, TheZoneFacesTheMousesFrontAtOnceWhateverTheFrameLength) {
  // At a millisecond a frame, a zone that eased towards the mouse's heading over time would hardly
  // have turned by the check. The check follows the call without a step, so the facing must be set
  // at once.
  harness.SetFrameSeconds(0.001f);
  BuildLevel();
  rotation->GetTransform().SetEulerZ(135.0f);
  harness.Step();
  Voice()->ActivatePlayerVoice();
  EXPECT_NEAR(Voice()->GetTransform().EulerZ(), 135.0f, 0.5);
  EXPECT_NEAR(Voice()->GetTransform().Position().x, PlayerXY().x, 1e-4);
}

} // namespace

namespace {

// Small touches around the mouse: a puff where it slips into a pipe or a wall hole, a twinkle where
// the pipe lets it out.
class PlayerTouchEffectsTest : public playertest::PlayerFixture {};

TEST_F(PlayerTouchEffectsTest, APipePuffsWhereTheMouseGoesInAndTwinklesWhereItComesOut) {
  BuildLevel();
  auto* effects = playerObject->GetComponent<PlayerTouchEffectsScript>();
  // The emitters are dereferenced below, so a null one has to stop the test here.
  ASSERT_TRUE(effects && effects->puffs && effects->twinkles);
  auto* entrance = Trigger("Teleport Entrance", {1.2f, 0}, {0.5f, 0.5f});
  scene().CreateObject("Exit", &entrance->GetTransform())->SetTag("TeleportExit");
  auto* farExit = scene().CreateObject("Exit");
  farExit->SetTag("TeleportExit");
  farExit->GetTransform().SetPosition({10, 5, 0});
  Steer({1, 0});
  // Steps frame by frame and stops on the arrival, with 60 frames as a limit so that a failed
  // teleport cannot hang the test. Stepping on would let sparks die, and the count below must
  // still equal the full burst.
  for (int i = 0; i < 60 && effects->arrivalsSeen == 0; ++i) harness.Step();
  EXPECT_EQ(effects->entrancesSeen, 1);
  EXPECT_EQ(effects->arrivalsSeen, 1);
  EXPECT_GT(effects->puffs->AliveCount(), 0) << "dust where it went in";
  EXPECT_EQ(effects->twinkles->AliveCount(), effects->twinkles->burstCount) << "a twinkle where it came out";
  for (const auto& spark : effects->twinkles->Particles()) EXPECT_NEAR(spark.position.x, 10.0f, 0.5f);
}

TEST_F(PlayerTouchEffectsTest, AWallHolePuffsAndNeverTwinkles) {
  BuildLevel();
  auto* effects = playerObject->GetComponent<PlayerTouchEffectsScript>();
  ASSERT_NE(effects, nullptr);
  Trigger("Wall Whole Entrance", {1.0f, 0}, {0.5f, 0.5f});
  Steer({1, 0});
  StepSeconds(0.3);
  EXPECT_EQ(effects->entrancesSeen, 1);
  EXPECT_GT(effects->puffs->AliveCount(), 0);
  // Time enough for a late arrival to show itself, had the hole been treated as a pipe.
  StepSeconds(1.5);
  EXPECT_EQ(effects->arrivalsSeen, 0);
}

} // namespace
