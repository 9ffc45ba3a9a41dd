#pragma once
#include "engine/core/Component.h"

class ApplicationBuildSettingsScript;

// The advert manager. So far it carries the build's advert switches, copied when it is created, for
// the interface to read; showing adverts comes with the advert services.
class AdsManagerScript : public eng::Component {
public:
  ApplicationBuildSettingsScript* _applicationBuildSettingsScriptRef = nullptr;
  bool isAdEnabled = false;
  bool isTestAd = false;
  bool isInterstitialAdInUse = false;
  bool isBannerAdsInUse = false;
  bool isRewardedAdsInUse = false;

  void Awake() override;
  void CopyFlagsFromBuildSettings();
};
