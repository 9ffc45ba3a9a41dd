/*
 * Plays the interface's sounds by name through the audio manager. The public methods choose a name
 * and whether it may overlap, and all of them end in Play, which stays silent when there is no
 * audio manager.
 */
#include "UI_Scripts/PlayUISounds_Script.h"

#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(PlayUISounds_Script);

void PlayUISounds_Script::Fields(eng::FieldVisitor& f) {
  f.Operation("PlayHappyPlayerSound", [this] { PlayHappyPlayerSound(); });
  f.Operation("PlaySadPlayerSound", [this] { PlaySadPlayerSound(); });
  f.Operation("PlayCheeseUpdatingSound", [this] { PlayCheeseUpdatingSound(); });
  f.Operation("PlayBestScoreSound", [this] { PlayBestScoreSound(); });
}

void PlayUISounds_Script::Awake() { FindManagers(); }

// Searches only for what is still missing, so it is cheap to repeat, and a manager that appears
// after Awake is found at the next sound.
void PlayUISounds_Script::FindManagers() {
  if (!_audioManagerScriptRef) _audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>(true);
  if (!_gameManagerScriptRef) _gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>(true);
}

void PlayUISounds_Script::PlayHappyPlayerSound() {
  // Both ends are included, so the name ends in 1 or 2.
  Play("FX-PLAYER-Happy " + std::to_string(GetRandom().IntInclusive(1, 2)), false);
}

void PlayUISounds_Script::PlaySadPlayerSound() { Play("FX-PLAYER-Sad", false); }

void PlayUISounds_Script::PlayCheeseUpdatingSound() { Play("FX-UI-Cheese Updating", true); }

void PlayUISounds_Script::PlayBestScoreSound() {
  // Needed here as well as in Play, because the game manager is read before Play is reached.
  FindManagers();
  if (_gameManagerScriptRef && _gameManagerScriptRef->isResultImproved) Play("FX-UI-Best Score", true);
}

void PlayUISounds_Script::Play(const std::string& name, bool isOverlappingAllowed) {
  FindManagers();
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, isOverlappingAllowed);
}
