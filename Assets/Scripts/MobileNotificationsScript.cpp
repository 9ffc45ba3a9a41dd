/*
 * Copies the reminder settings from the scene's build settings and turns them into three scheduled
 * notifications. Awake collects the values and Start brings the day counts within range before
 * scheduling, so the collecting must come first. ScheduleAndroidReminders then replaces the
 * earlier reminders, using SameTimeDaysLater for each delivery time.
 */
#include "MobileNotificationsScript.h"

#include <algorithm>
#include <ctime>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/NotificationService.h"

ENG_REGISTER_COMPONENT(MobileNotificationsScript);

namespace {

// Used both to register the channel and to send to it; the two must agree, or the reminders would
// name a channel that was not registered here.
constexpr const char* kChannelId = "channel_01";
constexpr int kFewestDays = 1;
// The warning below spells out 1..20 as text, so a change to either limit has to be made there
// too.
constexpr int kMostDays = 20;

// The build allows 1 to 20 days; a value outside is said and brought within.
int DaysWithinRange(int days, const char* name) {
  // For example, 0 becomes 1, 35 becomes 20, and 7 stays 7 without a warning.
  int kept = std::clamp(days, kFewestDays, kMostDays);
  if (kept != days)
    eng::Log::Warning(std::string("Reminder setting ") + name + " = " + std::to_string(days) + " is outside 1..20; using " +
                      std::to_string(kept));
  return kept;
}

} // namespace

void MobileNotificationsScript::Awake() { CollectMobileNotificationVariablesValuesFromAppBuildScript(); }

void MobileNotificationsScript::CollectMobileNotificationVariablesValuesFromAppBuildScript() {
  applicationBuildSettingsScriptRef = GetScene().FindObjectOfType<ApplicationBuildSettingsScript>();
  const ApplicationBuildSettingsScript* b = applicationBuildSettingsScriptRef;
  if (!b) {
    eng::Log::Warning("Reminders: no build settings in the scene; none are scheduled");
    // Start tests this flag, so clearing it is what stops the scheduling when there are no
    // settings to copy.
    isNotificationEnabled = false;
    return;
  }
  // The values are copied, so the clamping in Start changes this component's numbers and leaves
  // the build settings as they were.
  isNotificationEnabled = b->isNotificationEnabled;
  notificationCenterType = b->notificationCenterType;
  notificaion_Title = b->notificaion_Title;
  daysToFirst = b->daysToFirst;
  notificaion_Text_1 = b->notificaion_Text_1;
  daysToSecond = b->daysToSecond;
  notificaion_Text_2 = b->notificaion_Text_2;
  daysToThird = b->daysToThird;
  notificaion_Text_3 = b->notificaion_Text_3;
}

void MobileNotificationsScript::Start() {
  if (!isNotificationEnabled) return;
  daysToFirst = DaysWithinRange(daysToFirst, "daysToFirst");
  daysToSecond = DaysWithinRange(daysToSecond, "daysToSecond");
  daysToThird = DaysWithinRange(daysToThird, "daysToThird");
  // These three lines log, in Polish, how many days after the last start of the game each reminder
  // comes; they show the values after clamping.
  eng::Log::Info("Powiadomienia pierwsze po " + std::to_string(daysToFirst) + " dniach od ostatniego wlaczenia gry");
  eng::Log::Info("Powiadomienia drugie po " + std::to_string(daysToSecond) + " dniach od ostatniego wlaczenia gry");
  eng::Log::Info("Powiadomienia trzecie po " + std::to_string(daysToThird) + " dniach od ostatniego wlaczenia gry");
  switch (notificationCenterType) {
  case platformUsedEnum::ANDROID: ScheduleAndroidReminders(); break;
  case platformUsedEnum::iOS: eng::Log::Error("Implementuj Mobile Notifications dla iOS !"); break;
  }
}

std::chrono::system_clock::time_point MobileNotificationsScript::SameTimeDaysLater(std::chrono::system_clock::time_point from,
                                                                                   int days) {
  std::time_t t = std::chrono::system_clock::to_time_t(from);
  std::tm local{};
  localtime_r(&t, &local);
  // The day may run past the end of the month, because mktime carries it over: 30 January plus 3
  // gives day 33, which becomes 2 February.
  local.tm_mday += days;
  local.tm_isdst = -1; // let the calendar say whether that day is in summer time
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

void MobileNotificationsScript::ScheduleAndroidReminders() {
  eng::NotificationService& service = eng::NotificationService::Current();
  // The old reminders go and the new ones come as one change to the service.
  service.ChangeTogether([&] {
    // Both kinds are cleared first: reminders already on display and those still waiting.
    // Cancelling after the sends would remove the new ones as well.
    service.CancelAllDisplayedNotifications();
    service.CancelAllScheduledNotifications();

    eng::NotificationService::Channel channel;
    channel.id = kChannelId;
    channel.name = "Notification Channel";
    channel.description = "Reminder notifications";
    channel.importance = 3;
    // The channel has to exist before anything is sent to it, since Android drops notifications
    // for an unknown channel.
    service.RegisterNotificationChannel(channel);

    // Read once, so that all three reminders count their days from the same moment.
    const auto now = std::chrono::system_clock::now();
    auto reminder = [&](const std::string& text, int days) {
      return eng::NotificationService::Notification{notificaion_Title, text, "icon_small", "icon_large", SameTimeDaysLater(now, days)};
    };
    const eng::NotificationService::Notification reminders[] = {
        reminder(notificaion_Text_1, daysToFirst), reminder(notificaion_Text_2, daysToSecond), reminder(notificaion_Text_3, daysToThird)};
    for (const auto& r : reminders) service.SendNotification(r, kChannelId);
  });
}
