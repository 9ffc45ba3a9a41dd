#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/AdvertService.h"

class ApplicationBuildSettingsScript;
class BannerAdsScript;
class CanvasUI_Script;
class InterstitialAdsScript;
class RewardedAdsScript;

// The advert manager on "Ads Manager": takes the build's advert switches, initialises the advert
// client once per run and is the interface's way to the three advert kinds on the same object.
class AdsManagerScript : public eng::Component, public eng::AdvertListener {
public:
  bool isAdEnabled = false;
  bool isTestAd = false;
  bool isInterstitialAdInUse = false;
  bool isBannerAdsInUse = false;
  bool isRewardedAdsInUse = false;
  std::string androidGameId;
  std::string iOSGameId;
  std::string _gameId;
  // The cyclic pattern of scene changes on which an advert may come (one flag per turn).
  std::vector<int> adsOccurancyArray; // 1: an advert may come on that turn
  static inline int adTurnCounterIndex = 0;

  CanvasUI_Script* _canvasUIScriptRef = nullptr;
  ApplicationBuildSettingsScript* _applicationBuildSettingsScriptRef = nullptr;
  InterstitialAdsScript* _interstitialAdsScriptRef = nullptr;
  RewardedAdsScript* _rewardedAdsScriptRef = nullptr;
  BannerAdsScript* _bannerAdsScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void CopyFlagsFromBuildSettings();

  void InitializeAds();
  void ShowInterstitialAd();
  void ShowRewardedAd();
  void ShowBannerAd(bool isShown);
  void DisplayLoadingAdAnimation();

  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;

  // How the advert client holds this manager: weakly, so a callback after the scene is gone is dropped.
  static eng::AdvertService& Client() { return eng::AdvertService::Current(); }

private:
  void LoadAdvertsInUse();
};
