/*
 * Takes the advert switches and game ids from the build settings, starts the advert client and
 * passes requests on to the interstitial, rewarded and banner components on its own object. In a
 * scene's Awake the adverts are loaded at once if the client already runs; otherwise
 * initialisation is requested and its completion callback does the loading. The show methods first
 * call InitializeAds again, so a start that was skipped for lack of a network gets another chance
 * when an advert is wanted.
 */
#include "AdsScripts/AdsManagerScript.h"

#include "AdsScripts/BannerAdsScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "AdsScripts/RewardedAdsScript.h"
#include "ApplicationBuildSettingsScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(AdsManagerScript);

namespace {
const std::string kTag = "[Log Ads][AdsManager] ";
} // namespace

// The turn pattern is the one value visited here; switches and game ids come from the build
// settings in Awake.
void AdsManagerScript::Fields(eng::FieldVisitor& f) { f.Field("adsOccurancyArray", adsOccurancyArray); }

void AdsManagerScript::Awake() {
  _canvasUIScriptRef = GetScene().FindObjectOfType<CanvasUI_Script>(true);
  // Must run before the client is looked at: LoadAdvertsInUse tests these switches, and
  // InitializeAds passes the game id and the test flag on.
  CopyFlagsFromBuildSettings();
  _interstitialAdsScriptRef = Object().GetComponent<InterstitialAdsScript>();
  _rewardedAdsScriptRef = Object().GetComponent<RewardedAdsScript>();
  _bannerAdsScriptRef = Object().GetComponent<BannerAdsScript>();
  // The client outlives scenes: one initialised by an earlier scene says nothing again, so this
  // scene's adverts are loaded here (a load of a unit already loaded just refreshes it).
  if (Client().IsInitialized()) LoadAdvertsInUse();
  else InitializeAds();
}

void AdsManagerScript::CopyFlagsFromBuildSettings() {
  _applicationBuildSettingsScriptRef = GetScene().FindObjectOfType<ApplicationBuildSettingsScript>(true);
  if (!_applicationBuildSettingsScriptRef) {
    eng::Log::Warning("AdsManagerScript: no build settings in the scene; adverts stay off");
    // Clearing the master switch alone would stop the loading; the rest are cleared too so that no
    // switch keeps an earlier value.
    isAdEnabled = isTestAd = isInterstitialAdInUse = isBannerAdsInUse = isRewardedAdsInUse = false;
    return;
  }
  const ApplicationBuildSettingsScript& s = *_applicationBuildSettingsScriptRef;
  isAdEnabled = s.isAdEnabled;
  isTestAd = s.isTestAd;
  isInterstitialAdInUse = s.isInterstitialAdInUse;
  isBannerAdsInUse = s.isBannerAdsInUse;
  isRewardedAdsInUse = s.isRewardedAdsInUse;
  androidGameId = s.androidGameId;
  iOSGameId = s.iOSGameId;
}

void AdsManagerScript::InitializeAds() {
  _gameId = androidGameId;
  if (!eng::NetworkReachability::IsReachable()) {
    eng::Log::Info("[Log Ads][AdsManager] No Internet connection therefore Ads initialization is not called");
    return;
  }
  // Asking IsInitialized first makes repeated calls harmless, which the show methods rely on.
  if (!Client().IsInitialized() && Client().IsSupported()) Client().Initialize(_gameId, isTestAd, ListenerRef());
}

void AdsManagerScript::OnInitializationComplete() {
  // The client may be running while adverts are switched off, so the switch is tested when the
  // callback arrives.
  if (!isAdEnabled) {
    eng::Log::Info(kTag + "Ads initialization was not used because isAdEnabled = false");
    return;
  }
  eng::Log::Info(kTag + "Ads initialization complete. Game Id = " + _gameId);
  LoadAdvertsInUse();
}

void AdsManagerScript::LoadAdvertsInUse() {
  if (!isAdEnabled) return;
  if (isInterstitialAdInUse && _interstitialAdsScriptRef) _interstitialAdsScriptRef->LoadAd();
  if (isRewardedAdsInUse && _rewardedAdsScriptRef) _rewardedAdsScriptRef->LoadAd();
  if (isBannerAdsInUse && _bannerAdsScriptRef) _bannerAdsScriptRef->LoadBanner();
}

void AdsManagerScript::OnInitializationFailed(const std::string& error, const std::string& message) {
  eng::Log::Info(kTag + "Ads initialization failed: " + error + " - " + message);
}

void AdsManagerScript::ShowInterstitialAd() {
  InitializeAds();
  if (Client().IsInitialized() && _interstitialAdsScriptRef) _interstitialAdsScriptRef->ShowAd();
}

// With no running client or no rewarded component the player gets the loading panel instead of
// silence, since a video was asked for.
void AdsManagerScript::ShowRewardedAd() {
  InitializeAds();
  if (Client().IsInitialized() && _rewardedAdsScriptRef) _rewardedAdsScriptRef->ShowAd();
  else DisplayLoadingAdAnimation();
}

void AdsManagerScript::ShowBannerAd(bool isShown) {
  InitializeAds();
  if (!Client().IsInitialized() || !_bannerAdsScriptRef) return;
  if (isShown) _bannerAdsScriptRef->ShowBannerAd();
  else _bannerAdsScriptRef->HideBannerAd();
}

// Also called by RewardedAdsScript when a video with a noted bonus fails to show.
void AdsManagerScript::DisplayLoadingAdAnimation() {
  eng::SceneObject* panel = _canvasUIScriptRef ? _canvasUIScriptRef->networkInfoMenuPanel : nullptr;
  if (!panel) {
    eng::Log::Warning(kTag + "no network info panel to show the advert loading on");
    return;
  }
  panel->SetActive(true);
  if (auto* animator = panel->GetComponent<eng::Animator>()) animator->Play("Network Info Menu - Ad Loading Animation", 0.0f);
}
