#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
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

  void PlaySound(std::string_view givenName, bool isOverloapingAllowed);
  void StopSound(std::string_view givenName);
  void StopAllActiveSoundsOfType(const std::string& typeOfSound);
  void SetVolumeToAllActiveSoundsOfType(const std::string& typeOfSound, float givenVolume);
  void ModifyVolumeByPercentage(const std::string& soundName, float givenVolume);
  // Only build the routine: the caller starts it on one of its own components.
  eng::Routine PlaySoundAfterGivenDelayInRealtime(std::string soundName, float givenDelay);
  eng::Routine PlaySoundAfterGivenDelayExcludingPausedPeriod(std::string soundName, float givenDelay);

  // The first entry of the table with that name.
  SoundScript* Find(std::string_view name);
  bool IsPlaying(std::string_view name);

private:
  static bool IsThemeType(const std::string& typeOfSound, bool& known);
  void IndexNames();

  // Cats and the mouse play their sounds by name every frame: the table's entries by name, made
  // again whenever the table is replaced or resized. A hit is checked against the entry itself.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
  const SoundScript* indexedData_ = nullptr;
  size_t indexedSize_ = 0;
};
