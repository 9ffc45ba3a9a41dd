/*
 * Declares the plain data component that holds one build's settings, with the platform enum used
 * by two of them. The defaults are zero, empty or false, so a feature stays off until the scene
 * switches it on.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"

enum class platformUsedEnum { ANDROID = 0, iOS = 1 };
// The names are listed in the order of the values, 0 then 1, so a new platform has to be added to
// both lists in the same place.
ENG_ENUM_NAMES(platformUsedEnum, "ANDROID", "iOS");

// What differs between builds: level counts, episode layout, versions, test switches, adverts,
// reminders and rating. Every value is set on the scene's component; every other component reads it.
class ApplicationBuildSettingsScript : public eng::Component {
public:
  platformUsedEnum usedPlatformType = platformUsedEnum::ANDROID;
  int levelsAmountInGame = 0;
  int levelsPerEpisode = 0;
  std::vector<int> episodesTresholdsArray;
  std::string applicationVersion;
  int bundleVersionCodeAndroid = 0;
  // Text, unlike the Android code above: an iOS bundle version may contain dots, while Android
  // requires a whole number.
  std::string bundleVersionCodeIOS;
  bool isRemoteConfigInTestMode = false;
  bool showInfoPanelInTestMode = false;
  bool isDemoRelease = false;
  bool isTestModeActive = false;
  int testModeLevels = 0;
  int tmRangeDown = 0;
  int tmRangeUp = 0;
  int testModeEpisodes = 0;
  // The master switch: with it off, the three kinds below stay unused whatever their own switches
  // say.
  bool isAdEnabled = false;
  bool isTestAd = false;
  bool isInterstitialAdInUse = false;
  bool isBannerAdsInUse = false;
  bool isRewardedAdsInUse = false;
  std::string androidGameId;
  std::string iOSGameId;
  bool isNotificationEnabled = false;
  std::string notificaion_Title;
  // Set independently of usedPlatformType; nothing here keeps the two equal.
  platformUsedEnum notificationCenterType = platformUsedEnum::ANDROID;
  int daysToFirst = 0;
  std::string notificaion_Text_1;
  int daysToSecond = 0;
  std::string notificaion_Text_2;
  int daysToThird = 0;
  std::string notificaion_Text_3;
  bool isRatingEnabled = false;
  bool isAnalyticsEnabled = false;

  void Fields(eng::FieldVisitor& f) override;
};
