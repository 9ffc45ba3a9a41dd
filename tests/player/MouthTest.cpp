/*
 * Checks what the mouse's mouth does to boxes in front of it: when a touch becomes a push, what
 * the push costs and when the box moves. The tests steer the mouse right into a box and read the
 * mouth's flags, the mouse's energy and the box's position. The box's name decides the cost: wood
 * is free, while iron drains energy only as long as the mouse really pushes.
 */
#include "PlayerFixture.h"

namespace {

using playertest::PlayerFixture;

class MouthTest : public PlayerFixture {
protected:
  // A box the mouse can push, just ahead of its mouth.
  eng::SceneObject* Box(const std::string& name, eng::Vector2 at = {1.0f, 0}) {
    auto* box = scene().CreateObject(name);
    box->GetTransform().SetPosition({at.x, at.y, 0});
    auto* body = box->AddComponent<eng::RigidBody>();
    body->SetMass(5.0f);
    body->SetLinearDamping(10.0f);
    // The box starts fully frozen, so it can move only after something loosens its constraints.
    // The strong damping above stops it soon after the pushing ends.
    body->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
    box->AddComponent<eng::BoxCollider>()->SetSize({0.9f, 0.9f});
    return box;
  }
};

TEST_F(MouthTest, AShortBrushAgainstABoxNeitherPushesNorDrains) {
  BuildLevel();
  Box("Wall Iron");
  player->playerEnergy = 50.0f;
  Steer({1, 0});
  // Waits for the mouth's counter to start, so that the 0.3 s below are measured from the contact
  // and not from the beginning of the walk.
  for (int i = 0; i < 60 && teeth->_boxPushingCounter == 0.0f; ++i) harness.Step();
  StepSeconds(0.3);
  EXPECT_FALSE(teeth->isTeethPushingBox);
  EXPECT_FLOAT_EQ(player->playerEnergy, 50.0f);
}

TEST_F(MouthTest, PushingAWoodenBoxMovesItForFree) {
  BuildLevel();
  eng::SceneObject* box = Box("Wall Wood");
  // Free to slide from the start but not to turn, so a straight push moves it along x.
  box->GetComponent<eng::RigidBody>()->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  player->playerEnergy = 50.0f;
  Steer({1, 0});
  StepSeconds(2.0);
  EXPECT_TRUE(teeth->isTeethPushingBox);
  EXPECT_TRUE(teeth->isTeethMovingAnObject);
  EXPECT_GT(box->GetTransform().Position().x, 1.3f);
  EXPECT_FLOAT_EQ(player->playerEnergy, 50.0f);
  EXPECT_EQ(Animation(), "Animation_Player_Push");
  EXPECT_TRUE(Playing("FX-PLAYER-Pushing"));
  ReleaseStick();
  harness.Step();
  EXPECT_FALSE(Playing("FX-PLAYER-Pushing"));
  EXPECT_FALSE(Playing("FX-GAME-Object Moving"));
}

TEST_F(MouthTest, AnIronBoxCostsEnergyDownToZeroThenWillNotMove) {
  BuildLevel();
  eng::SceneObject* box = Box("Wall Iron");
  // So little energy that it runs out within the two seconds of pushing.
  player->playerEnergy = 1.0f;
  Steer({1, 0});
  StepSeconds(2.0);
  EXPECT_EQ(player->playerEnergy, 0.0f);
  EXPECT_TRUE(teeth->isTeethPushingBox);
  EXPECT_FALSE(teeth->isTeethMovingAnObject);
  EXPECT_FALSE(player->isPlayerEnergyConsumedByPushing);
  // With the energy gone the box is frozen again, though the mouth still counts as pushing it.
  EXPECT_EQ(box->GetComponent<eng::RigidBody>()->Constraints(), eng::RigidBodyConstraints::FreezeAll);
  float x = box->GetTransform().Position().x;
  StepSeconds(1.0);
  EXPECT_NEAR(box->GetTransform().Position().x, x, 1e-3);
}

TEST_F(MouthTest, AnIronBoxDoesNotDrainAMouseThatStandsOrEats) {
  BuildLevel();
  Box("Wall Iron");
  player->playerEnergy = 50.0f;
  Steer({1, 0});
  StepSeconds(1.0);
  ASSERT_TRUE(teeth->isTeethPushingBox);
  ReleaseStick();
  harness.Step();
  // Read one frame after the release, so the energy used up to that moment is not taken for a
  // drain while standing.
  float standing = player->playerEnergy;
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(player->playerEnergy, standing);
  EXPECT_FALSE(player->isPlayerEnergyConsumedByPushing);

  Steer({1, 0});
  harness.Step();
  player->StartConsumeMode(); // eating with the mouth still on the box
  float eating = player->playerEnergy;
  StepSeconds(1.0);
  // The stick is still held to the right here, so it is the eating that stops the mouse and with
  // it the drain.
  EXPECT_FALSE(player->isPlayerMoving);
  EXPECT_FLOAT_EQ(player->playerEnergy, eating);
}

TEST_F(MouthTest, ReleasingWhatTheMouthHoldsPushesTheMouseBack) {
  BuildLevel();
  player->StepBackFromTouchedObject();
  StepSeconds(0.2);
  // The mouse faces right, so backwards is towards negative x.
  EXPECT_LT(PlayerXY().x, -0.05f);
  EXPECT_TRUE(Playing("FX-PLAYER-Release Object"));
}

} // namespace
