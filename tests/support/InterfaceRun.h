#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AdsScripts/AdsManagerScript.h"
#include "AdsScripts/BannerAdsScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "AdsScripts/RewardedAdsScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/services/ScriptedAdvertService.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

// The advert client and counters of a new program run: a headless client that has not been
// initialised yet, no credit of skipped adverts, the pattern at its start.
inline eng::ScriptedAdvertService& ResetAdverts() {
  auto client = std::make_unique<eng::ScriptedAdvertService>();
  eng::ScriptedAdvertService& ref = *client;
  eng::AdvertService::SetCurrent(std::move(client));
  AdsManagerScript::adTurnCounterIndex = 0;
  InterstitialAdsScript::interstitialAdPauseCounter = 0;
  InterstitialAdsScript::interstitialAdLoadingAttemptsCounter = 0;
  RewardedAdsScript::rewardedAdLoadingAttemptsCounter = 0;
  BannerAdsScript::isBannerAdLoaded = false;
  BannerAdsScript::bannerAdLoadingAttemptsCounter = 0;
  return ref;
}

// The start of a headless run with the interface, as a new program run has it: no input held, a
// 540 x 960 screen, a fresh data folder of its own (returned), the interface and animation
// systems, and every tutorial and quick-restart counter at its start.
inline std::filesystem::path StartInterfaceRun(eng::Harness& harness, const std::string& purpose) {
  harness.GetInput().Reset();
  eng::Screen::SetSize(540, 960);
  static int n = 0;
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                  ("crumbtrail-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
  std::filesystem::remove_all(dataDir);
  eng::DataFolders::SetDataDir(dataDir);
  harness.GetEngine().AddSystem(std::make_unique<eng::UiSystem>(harness.GetEngine()));
  harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
  CanvasUI_Script::static_restartWithNoAdsCounter = 0;
  CanvasUI_Script::static_AdsCounter_NewLevelOened = 0;
  CanvasUI_Script::displaySupportMenuPanelCounter = 0;
  ResetAdverts();
  CanvasUI_Script::static_shallDisplayTutorial_1 = CanvasUI_Script::static_shallDisplayTutorial_2 = true;
  CanvasUI_Script::static_shallDisplayTutorial_3 = CanvasUI_Script::static_shallDisplayTutorial_4 = true;
  return dataDir;
}

} // namespace testsupport
