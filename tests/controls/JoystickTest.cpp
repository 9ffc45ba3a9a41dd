#include <gtest/gtest.h>

#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace {

// A joystick centred at screen point (270, 200) under a camera showing 16 world units of height,
// with the mouse's controller and mouth, in a level scene.
class JoystickTest : public ::testing::Test {
protected:
  JoystickTest() {
    GameManagerScript::staticSelectedCurrentScene = "1";
    auto& scene = harness.GetScene();
    auto* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(8.0f);
    player = scene.CreateObject("Player")->AddComponent<PlayerControllerScript>();
    teeth = scene.CreateObject("Player Teeth")->AddComponent<PlayerTeethScript>();
    field = scene.CreateObject("JoystickActiveField")->AddComponent<JoystickActiveFieldScript>();
    auto* joystickObject = scene.CreateObject("Joystick");
    joystickObject->SetActive(false);
    auto* place = scene.CreateObject("Joystick Place", &joystickObject->GetTransform());
    place->GetTransform().SetPosition({270, 200, 0});
    joystick = joystickObject->AddComponent<JoistickScript>();
    joystick->joystickPlace = place;
    joystick->imageJoystickTouch = scene.CreateObject("Knob", &joystickObject->GetTransform());
    joystickObject->SetActive(true);
    harness.Step();
  }
  ~JoystickTest() override { GameManagerScript::staticSelectedCurrentScene = "0"; }

  float PixelsPerUnit() const { return camera->PixelsPerUnit(); }
  // A finger that lands on the joystick area at the centre and moves by a world offset.
  void PressOnField(eng::Vector2 screen = {270, 200}, int finger = 1) {
    field->isBeingTouchedNow = true; // what the interface does on the area's pointer down
    harness.PressTouch(screen, finger);
    harness.Step();
  }
  void DragBy(eng::Vector2 world, int finger = 1) {
    harness.MoveTouch(eng::Vector2{270, 200} + world * PixelsPerUnit(), finger);
    harness.Step();
  }

  eng::Harness harness{1.0f / 60.0f};
  eng::Camera* camera = nullptr;
  PlayerControllerScript* player = nullptr;
  PlayerTeethScript* teeth = nullptr;
  JoystickActiveFieldScript* field = nullptr;
  JoistickScript* joystick = nullptr;
};

TEST_F(JoystickTest, AFingerOnTheAreaSteersByItsOffsetFromTheCentre) {
  PressOnField();
  DragBy({0.5f, 0.0f});
  EXPECT_TRUE(joystick->isTouched);
  EXPECT_TRUE(joystick->giveCommandToPlayer);
  EXPECT_NEAR(joystick->directionVector.x, 0.5f, 1e-3f);
  EXPECT_NEAR(joystick->directionVector.y, 0.0f, 1e-3f);
  DragBy({5.0f, 0.0f});
  EXPECT_NEAR(joystick->directionVector.Length(), 2.0f, 1e-3f) << "clamped to the longest vector";
  EXPECT_FALSE(joystick->_isRequestingRunning) << "running is tested against the previous frame's vector";
  DragBy({5.0f, 0.0f});
  EXPECT_TRUE(joystick->_isRequestingRunning);
}

TEST_F(JoystickTest, ATouchThatStartsOutsideTheAreaNeverSteers) {
  harness.PressTouch({270, 200}, 1);
  harness.Step();
  field->isBeingTouchedNow = true; // the finger slides over the area later
  DragBy({1.0f, 0.0f});
  EXPECT_FALSE(joystick->isTouched);
  EXPECT_FALSE(joystick->isJoystickMode);
}

TEST_F(JoystickTest, ASecondFingerReleasesAndLiftingItDoesNotReArm) {
  PressOnField();
  DragBy({1.0f, 0.0f});
  harness.PressTouch({100, 100}, 2);
  harness.Step();
  EXPECT_FALSE(joystick->isTouched);
  EXPECT_FALSE(joystick->isJoystickMode);
  harness.ReleaseTouch({100, 100}, 2);
  harness.Step();
  DragBy({1.5f, 0.0f});
  EXPECT_FALSE(joystick->isTouched);
}

TEST_F(JoystickTest, AFingerNearTheCentreGivesNoCommandAndKeepsTheRunningRequest) {
  PressOnField();
  DragBy({2.0f, 0.0f});
  DragBy({2.0f, 0.0f});
  ASSERT_TRUE(joystick->_isRequestingRunning);
  DragBy({0.04f, 0.05f});
  EXPECT_FALSE(joystick->giveCommandToPlayer);
  EXPECT_EQ(joystick->directionVector, eng::Vector2{});
  EXPECT_TRUE(joystick->_isRequestingRunning);
}

TEST_F(JoystickTest, PushingABoxSteersAlongOneAxisWithTiesGoingVertical) {
  teeth->isTeethPushingBox = true;
  PressOnField();
  DragBy({1.0f, 0.5f});
  EXPECT_NEAR(joystick->directionVector.y, 0.0f, 1e-4f);
  DragBy({0.5f, 0.5f});
  EXPECT_NEAR(joystick->directionVector.x, 0.0f, 1e-4f);
  EXPECT_NEAR(joystick->directionVector.y, 0.5f, 1e-4f);
}

TEST_F(JoystickTest, AMovingCameraDoesNotChangeTheVectorOfAStillFinger) {
  PressOnField();
  DragBy({1.0f, 0.0f});
  eng::Vector2 before = joystick->directionVector;
  camera->GetTransform().Translate({3.0f, 1.0f, 0.0f});
  // The frame that sees the camera's move re-centres the joystick after steering; from then on the
  // finger's offset from the centre is the vector again.
  DragBy({1.0f, 0.0f});
  DragBy({1.0f, 0.0f});
  EXPECT_NEAR(joystick->directionVector.x, before.x, 1e-3f);
  EXPECT_NEAR(joystick->directionVector.y, before.y, 1e-3f);
}

TEST_F(JoystickTest, KeysWalkJustBelowTheRunningThresholdAndShiftRuns) {
  harness.PressKey(eng::Key::Right);
  harness.PressKey(eng::Key::Up);
  harness.Step(3);
  float l1 = std::fabs(joystick->directionVector.x) + std::fabs(joystick->directionVector.y);
  EXPECT_TRUE(joystick->giveCommandToPlayer);
  EXPECT_LT(l1, 0.9f);
  EXPECT_GT(l1, 0.8f);
  EXPECT_FALSE(joystick->_isRequestingRunning);
  harness.PressKey(eng::Key::LeftShift);
  harness.Step(2);
  EXPECT_TRUE(joystick->_isRequestingRunning);
  EXPECT_NEAR(joystick->directionVector.Length(), 2.0f, 1e-3f);
  harness.ReleaseKey(eng::Key::LeftShift);
  harness.ReleaseKey(eng::Key::Right);
  harness.ReleaseKey(eng::Key::Up);
  harness.Step();
  EXPECT_FALSE(joystick->isTouched);
  EXPECT_FALSE(joystick->_isRequestingRunning);
}

TEST_F(JoystickTest, TheMenuJoystickDoesNothing) {
  GameManagerScript::staticSelectedCurrentScene = "0";
  auto* other = harness.GetScene().CreateObject("Menu Joystick")->AddComponent<JoistickScript>();
  harness.PressKey(eng::Key::Right);
  harness.Step(2);
  EXPECT_FALSE(other->isTouched);
}

} // namespace
