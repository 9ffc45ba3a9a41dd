// The recover-life panel: a caught mouse waits here with the game frozen, to be saved by a stored
// life or a rewarded video, or to die when the panel is closed.
#include <algorithm>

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

namespace {
void Show(eng::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
} // namespace

void CanvasUI_Script::OpenRecoverLifeMenuPanel() {
  Show(recoverLifeMenuPanel, true);
  isAllowedToChangePauseStatus = false;
  GetTime().SetTimeScale(0.0f);
  isGamePaused = true;
  GameManagerScript* manager = GetScene().FindObjectOfType<GameManagerScript>();
  bool hasStoredLife = manager && manager->playerLivesCounter > 0;
  Show(buttonUseCollectedLife, hasStoredLife);
  Show(buttonVideoBonusFRecoverLife, !hasStoredLife && AreRewardedVideosOn() && CanButtonAct(buttonVideoBonusFRecoverLife));
}

bool CanvasUI_Script::AreRewardedVideosOn() const {
  const ApplicationBuildSettingsScript* build = _applicationBuildSettingsScriptRef;
  return build && build->isAdEnabled && build->isRewardedAdsInUse;
}

void CanvasUI_Script::CloseRecoverLifeMenuPanel() {
  Show(recoverLifeMenuPanel, false);
  isAllowedToChangePauseStatus = true;
  GetTime().SetTimeScale(1.0f);
  isGamePaused = false;
}

void CanvasUI_Script::RecoverLife(bool isExistingLifeUsed) {
  eng::Scene& scene = GetScene();
  PreventUserClicksTemporarly(1.0f);
  if (isExistingLifeUsed) {
    if (GameManagerScript* manager = scene.FindObjectOfType<GameManagerScript>()) {
      manager->playerLivesCounter = std::max(manager->playerLivesCounter - 1, 0);
      manager->SaveGameDataToFile();
    }
  }
  PlayerControllerScript* player = _playerControllerScriptRef ? _playerControllerScriptRef : scene.FindObjectOfType<PlayerControllerScript>();
  if (player) player->ExecuteRecoveryLifeOnPlayerSuccesfully();
  CloseRecoverLifeMenuPanel();
  eng::SceneObject* killer = player ? player->myKillerObject : nullptr;
  if (killer && ElementName::Contains(killer->Name(), GameNames::kCatBody)) {
    if (auto* cat = killer->GetComponent<CatReactionsToMouse>()) cat->StunAfterMouseRescue();
    else eng::Log::Warning("The cat body \"" + killer->Name() + "\" that caught the mouse has no cat to stun; it is skipped");
  }
  if (auto* generator = scene.FindObjectOfType<LevelGeneratorScript>()) generator->InstanciateVave(scene.FindWithTag(GameNames::kTagPlayer), "Recovery Wave");
  if (auto* audio = scene.FindObjectOfType<AudioManagerScript>()) audio->PlaySound("FX-GAME-Bonus Sound", false);
}
