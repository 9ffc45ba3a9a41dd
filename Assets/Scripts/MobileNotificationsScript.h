#pragma once
#include <chrono>
#include <string>

#include "ApplicationBuildSettingsScript.h"
#include "engine/core/Component.h"

// Schedules three reminders each time a scene holding it starts, after removing those of the start
// before, so a player who stops playing is reminded a set number of days after the last start.
class MobileNotificationsScript : public eng::Component {
public:
  ApplicationBuildSettingsScript* applicationBuildSettingsScriptRef = nullptr;
  bool isNotificationEnabled = false;
  platformUsedEnum notificationCenterType = platformUsedEnum::ANDROID;
  std::string notificaion_Title;
  int daysToFirst = 1;
  std::string notificaion_Text_1;
  int daysToSecond = 1;
  std::string notificaion_Text_2;
  int daysToThird = 1;
  std::string notificaion_Text_3;

  void Awake() override;
  void Start() override;

  void CollectMobileNotificationVariablesValuesFromAppBuildScript();
  // The same local clock time the given number of days later (a day over a clock change stays 18:00).
  static std::chrono::system_clock::time_point SameTimeDaysLater(std::chrono::system_clock::time_point from, int days);

private:
  void ScheduleAndroidReminders();
};
