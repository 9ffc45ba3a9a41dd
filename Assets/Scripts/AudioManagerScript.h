#pragma once
#include <string>
#include <vector>

#include "SoundScript.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Plays every sound of the game by name from the scene's sound table: theme music and effects
// with their own volumes, effects stoppable at once, and delayed playback in real or game time.
class AudioManagerScript : public eng::Component {
public:
  std::vector<SoundScript> soundsArray;
  static inline AudioManagerScript* currentInstance = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  void PlaySound(const std::string& givenName, bool isOverloapingAllowed);
  void StopSound(const std::string& givenName);
  void StopAllActiveSoundsOfType(const std::string& typeOfSound);
  void SetVolumeToAllActiveSoundsOfType(const std::string& typeOfSound, float givenVolume);
  void ModifyVolumeByPercentage(const std::string& soundName, float givenVolume);
  // Only build the routine: the caller starts it on one of its own components.
  eng::Routine PlaySoundAfterGivenDelayInRealtime(std::string soundName, float givenDelay);
  eng::Routine PlaySoundAfterGivenDelayExcludingPausedPeriod(std::string soundName, float givenDelay);

  SoundScript* Find(const std::string& name);
  bool IsPlaying(const std::string& name);

private:
  static bool IsThemeType(const std::string& typeOfSound, bool& known);
};
