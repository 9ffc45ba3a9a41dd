/*
 * Declares the banner component, which is both a scene component and the listener that the advert
 * client calls back.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdvertService.h"

class AdsManagerScript;

// The banner strip at the bottom of the screen, shown while the game is paused.
class BannerAdsScript : public eng::Component, public eng::AdvertListener {
public:
  static constexpr int kLoadRetries = 3;
  // Static, like the failure count below, so both outlast the component when a scene is replaced.
  static inline bool isBannerAdLoaded = false;
  static inline int bannerAdLoadingAttemptsCounter = 0;

  std::string androidAdUnitId_Banner = "Android_Banner";
  std::string iOSAdUnitId_Banner = "iOS_Banner";
  // The unit id used in client calls, filled in Awake.
  std::string _adUnitIdBannerAd;
  eng::BannerPosition _bannerPosition = eng::BannerPosition::BottomCenter;
  AdsManagerScript* _AdsManagerScriptRef = nullptr;

  void Awake() override;
  void Start() override;
  void LoadBanner();
  void ShowBannerAd();
  void HideBannerAd();

  void OnBannerLoaded() override;
  void OnBannerError(const std::string& message) override;
  void OnBannerClicked() override;
  void OnBannerShown() override;
  void OnBannerHidden() override;

private:
  // False without an advert manager on the same object, or with either the master or the banner
  // switch off.
  bool IsInUse() const;
};
