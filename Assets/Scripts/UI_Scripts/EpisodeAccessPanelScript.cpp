/*
 * Shows how far an episode's unlocking has come and carries it forward. The state lives in the
 * game manager's episodesStatusArray: -1 is open for good, 0 to 5 is the count of opened lockers,
 * and 6 means the final step is due. OpenLocker raises the count, saves it and refreshes the
 * panel; the refresh at 6 starts SetAccessPanelUnlocked, which writes -1. Methods that need the
 * status fetch it through EpisodeStatus, which switches the panel off when the episode has no
 * entry.
 */
#include "UI_Scripts/EpisodeAccessPanelScript.h"

#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "UI_Scripts/ObjectNameNumbers.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

ENG_REGISTER_COMPONENT(EpisodeAccessPanelScript);

void EpisodeAccessPanelScript::Fields(eng::FieldVisitor& f) {
  f.Field("episodeLocker_1", episodeLocker_1);
  f.Field("episodeLocker_2", episodeLocker_2);
  f.Field("episodeLocker_3", episodeLocker_3);
  f.Field("episodeLocker_4", episodeLocker_4);
  f.Field("episodeLocker_5", episodeLocker_5);
  f.Field("episodeLocker_6", episodeLocker_6);
  f.Field("sprite_lockerOpened", sprite_lockerOpened);
  f.Field("sprite_lockerClosed", sprite_lockerClosed);
  f.Field("buttonVideoUnlockEpisode", buttonVideoUnlockEpisode);
  f.Field("buttonVideoUnlockEpisodeExtra", buttonVideoUnlockEpisodeExtra);
}

// The episode number comes from the parent object's name, so renaming the page can break the
// panel. Without a number in brackets the panel switches itself off.
void EpisodeAccessPanelScript::Awake() {
  gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>(true);
  _audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>(true);
  const eng::Transform* parent = GetTransform().Parent();
  const std::optional<int> episode = parent ? objectnames::NumberInBrackets(parent->Object().Name()) : std::nullopt;
  if (!episode) {
    SwitchOff("its page's name holds no episode number in brackets");
    return;
  }
  episodeNr = *episode;
}

void EpisodeAccessPanelScript::OnEnable() { UpdateEpisodeAccessPaneStatus(); }

// The pointer leads into the game manager's own list, so writing through it changes the progress
// itself. Episode 1 is entry 0.
int* EpisodeAccessPanelScript::EpisodeStatus() {
  if (_isBroken) return nullptr;
  std::vector<int>* episodes = gameManagerScriptRef ? &gameManagerScriptRef->episodesStatusArray : nullptr;
  // The test for less than 1 comes before the cast, as a negative number turned into size_t would
  // become huge.
  if (!episodes || episodeNr < 1 || static_cast<size_t>(episodeNr) > episodes->size()) {
    SwitchOff("episode " + std::to_string(episodeNr) + " is not among the " +
              std::to_string(episodes ? episodes->size() : 0) + " episodes of the progress");
    return nullptr;
  }
  return &(*episodes)[static_cast<size_t>(episodeNr - 1)];
}

void EpisodeAccessPanelScript::UpdateEpisodeAccessPaneStatus() {
  const int* status = EpisodeStatus();
  if (!status) return;
  // An episode the player may play needs no panel: with adverts off in the build that is every one.
  if (*status == -1 || gameManagerScriptRef->CheckIsLevelFromEpisodeWithAccess(episodeNr)) {
    Object().SetActive(false);
  } else if (*status >= 0 && *status < kLockers) {
    ShowOpenLockers(*status);
  } else if (*status == kLockers) {
    ShowOpenLockers(kLockers);
    // With no locker left to open, the video buttons go away at once, while the panel stays up for
    // the last second.
    for (eng::SceneObject* button : {buttonVideoUnlockEpisode, buttonVideoUnlockEpisodeExtra})
      if (button) button->SetActive(false);
    // The 6 was saved by OpenLocker, so a panel enabled with that status starts this last step
    // again and the unlocking is not lost.
    StartRoutine(SetAccessPanelUnlocked(1.0f));
  } else {
    eng::Log::Error("Nieznana wartosc episodeNr = " + std::to_string(episodeNr));
    Object().SetActive(false);
  }
}

void EpisodeAccessPanelScript::ShowOpenLockers(int opened) {
  eng::SceneObject* lockers[kLockers] = {episodeLocker_1, episodeLocker_2, episodeLocker_3,
                                         episodeLocker_4, episodeLocker_5, episodeLocker_6};
  // With opened at 2, lockers 1 and 2 get the open picture and 3 to 6 the closed one. A locker
  // without an object or image is passed over.
  for (int i = 0; i < kLockers; ++i)
    if (eng::Image* image = lockers[i] ? lockers[i]->GetComponent<eng::Image>() : nullptr)
      image->SetPicture(i < opened ? sprite_lockerOpened : sprite_lockerClosed);
}

eng::Routine EpisodeAccessPanelScript::SetAccessPanelUnlocked(float givenDelay) {
  co_await eng::WaitRealSeconds{givenDelay};
  // Looked up afresh after the wait instead of kept across it, since the list may have changed in
  // that second.
  int* status = EpisodeStatus();
  if (!status) co_return;
  *status = -1;
  gameManagerScriptRef->SaveGameDataToFile();
  // Only the cover of a level of this very episode goes away.
  if (gameManagerScriptRef->currentEpisodeNr == episodeNr) gameManagerScriptRef->ManageAccessRestrictionnPanel(true);
  PlaySound("FX-GAME-Bonus Sound");
  Object().SetActive(false);
}

void EpisodeAccessPanelScript::OpenLocker() {
  int* status = EpisodeStatus();
  if (!status) return;
  // Only a locked episode with a closed locker left has one to open: an open episode stays open and
  // no count passes six.
  if (*status < 0 || *status >= kLockers) {
    eng::Log::Warning("Episode " + std::to_string(episodeNr) + " has no closed locker to open (status " +
                      std::to_string(*status) + ")");
    return;
  }
  *status += 1;
  // Saved before the refresh, so the opened locker is on file before the final step can begin.
  gameManagerScriptRef->SaveGameDataToFile();
  UpdateEpisodeAccessPaneStatus();
  PlaySound("FX-UI-Bonus Info");
}

void EpisodeAccessPanelScript::SwitchOff(const std::string& why) {
  // From here on EpisodeStatus returns null at once, so enabling the panel again neither logs a
  // second time nor touches the progress.
  _isBroken = true;
  eng::Log::Error("Episode access panel under \"" +
                  (GetTransform().Parent() ? GetTransform().Parent()->Object().Name() : std::string("nothing")) +
                  "\" is switched off: " + why);
  Object().SetActive(false);
}

void EpisodeAccessPanelScript::PlaySound(const std::string& name) {
  if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, false);
}
