// A mouse that is not walking on its own (dizzy, eating, caught, dead) never starts a movement sound
// or the walking picture from what its body touches, and a dead mouse makes no movement noise.
#include "PlayerFixture.h"

namespace {

using playertest::PlayerFixture;

const char* const kMovementSounds[] = {"FX-GAME-Walking", "FX-PLAYER-Running", "FX-GAME-Object Moving", "FX-PLAYER-Pushing"};

class MovementSoundsTest : public PlayerFixture {
protected:
  bool AnyMovementSound() {
    for (const char* name : kMovementSounds)
      if (Playing(name)) return true;
    return false;
  }
};

struct StillMouse {
  const char* name;
  void (*stop)(PlayerControllerScript&);
};

void PrintTo(const StillMouse& mouse, std::ostream* os) { *os << mouse.name; }

class ContactsOfAStillMouse : public MovementSoundsTest, public testing::WithParamInterface<StillMouse> {};

TEST_P(ContactsOfAStillMouse, LeavingAStainOrEnteringAWallHoleStartsNoWalking) {
  BuildLevel();
  eng::SceneObject* stain = Trigger("StickyStain Variant 1", {0.5f, 0}, {1, 1});
  Steer({1, 0});
  StepSeconds(0.3);
  ASSERT_TRUE(player->_isStuckedInStickyStain);
  GetParam().stop(*player);
  ReleaseStick();
  harness.Step();
  ASSERT_FALSE(AnyMovementSound());

  stain->GetTransform().SetPosition({20, 0, 0}); // the stain is gone from under the mouse
  StepSeconds(0.1);
  EXPECT_FALSE(player->_isStuckedInStickyStain);
  Trigger("Wall Whole Entrance", PlayerXY(), {1, 1});
  StepSeconds(0.1);
  EXPECT_FALSE(AnyMovementSound());
  EXPECT_NE(Animation(), "Animation_Player_Walk");
  EXPECT_NE(Animation(), "Animation_Player_Run");
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, ContactsOfAStillMouse,
    testing::Values(StillMouse{"Dizzy", [](PlayerControllerScript& p) { p.StartDizzyMode("Sound Wave"); }},
                    StillMouse{"Eating", [](PlayerControllerScript& p) { p.StartConsumeMode(); }}),
    [](const testing::TestParamInfo<StillMouse>& info) { return std::string(info.param.name); });

TEST_F(MovementSoundsTest, ACaughtMouseThatDiesFallsSilent) {
  BuildLevel();
  player->StartDizzyMode("Sound Wave");
  // However a movement sound was left on, the death switches it off.
  player->SetPlayerSpeedDynamicaly();
  ASSERT_TRUE(Playing("FX-GAME-Walking"));
  auto* cat = scene().CreateObject("Cat Body");
  cat->GetTransform().SetPosition({3, 0, 0});
  player->PromptRecoveryLifeIfExists(cat);
  harness.Step();
  player->CancelRecoveryLifeProcess();
  EXPECT_EQ(player->playerMode, playerModesEnum::DEAD);
  EXPECT_FALSE(AnyMovementSound());
  StepSeconds(5.0);
  EXPECT_EQ(manager->gameStatus, "GameOver");
  EXPECT_FALSE(AnyMovementSound());
}

} // namespace
