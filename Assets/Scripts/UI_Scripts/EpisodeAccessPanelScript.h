#pragma once
#include <string>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AudioManagerScript;
class GameManagerScript;

// The access panel over the levels menu page of a locked episode: six lockers, one opened by each
// unlocking video; when the sixth opens, the episode opens for good a second later.
class EpisodeAccessPanelScript : public eng::Component {
public:
  int episodeNr = 1;
  GameManagerScript* gameManagerScriptRef = nullptr;
  AudioManagerScript* _audioManagerScriptRef = nullptr;
  eng::SceneObject* episodeLocker_1 = nullptr;
  eng::SceneObject* episodeLocker_2 = nullptr;
  eng::SceneObject* episodeLocker_3 = nullptr;
  eng::SceneObject* episodeLocker_4 = nullptr;
  eng::SceneObject* episodeLocker_5 = nullptr;
  eng::SceneObject* episodeLocker_6 = nullptr;
  eng::PictureRef sprite_lockerOpened;
  eng::PictureRef sprite_lockerClosed;
  eng::SceneObject* buttonVideoUnlockEpisode = nullptr;
  eng::SceneObject* buttonVideoUnlockEpisodeExtra = nullptr;

  static constexpr int kLockers = 6;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;

  void UpdateEpisodeAccessPaneStatus();
  eng::Routine SetAccessPanelUnlocked(float givenDelay);
  void OpenLocker();

private:
  // The episode's entry in the progress, or null (logged once) when the episode is not in it.
  int* EpisodeStatus();
  void ShowOpenLockers(int opened);
  void SwitchOff(const std::string& why);
  void PlaySound(const std::string& name);

  bool _isBroken = false;
};
