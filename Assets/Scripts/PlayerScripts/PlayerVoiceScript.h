#pragma once
#include "engine/core/Component.h"

class AudioManagerScript;
class PlayerControllerScript;

// The mouse's squeak: on the voice button it costs 5 energy, plays a squeak and opens a sound zone
// in front of the mouse for one second; a cat whose body enters the zone runs to where the mouse
// squeaked. The zone is this component's object, closed (inactive) the rest of the time.
class PlayerVoiceScript : public eng::Component {
public:
  static constexpr float kSqueakCost = 5.0f;
  static constexpr float kOpenSeconds = 1.0f;

  bool isVoiceEnabled = false;
  float vCounter = 0.0f;
  eng::SceneObject* _playerVoiceDirectionPioint = nullptr;
  eng::SceneObject* _directionStamp = nullptr;
  eng::SceneObject* playerRef = nullptr;
  PlayerControllerScript* playerControllerScriptRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

  void ActivatePlayerVoice();

private:
  bool awake_ = false;
};
