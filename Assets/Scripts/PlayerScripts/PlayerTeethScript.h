#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AudioManagerScript;
class CanvasUI_Script;
class GameManagerScript;
class PlayerControllerScript;
class UI_EnergyBar;

// The mouse's mouth, a trigger at the front of the mouse: it starts eating a cheese, ends the
// level at the finish, takes hold of usable objects, teases cats and pushes wooden and iron boxes.
class PlayerTeethScript : public eng::Component {
public:
  // A press shorter than this does not push.
  static constexpr float kBoxPushDelay = 0.4f;
  // Energy per second that moving an iron box costs.
  static constexpr float kIronBoxEnergyPerSecond = 2.0f;

  bool isTeethTouchingChease = false;
  bool isTeethPushingBox = false;
  bool isTeethMovingAnObject = false;
  bool isHandUsed = false;
  float _boxPushingCounter = 0.0f;
  eng::SceneObject* cheaseEatten = nullptr;
  eng::SceneObject* _player = nullptr;
  PlayerControllerScript* playerControllerScriptRef = nullptr;
  GameManagerScript* gameManagerScriptRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  CanvasUI_Script* _canvasUI_ScriptRef = nullptr;
  // Its red glow shows while an iron box will not move for want of energy.
  UI_EnergyBar* UI_EnergyBarRef = nullptr;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void ReactOnTouchingSpecialObject(bool isManagableNow, eng::SceneObject* givenObject);
  void ReactOnUntouchingObject();
  eng::Routine SetDefaultAnimationSpeed(float givenDelay, eng::SceneObject* touchedBaloon);

private:
  void TouchCheese(eng::SceneObject& cheese);
  void ReachFinish();
  void TakeUsableObject(eng::SceneObject& object);
  void TeaseCat(eng::SceneObject& cat);
  void PressWallObject(eng::SceneObject& wall);
  void PressIronBox(eng::SceneObject& box);
  void ShowRedGlow(bool shown);
  void SetActionButton2(bool shown);
  void PlaySound(std::string_view name);
  static void SetBoxConstraints(eng::SceneObject& box, bool canSlide);
  static void SetParentAnimationSpeed(eng::SceneObject& object, float speed);
};
