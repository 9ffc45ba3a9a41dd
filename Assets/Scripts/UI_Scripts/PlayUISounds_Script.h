#pragma once
#include "engine/core/Component.h"

class AudioManagerScript;
class GameManagerScript;

// The sounds that the interface's animations ask for through their events.
class PlayUISounds_Script : public eng::Component {
public:
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  GameManagerScript* _gameManagerScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;

  void PlayHappyPlayerSound();
  void PlaySadPlayerSound();
  void PlayCheeseUpdatingSound();
  void PlayBestScoreSound();

private:
  // The managers may be created after the interface, so a missing one is looked up again when needed.
  void FindManagers();
  void Play(const std::string& name, bool isOverlappingAllowed);
};
