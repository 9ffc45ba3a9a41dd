/*
 * Keeps a full-screen advert loaded and shows it on request through the shared advert client. The
 * cycle feeds itself: the manager asks for the first load, and the end or failure of a show starts
 * the next one. Failed loads are repeated from their callback, counted in a static that a
 * successful load sets back to zero.
 */
#include "AdsScripts/InterstitialAdsScript.h"

#include "AdsScripts/AdsManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

ENG_REGISTER_COMPONENT(InterstitialAdsScript);

namespace {
const std::string kTag = "[Log Ads][Interstitial Ad] ";
} // namespace

void InterstitialAdsScript::Awake() {
  _unitIdInterstitalAd = androidAdUnitId_Interstitial;
  _AdsManagerScriptRef = Object().GetComponent<AdsManagerScript>();
}

// Read from the manager at each call, so a change of its switches takes effect on the next load or
// show.
bool InterstitialAdsScript::IsInUse() const {
  return _AdsManagerScriptRef && _AdsManagerScriptRef->isAdEnabled && _AdsManagerScriptRef->isInterstitialAdInUse;
}

void InterstitialAdsScript::LoadAd() {
  if (!IsInUse()) return;
  eng::Log::Info(kTag + "Ad Unit is loading content: " + _unitIdInterstitalAd);
  AdsManagerScript::Client().Load(_unitIdInterstitalAd, ListenerRef());
}

void InterstitialAdsScript::ShowAd() {
  if (!IsInUse()) return;
  eng::Log::Info(kTag + "Ad Unit is showing content: " + _unitIdInterstitalAd);
  AdsManagerScript::Client().Show(_unitIdInterstitalAd, ListenerRef());
}

void InterstitialAdsScript::OnAdLoaded(const std::string& unitId) {
  // Loads of other units must not reset this unit's failure count.
  if (unitId != _unitIdInterstitalAd) return;
  eng::Log::Info(kTag + "Ad Unit successfully loads content: " + unitId);
  interstitialAdLoadingAttemptsCounter = 0;
}

void InterstitialAdsScript::OnAdFailedToLoad(const std::string& unitId, const std::string& error, const std::string& message) {
  eng::Log::Info(kTag + "Error loading Ad Unit: " + unitId + " - " + error + " - " + message);
  ++interstitialAdLoadingAttemptsCounter;
  // With a limit of 3, the third failure in a row still loads again and the fourth does not.
  if (interstitialAdLoadingAttemptsCounter <= kLoadRetries) LoadAd();
}

void InterstitialAdsScript::OnShowComplete(const std::string& unitId, eng::AdvertShowCompletion completion) {
  if (unitId == _unitIdInterstitalAd) {
    eng::Log::Info(kTag + "Ad Unit " + unitId + " show completed with result: " + eng::ToString(completion));
  }
  // Whether it was watched or skipped, the advert has been used, so the next one is requested now
  // to be ready for the following show.
  LoadAd();
}

void InterstitialAdsScript::OnShowFailure(const std::string& unitId, const std::string& error, const std::string& message) {
  eng::Log::Info(kTag + "Error showing Ad Unit " + unitId + ": " + error + " - " + message);
  LoadAd();
}
