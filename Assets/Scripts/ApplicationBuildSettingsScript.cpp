/*
 * Connects the build settings to the engine: the component is registered, and its values are
 * passed one by one to a field visitor under fixed text keys. It has no behaviour of its own;
 * other components find it in the scene and read its public members.
 */
#include "ApplicationBuildSettingsScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(ApplicationBuildSettingsScript);

// A new setting needs a member in the header and a line here; without the line the visitor never
// sees it and it stays at its header default.
void ApplicationBuildSettingsScript::Fields(eng::FieldVisitor& f) {
  f.Field("usedPlatformType", usedPlatformType);
  f.Field("levelsAmountInGame", levelsAmountInGame);
  f.Field("levelsPerEpisode", levelsPerEpisode);
  f.Field("episodesTresholdsArray", episodesTresholdsArray);
  f.Field("applicationVersion", applicationVersion);
  f.Field("bundleVersionCodeAndroid", bundleVersionCodeAndroid);
  f.Field("bundleVersionCodeIOS", bundleVersionCodeIOS);
  f.Field("isRemoteConfigInTestMode", isRemoteConfigInTestMode);
  f.Field("showInfoPanelInTestMode", showInfoPanelInTestMode);
  f.Field("isDemoRelease", isDemoRelease);
  f.Field("isTestModeActive", isTestModeActive);
  f.Field("testModeLevels", testModeLevels);
  f.Field("tmRangeDown", tmRangeDown);
  f.Field("tmRangeUp", tmRangeUp);
  f.Field("testModeEpisodes", testModeEpisodes);
  // AdsManagerScript copies the advert values from here to the game ids during its Awake, so
  // changing them later does not reach a manager that is already awake.
  f.Field("isAdEnabled", isAdEnabled);
  f.Field("isTestAd", isTestAd);
  f.Field("isInterstitialAdInUse", isInterstitialAdInUse);
  f.Field("isBannerAdsInUse", isBannerAdsInUse);
  f.Field("isRewardedAdsInUse", isRewardedAdsInUse);
  f.Field("androidGameId", androidGameId);
  f.Field("iOSGameId", iOSGameId);
  f.Field("isNotificationEnabled", isNotificationEnabled);
  // The key is separate text from the member's name, so renaming the member does not change the
  // key, spelling included.
  f.Field("notificaion_Title", notificaion_Title);
  f.Field("notificationCenterType", notificationCenterType);
  f.Field("daysToFirst", daysToFirst);
  f.Field("notificaion_Text_1", notificaion_Text_1);
  f.Field("daysToSecond", daysToSecond);
  f.Field("notificaion_Text_2", notificaion_Text_2);
  f.Field("daysToThird", daysToThird);
  f.Field("notificaion_Text_3", notificaion_Text_3);
  f.Field("isRatingEnabled", isRatingEnabled);
  f.Field("isAnalyticsEnabled", isAnalyticsEnabled);
}
