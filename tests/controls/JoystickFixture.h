#pragma once
#include <gtest/gtest.h>

#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace controlstest {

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
  }
  // The first frame runs once a fixture built on this one has added its own objects.
  void SetUp() override { harness.Step(); }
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

} // namespace controlstest
