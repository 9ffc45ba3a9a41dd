#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdvertService.h"

class AdsManagerScript;

// Full-screen adverts between levels. The pause counter is the player's saved credit of
// interstitials to skip; it lives for the whole run and is kept in the saved file.
class InterstitialAdsScript : public eng::Component, public eng::AdvertListener {
public:
  static constexpr int kLoadRetries = 3;
  static inline int interstitialAdPauseCounter = 0;
  static inline int interstitialAdLoadingAttemptsCounter = 0;

  std::string androidAdUnitId_Interstitial = "Android_Interstitial";
  std::string iOsAdUnitId_Interstitial = "iOS_Interstitial";
  std::string _unitIdInterstitalAd;
  AdsManagerScript* _AdsManagerScriptRef = nullptr;

  void Awake() override;
  void LoadAd();
  void ShowAd();

  void OnAdLoaded(const std::string& unitId) override;
  void OnAdFailedToLoad(const std::string& unitId, const std::string& error, const std::string& message) override;
  void OnShowComplete(const std::string& unitId, eng::AdvertShowCompletion completion) override;
  void OnShowFailure(const std::string& unitId, const std::string& error, const std::string& message) override;

private:
  bool IsInUse() const;
};
