#include "AdsScripts/AdsManagerScript.h"

#include "ApplicationBuildSettingsScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(AdsManagerScript);

void AdsManagerScript::Awake() { CopyFlagsFromBuildSettings(); }

void AdsManagerScript::CopyFlagsFromBuildSettings() {
  _applicationBuildSettingsScriptRef = GetScene().FindObjectOfType<ApplicationBuildSettingsScript>();
  if (!_applicationBuildSettingsScriptRef) {
    eng::Log::Warning("AdsManagerScript: no build settings in the scene; adverts stay off");
    isAdEnabled = isTestAd = isInterstitialAdInUse = isBannerAdsInUse = isRewardedAdsInUse = false;
    return;
  }
  const ApplicationBuildSettingsScript& s = *_applicationBuildSettingsScriptRef;
  isAdEnabled = s.isAdEnabled;
  isTestAd = s.isTestAd;
  isInterstitialAdInUse = s.isInterstitialAdInUse;
  isBannerAdsInUse = s.isBannerAdsInUse;
  isRewardedAdsInUse = s.isRewardedAdsInUse;
}
