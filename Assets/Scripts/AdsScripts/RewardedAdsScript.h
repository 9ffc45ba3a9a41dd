#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdvertService.h"

class AdsManagerScript;
class CanvasUI_Script;

// Video adverts that pay a bonus when watched to the end. The bonus is the one the interface had
// noted when the video started; a skipped or failed video pays nothing.
class RewardedAdsScript : public eng::Component, public eng::AdvertListener {
public:
  // Failed loads are retried this many times since the last success, then only when a video is asked for.
  static constexpr int kLoadRetries = 3;
  static inline int rewardedAdLoadingAttemptsCounter = 0;

  std::string androidAdUnitId_Rewarded = "Android_Rewarded";
  std::string iOSAdUnitId_Rewarded = "iOS_Rewarded";
  std::string _unitIdRewardedAd;
  std::string fetchedBonusType = "None";
  AdsManagerScript* _AdsManagerScriptRef = nullptr;
  CanvasUI_Script* _canvasUIScriptRef = nullptr;

  void Awake() override;
  void LoadAd();
  void ShowAd();

  void OnAdLoaded(const std::string& unitId) override;
  void OnAdFailedToLoad(const std::string& unitId, const std::string& error, const std::string& message) override;
  void OnShowComplete(const std::string& unitId, eng::AdvertShowCompletion completion) override;
  void OnShowFailure(const std::string& unitId, const std::string& error, const std::string& message) override;

private:
  bool IsInUse() const;
  void GrantFetchedBonus();
};
