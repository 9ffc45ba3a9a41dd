/*
 * Shows rewarded videos and pays the bonus that was chosen when the video was requested. ShowAd
 * copies the bonus type from the interface, OnShowComplete pays it only for a completed video, and
 * then the next video is loaded. A failed show pays nothing and, depending on the error, brings up
 * the loading panel, closes it or just loads again. The bonus type "None" stands for nothing to
 * pay throughout.
 */
#include "AdsScripts/RewardedAdsScript.h"

#include "AdsScripts/AdsManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"

ENG_REGISTER_COMPONENT(RewardedAdsScript);

namespace {
const std::string kTag = "[Log Ads][Rewarded Ad] ";
} // namespace

void RewardedAdsScript::Awake() {
  _unitIdRewardedAd = androidAdUnitId_Rewarded;
  _AdsManagerScriptRef = Object().GetComponent<AdsManagerScript>();
  // The search includes inactive objects, so a canvas that is switched off at this moment is still
  // found.
  _canvasUIScriptRef = GetScene().FindObjectOfType<CanvasUI_Script>(true);
}

bool RewardedAdsScript::IsInUse() const {
  return _AdsManagerScriptRef && _AdsManagerScriptRef->isAdEnabled && _AdsManagerScriptRef->isRewardedAdsInUse;
}

void RewardedAdsScript::LoadAd() {
  if (!IsInUse()) return;
  eng::Log::Info(kTag + "Ad Unit is loading content: " + _unitIdRewardedAd);
  AdsManagerScript::Client().Load(_unitIdRewardedAd, ListenerRef());
}

void RewardedAdsScript::ShowAd() {
  if (!IsInUse()) return;
  // Noted before the client is called, because the interface's own value may change while the
  // video runs. Without a canvas it becomes "None", and GrantFetchedBonus then pays nothing.
  fetchedBonusType = _canvasUIScriptRef ? _canvasUIScriptRef->bonusTypeUsed : "None";
  // A player asking for a video starts the load retries afresh.
  rewardedAdLoadingAttemptsCounter = 0;
  eng::Log::Info(kTag + "Ad Unit is showing content: " + _unitIdRewardedAd);
  AdsManagerScript::Client().Show(_unitIdRewardedAd, ListenerRef());
}

void RewardedAdsScript::OnAdLoaded(const std::string& unitId) {
  if (unitId != _unitIdRewardedAd) return;
  eng::Log::Info(kTag + "Ad Unit successfully loads content: " + unitId);
  rewardedAdLoadingAttemptsCounter = 0;
}

void RewardedAdsScript::OnAdFailedToLoad(const std::string& unitId, const std::string& error, const std::string& message) {
  eng::Log::Info("Error loading Ad Unit " + unitId + ": " + error + " - " + message);
  ++rewardedAdLoadingAttemptsCounter;
  // Three failures in a row each lead to another load; the fourth leaves it until ShowAd resets
  // the count or a later load is requested.
  if (rewardedAdLoadingAttemptsCounter <= kLoadRetries) LoadAd();
}

void RewardedAdsScript::OnShowComplete(const std::string& unitId, eng::AdvertShowCompletion completion) {
  if (unitId == _unitIdRewardedAd) {
    eng::Log::Info(kTag + "Ad Unit " + unitId + " show completed with result: " + eng::ToString(completion));
    // Any other result, such as a skipped video, falls through to the next load without paying.
    if (completion == eng::AdvertShowCompletion::Completed) GrantFetchedBonus();
  }
  LoadAd();
}

void RewardedAdsScript::GrantFetchedBonus() {
  if (fetchedBonusType == "None") {
    eng::Log::Info(kTag + "Not granting because bonus type : " + "None");
    return;
  }
  eng::Log::Info(kTag + "Granting bonus type : " + fetchedBonusType);
  if (!_canvasUIScriptRef) return;
  // What is paid is what was asked for when the video started, whatever was pressed since.
  _canvasUIScriptRef->bonusTypeUsed = fetchedBonusType;
  // GrantBonus takes no argument: the type is handed over in bonusTypeUsed, so it is written
  // before this call and reset only after it.
  _canvasUIScriptRef->GrantBonus();
  _canvasUIScriptRef->SetBonusTypeToNone();
}

void RewardedAdsScript::OnShowFailure(const std::string& unitId, const std::string& error, const std::string& message) {
  eng::Log::Error(kTag + "Error showing Ad Unit " + unitId + ": " + error + " - " + message);
  if (_canvasUIScriptRef && _canvasUIScriptRef->DebugText_TMPro) {
    _canvasUIScriptRef->DebugText_TMPro->Object().SetActive(false);
    _canvasUIScriptRef->DebugText_TMPro->SetText(" ----- Error : " + error + " ---- Message : " + message);
  }
  // No bonus was at stake, so the player is not shown the loading panel; a fresh load is enough.
  if (fetchedBonusType == "None") {
    LoadAd();
    return;
  }
  // A video is already on screen, so the panel would only cover it. No load is requested here, as
  // OnShowComplete does that when the running video ends.
  if (error == "ALREADY_SHOWING") {
    if (_canvasUIScriptRef && _canvasUIScriptRef->networkInfoMenuPanel) _canvasUIScriptRef->networkInfoMenuPanel->SetActive(false);
    return;
  }
  // The player is waiting for a bonus, so the panel shows that a video is being fetched while the
  // load below runs.
  if (_AdsManagerScriptRef) _AdsManagerScriptRef->DisplayLoadingAdAnimation();
  LoadAd();
}
