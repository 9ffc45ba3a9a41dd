/*
 * Takes values from the remote config service and copies them into the build settings or the game
 * manager. CollectDataFromRemoteConfig registers a callback under this component's address and
 * starts the fetch; when it completes, ApplyRemoteConfigSettings chooses what to copy by test mode
 * and platform. The two references are found in Awake, and each entry point copes with their not
 * being there yet.
 */
#include "RemoteConfigManagerScript.h"

#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(RemoteConfigManagerScript);

void RemoteConfigManagerScript::Awake() {
  applicationBuildSettingsScriptRef = GetScene().FindObjectOfType<ApplicationBuildSettingsScript>();
  gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>();
}

// The callback captured this, so the registration must be gone before the component is.
void RemoteConfigManagerScript::OnDestroy() { unfetchRemoteConfigsSettings(); }

void RemoteConfigManagerScript::CollectDataFromRemoteConfig() {
  // The game manager may ask before this component's own creation step has run.
  if (!applicationBuildSettingsScriptRef) Awake();
  // However often the game manager asks, only the latest registration of this component stays.
  unfetchRemoteConfigsSettings();
  // The callback goes in before FetchConfigs, so a fetch that completes at once is still heard.
  eng::RemoteConfigService::Current().AddFetchCompleted(
      this, [this](const eng::RemoteConfigService::FetchResponse& r) { ApplyRemoteConfigSettings(r); });
  eng::RemoteConfigService::Current().FetchConfigs();
}

void RemoteConfigManagerScript::unfetchRemoteConfigsSettings() {
  eng::RemoteConfigService::Current().RemoveFetchCompleted(this);
}

// A failed fetch still applies what the service holds (the last good values, or the defaults), but
// only a fetch that succeeded is logged as fetched; the service has already said that it failed.
void RemoteConfigManagerScript::ApplyRemoteConfigSettings(const eng::RemoteConfigService::FetchResponse& response) {
  auto& service = eng::RemoteConfigService::Current();
  if (!applicationBuildSettingsScriptRef) return;
  // Test mode takes only the panel switch, false when the service has no such key; the early
  // return leaves the store versions as they were.
  if (applicationBuildSettingsScriptRef->isRemoteConfigInTestMode) {
    applicationBuildSettingsScriptRef->showInfoPanelInTestMode = service.GetBool("showInfoPanelInTestMode", false);
    return;
  }
  // Awake may have run before a game manager could be found, so it is looked up once more before
  // the response is dropped.
  if (!gameManagerScriptRef) gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>();
  if (!gameManagerScriptRef) return;
  // Only the pair of the platform in use is written; a platform without a case changes nothing.
  switch (applicationBuildSettingsScriptRef->usedPlatformType) {
  case platformUsedEnum::ANDROID:
    gameManagerScriptRef->versionNumberPlayStore = service.GetString("versionNumberPlayStore", "");
    gameManagerScriptRef->bandleNumberPlayStore = service.GetInt("bandleNumberPlayStore", 0);
    if (response.succeeded)
      eng::Log::Info("Remote Config fetched: versionNumberPlayStore = " + gameManagerScriptRef->versionNumberPlayStore +
                     ", bandleNumberPlayStore = " + std::to_string(gameManagerScriptRef->bandleNumberPlayStore));
    break;
  case platformUsedEnum::iOS:
    gameManagerScriptRef->versionNumberAppStore = service.GetString("versionNumberAppStore", "");
    gameManagerScriptRef->bandleNumberAppStore = service.GetInt("bandleNumberAppStore", 0);
    if (response.succeeded)
      eng::Log::Info("Remote Config fetched: versionNumberAppStore = " + gameManagerScriptRef->versionNumberAppStore +
                     ", bandleNumberAppStore = " + std::to_string(gameManagerScriptRef->bandleNumberAppStore));
    break;
  }
}
