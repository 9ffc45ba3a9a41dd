// The offer of a newer build from the store, at most once a calendar day in a run.
#include <charconv>
#include <ctime>

#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"

namespace {

// Whether the store's release is newer than the running build: the store has a version and a
// build number, a different version text, and a higher build number.
bool IsStoreBuildNewer(const std::string& storeVersion, int storeBuild, const std::string& runningVersion, int runningBuild) {
  return !storeVersion.empty() && storeBuild != 0 && storeVersion != runningVersion && runningBuild < storeBuild;
}

} // namespace

long long CanvasUI_Script::TodayAsDayNumber() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::tm midnight{};
  midnight.tm_year = local.tm_year;
  midnight.tm_mon = local.tm_mon;
  midnight.tm_mday = local.tm_mday;
  return static_cast<long long>(timegm(&midnight) / 86400);
}

eng::Routine CanvasUI_Script::CheckIfGameUpdateAvailable() {
  SetActive(infoUpdateGameMenuPanel, false);
  if (GameManagerScript::static_dayWhenUpdateInfoWasDisplayed == TodayAsDayNumber()) co_return;
  co_await eng::WaitRealSeconds{1.0f};
  const ApplicationBuildSettingsScript* build = _applicationBuildSettingsScriptRef;
  const GameManagerScript* gm = gameManagerScriptRef;
  if (!build || !gm) co_return;
  if (build->isRemoteConfigInTestMode) {
    // No date is recorded in test mode, so the panel comes in every scene.
    if (build->showInfoPanelInTestMode) ShowGameUpdateMenuPanel();
    co_return;
  }
  if (IsUpdateOfferedFor(*build, *gm)) {
    GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = TodayAsDayNumber();
    ShowGameUpdateMenuPanel();
  }
}

bool CanvasUI_Script::IsUpdateOfferedFor(const ApplicationBuildSettingsScript& build, const GameManagerScript& gm) {
  switch (build.usedPlatformType) {
  case platformUsedEnum::ANDROID:
    eng::Log::Info("Application version " + build.applicationVersion + "\n  bundleVersionCode Android = " +
                   std::to_string(build.bundleVersionCodeAndroid) + " |  versionNumber PlayStore = " + gm.versionNumberPlayStore +
                   " |  bandleNumber PlayStore = " + std::to_string(gm.bandleNumberPlayStore));
    return IsStoreBuildNewer(gm.versionNumberPlayStore, gm.bandleNumberPlayStore, build.applicationVersion,
                             build.bundleVersionCodeAndroid);
  case platformUsedEnum::iOS: {
    eng::Log::Info("Application version " + build.applicationVersion + "\n  bundleVersionCode iOS = " + build.bundleVersionCodeIOS +
                   " |  versionNumber AppStore = " + gm.versionNumberAppStore +
                   " |  bandleNumber AppStore = " + std::to_string(gm.bandleNumberAppStore));
    // The iOS build number is text; the same rule as on Android applies once it reads as a number.
    int runningBuild = 0;
    const std::string& text = build.bundleVersionCodeIOS;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runningBuild);
    if (error != std::errc() || end != text.data() + text.size()) {
      eng::Log::Warning("The iOS build number \"" + text + "\" is not a whole number; no update is offered");
      return false;
    }
    return IsStoreBuildNewer(gm.versionNumberAppStore, gm.bandleNumberAppStore, build.applicationVersion, runningBuild);
  }
  }
  return false;
}

void CanvasUI_Script::ShowGameUpdateMenuPanel() {
  SetActive(infoUpdateGameMenuPanel, true);
  StartRoutine(PauseWhileUpdatePanelIsUp(3.0f));
}

// The level stands still behind the offer, but only while the offer is still up: a player who
// already closed it plays on.
eng::Routine CanvasUI_Script::PauseWhileUpdatePanelIsUp(float givenDelay) {
  co_await eng::WaitRealSeconds{givenDelay};
  if (infoUpdateGameMenuPanel && infoUpdateGameMenuPanel->ActiveSelf()) ActivatePauseLevel(false);
}

void CanvasUI_Script::OpenStoreToUpdate() {
  OpenGameStorePage();
  CloseGameUpdateMenuPanel();
}
