#pragma once
#include "engine/core/Component.h"
#include "engine/services/RemoteConfigService.h"

class ApplicationBuildSettingsScript;
class GameManagerScript;

// Fetches the newest store versions (or, in test builds, the update panel switch) when the game
// manager asks, and stores them where the update check reads them.
class RemoteConfigManagerScript : public eng::Component {
public:
  struct userAttributes {};
  struct appAttributes {};

  ApplicationBuildSettingsScript* applicationBuildSettingsScriptRef = nullptr;
  GameManagerScript* gameManagerScriptRef = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void CollectDataFromRemoteConfig();
  void ApplyRemoteConfigSettings(const eng::RemoteConfigService::FetchResponse& response);
  void unfetchRemoteConfigsSettings();
};
