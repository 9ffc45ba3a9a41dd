// The recover-life panel: a caught mouse waits here with the game frozen, to be saved by a stored
// life or a rewarded video, or to die when the panel is closed.
#include <algorithm>
#include <string>

#include "ApplicationBuildSettingsScript.h"
#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "GameNames.h"
#include "LevelGeneratorScript.h"
#include "PlayerScripts/CatReactionsToMouse.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"

namespace {
// A widget that is not wired is skipped, so the rest of the panel still opens.
void Show(eng::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The panel's message names the way out its button offers.
std::string RecoverLifeMessage(bool storedLifeOffered, bool videoOffered) {
  // The stored life is tested first, the same precedence OpenRecoverLifeMenuPanel gives the two
  // buttons.
  if (storedLifeOffered) return "Use a life to get away and keep your cheese.";
  if (videoOffered) return "Watch a video to get away and keep your cheese.";
  return "No life left to get away with this time.";
}

// A missing panel is passed over silently, while a panel without the label logs the text it could
// not show.
void ShowMessage(eng::SceneObject* panel, const std::string& text) {
  eng::SceneObject* message = panel ? panel->FindChild("Frame/Message") : nullptr;
  auto* label = message ? message->GetComponent<eng::TextLabel>() : nullptr;
  if (label) label->SetText(text);
  else if (panel) eng::Log::Warning("The recover-life panel has no \"Frame/Message\" label to say \"" + text + "\" on");
}
} // namespace

// Freezes the game and works out the offer afresh at each opening, so the buttons and the message
// follow the current number of lives.
void CanvasUI_Script::OpenRecoverLifeMenuPanel() {
  Show(recoverLifeMenuPanel, true);
  isAllowedToChangePauseStatus = false;
  GetTime().SetTimeScale(0.0f);
  isGamePaused = true;
  GameManagerScript* manager = GetScene().FindObjectOfType<GameManagerScript>();
  bool hasStoredLife = manager && manager->playerLivesCounter > 0;
  // The video is a fallback: with one life stored it stays hidden even when adverts are on. With
  // none, both the build settings and the button itself must allow it.
  const bool videoOffered = !hasStoredLife && AreRewardedVideosOn() && CanButtonAct(buttonVideoBonusFRecoverLife);
  Show(buttonUseCollectedLife, hasStoredLife);
  Show(buttonVideoBonusFRecoverLife, videoOffered);
  ShowMessage(recoverLifeMenuPanel, RecoverLifeMessage(hasStoredLife, videoOffered));
}

bool CanvasUI_Script::AreRewardedVideosOn() const {
  const ApplicationBuildSettingsScript* build = _applicationBuildSettingsScriptRef;
  return build && build->isAdEnabled && build->isRewardedAdsInUse;
}

// Undoes the freeze only; reviving the mouse is left to RecoverLife, which calls this partway
// through.
void CanvasUI_Script::CloseRecoverLifeMenuPanel() {
  Show(recoverLifeMenuPanel, false);
  isAllowedToChangePauseStatus = true;
  GetTime().SetTimeScale(1.0f);
  isGamePaused = false;
}

// A true argument pays with a stored life; false leaves the lives untouched. The rescue that
// follows is the same for both.
void CanvasUI_Script::RecoverLife(bool isExistingLifeUsed) {
  eng::Scene& scene = GetScene();
  PreventUserClicksTemporarly(1.0f);
  if (isExistingLifeUsed) {
    if (GameManagerScript* manager = scene.FindObjectOfType<GameManagerScript>()) {
      // The count stops at 0, so 1 becomes 0 and 0 stays 0. It is saved at once, before the rescue
      // goes on.
      manager->playerLivesCounter = std::max(manager->playerLivesCounter - 1, 0);
      manager->SaveGameDataToFile();
    }
  }
  PlayerControllerScript* player = _playerControllerScriptRef ? _playerControllerScriptRef : scene.FindObjectOfType<PlayerControllerScript>();
  // The mouse is recovered while time still stands still; the close below sets the game running
  // again.
  if (player) player->ExecuteRecoveryLifeOnPlayerSuccesfully();
  CloseRecoverLifeMenuPanel();
  // Read after the recovery call, so that call must leave myKillerObject in place for the cat to
  // be stunned.
  eng::SceneObject* killer = player ? player->myKillerObject : nullptr;
  // Other killers are left alone, and no player or no killer simply skips the stun.
  if (killer && ElementName::Contains(killer->Name(), GameNames::kCatBody)) {
    if (auto* cat = killer->GetComponent<CatReactionsToMouse>()) cat->StunAfterMouseRescue();
    else eng::Log::Warning("The cat body \"" + killer->Name() + "\" that caught the mouse has no cat to stun; it is skipped");
  }
  if (auto* generator = scene.FindObjectOfType<LevelGeneratorScript>()) generator->InstanciateVave(scene.FindWithTag(GameNames::kTagPlayer), "Recovery Wave");
  if (auto* audio = scene.FindObjectOfType<AudioManagerScript>()) audio->PlaySound("FX-GAME-Bonus Sound", false);
}
