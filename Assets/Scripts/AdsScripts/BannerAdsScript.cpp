/*
 * Loads, shows and hides the banner through the shared advert client, which reports back to this
 * component's callbacks. Loading and showing are separate steps: OnBannerLoaded sets a flag, and
 * ShowBannerAd goes to the client only when that flag is set. Failed loads are repeated from the
 * error callback up to a limit, and a successful load resets the count.
 */
#include "AdsScripts/BannerAdsScript.h"

#include "AdsScripts/AdsManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

ENG_REGISTER_COMPONENT(BannerAdsScript);

namespace {
const std::string kTag = "[Log Ads][Banner Ad] ";
} // namespace

void BannerAdsScript::Awake() {
  _adUnitIdBannerAd = androidAdUnitId_Banner;
  _AdsManagerScriptRef = Object().GetComponent<AdsManagerScript>();
}

void BannerAdsScript::Start() { AdsManagerScript::Client().SetBannerPosition(_bannerPosition); }

bool BannerAdsScript::IsInUse() const {
  return _AdsManagerScriptRef && _AdsManagerScriptRef->isAdEnabled && _AdsManagerScriptRef->isBannerAdsInUse;
}

void BannerAdsScript::LoadBanner() {
  // Cleared before the switch test, so a banner that is out of use never counts as loaded.
  isBannerAdLoaded = false;
  if (!IsInUse()) return;
  AdsManagerScript::Client().LoadBanner(_adUnitIdBannerAd, ListenerRef());
  eng::Log::Info(kTag + "Ad Unit is loading content: " + _adUnitIdBannerAd + " , options = loaded and error callbacks");
}

void BannerAdsScript::OnBannerLoaded() {
  eng::Log::Info(kTag + "Ad Unit successfully loads content: " + _adUnitIdBannerAd);
  isBannerAdLoaded = true;
  bannerAdLoadingAttemptsCounter = 0;
}

void BannerAdsScript::OnBannerError(const std::string& message) {
  eng::Log::Info(kTag + "Banner Error: " + message);
  isBannerAdLoaded = false;
  ++bannerAdLoadingAttemptsCounter;
  // Failures one to three each start another load; the fourth makes the count 4 and ends the
  // chain.
  if (bannerAdLoadingAttemptsCounter <= kLoadRetries) LoadBanner();
}

void BannerAdsScript::ShowBannerAd() {
  if (!IsInUse()) return;
  if (!isBannerAdLoaded) {
    eng::Log::Info(kTag + "Ad Unit is NOT showing content, because Ad was not previously loaded. isBannerAdLoaded = " +
                   (isBannerAdLoaded ? "True" : "False"));
    // This only starts the load. OnBannerLoaded sets the flag without showing anything, so the
    // banner needs another ShowBannerAd call.
    LoadBanner();
    return;
  }
  AdsManagerScript::Client().ShowBanner(_adUnitIdBannerAd, ListenerRef());
  eng::Log::Info(kTag + "Banner showed");
}

void BannerAdsScript::HideBannerAd() {
  AdsManagerScript::Client().HideBanner();
  eng::Log::Info(kTag + "Banner hidden");
}

void BannerAdsScript::OnBannerClicked() { eng::Log::Info(kTag + "Banner was clicked"); }
void BannerAdsScript::OnBannerShown() { eng::Log::Info(kTag + "Banner shown"); }
void BannerAdsScript::OnBannerHidden() { eng::Log::Info(kTag + "Banner hidden"); }
