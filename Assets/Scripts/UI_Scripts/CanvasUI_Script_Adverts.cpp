// The advert before a scene load: the cyclic pattern says on which changes one may come, the
// player's credit of skipped adverts is spent first, and every so often a rewarded video without a
// bonus takes the interstitial's place. The load goes on at once; it does not wait for the advert.
#include "AdsScripts/AdsManagerScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"

namespace {
constexpr int kAdvertsBeforeRewardedInPlace = 10; // counted as 1 per advert turn, 2 where a video may come
constexpr int kFirstLevelWithAdverts = 4;

int LevelNumber(const std::string& selection) {
  try {
    return std::stoi(selection);
  } catch (const std::exception&) {
    return 0;
  }
}
} // namespace

bool CanvasUI_Script::AreBannersOn() const {
  return _adsManagerScriptRef && _adsManagerScriptRef->isBannerAdsInUse && _adsManagerScriptRef->isAdEnabled;
}

bool CanvasUI_Script::DetermineIsAddDisplayed() {
  if (!_adsManagerScriptRef) return false;
  const std::vector<int>& pattern = _adsManagerScriptRef->adsOccurancyArray;
  int& index = AdsManagerScript::adTurnCounterIndex;
  ++index;
  if (index >= static_cast<int>(pattern.size())) index = 0;
  // An empty pattern never offers a turn.
  if (pattern.empty()) return false;
  const bool startMenuUp = startMenuPanel && startMenuPanel->ActiveInHierarchy();
  return LevelNumber(GameManagerScript::staticSelectedCurrentScene) >= kFirstLevelWithAdverts && pattern[index] != 0 && !startMenuUp;
}

void CanvasUI_Script::PlayAdsThenLoadScene(bool isRewardedAdAllowed) {
  if (DetermineIsAddDisplayed()) {
    FadeInTheUICover();
    if (audioManagerScriptRef) {
      audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType("SoundEffects", 0.0f);
      audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType("Music", 0.0f);
    }
    ++static_AdsCounter_NewLevelOened;
    int& credit = InterstitialAdsScript::interstitialAdPauseCounter;
    if (credit > 0) {
      --credit;
      eng::Log::Info("[Log Ads][Interstitial Ad] PauseAds counter is decreased and equals: " + std::to_string(credit));
      if (gameManagerScriptRef) gameManagerScriptRef->SaveGameDataToFile();
    } else if (isRewardedAdAllowed && ++static_AdsCounter_NewLevelOened >= kAdvertsBeforeRewardedInPlace) {
      static_AdsCounter_NewLevelOened = 0;
      bonusTypeUsed = "None";
      _adsManagerScriptRef->ShowRewardedAd();
    } else {
      _adsManagerScriptRef->ShowInterstitialAd();
    }
  }
  StartRoutine(LoadPlayableScene(0.0f));
}

eng::Routine CanvasUI_Script::ShowBannerAsWithDelay(float givenDelay) {
  co_await eng::WaitRealSeconds{givenDelay};
  // A pause already lifted keeps the banner away.
  if (_adsManagerScriptRef && isGamePaused) _adsManagerScriptRef->ShowBannerAd(true);
}
