/*
 * Checks how the joystick turns fingers and keys into a direction, a command and a running
 * request, by setting input, stepping frames and reading the joystick's fields. DragBy measures
 * from the fixed screen centre, not from the finger's last place, so repeating a drag holds the
 * finger still for one more frame. Several tests rely on that, because running lags a frame behind
 * the vector.
 */
#include <gtest/gtest.h>

#include "JoystickFixture.h"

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

using controlstest::JoystickTest;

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
  // PressOnField is avoided on purpose: it raises the area's flag before the press, and here the
  // flag must come after it.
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
  // Finger 1 has been down all along, so it is again the only one, yet moving it must not bring
  // the steering back.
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
  // The request can thus stay true while no command is given, so it does not by itself mean that
  // the player should move.
  EXPECT_TRUE(joystick->_isRequestingRunning);
}

TEST_F(JoystickTest, PushingABoxSteersAlongOneAxisWithTiesGoingVertical) {
  teeth->isTeethPushingBox = true;
  PressOnField();
  DragBy({1.0f, 0.5f});
  EXPECT_NEAR(joystick->directionVector.y, 0.0f, 1e-4f);
  // On a tie x is dropped and y keeps its own 0.5; the vector is not stretched back to its former
  // length of 0.71.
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
  // The frame before this one may still give a shifted vector, so only this second one is
  // compared.
  DragBy({1.0f, 0.0f});
  EXPECT_NEAR(joystick->directionVector.x, before.x, 1e-3f);
  EXPECT_NEAR(joystick->directionVector.y, before.y, 1e-3f);
}

TEST_F(JoystickTest, KeysWalkJustBelowTheRunningThresholdAndShiftRuns) {
  harness.PressKey(eng::Key::Right);
  harness.PressKey(eng::Key::Up);
  harness.Step(3);
  // The bounds are on |x| + |y|, not on the length: an even diagonal with 0.42 on each axis sums
  // to 0.84 but is only 0.59 long.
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
  // Set before the new joystick is created, so it never exists under a level scene; the fixture's
  // constructor puts "1" back for the next test.
  GameManagerScript::staticSelectedCurrentScene = "0";
  auto* other = harness.GetScene().CreateObject("Menu Joystick")->AddComponent<JoistickScript>();
  harness.PressKey(eng::Key::Right);
  harness.Step(2);
  EXPECT_FALSE(other->isTouched);
}

} // namespace
