#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// Local reminders of the phone: channels to post on, reminders scheduled for a moment, and the
// cancelling of those already shown and those still to come.
class NotificationService {
public:
  using Clock = std::chrono::system_clock;

  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // none 0, low 2, default 3, high 4
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::string lockScreenVisibility = "Private";
  };
  struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Clock::time_point fireTime;
  };

  virtual ~NotificationService() = default;
  virtual void CancelAllDisplayedNotifications() = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void RegisterNotificationChannel(const Channel& channel) = 0;
  // Schedules the reminder on a registered channel; returns its identifier.
  virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
  // Runs a group of the calls above as one change: a service that keeps its reminders in a file
  // writes it once for the group rather than after every call.
  virtual void ChangeTogether(const std::function<void()>& changes) { changes(); }

  // The service of this run; by default the desktop form, kept in the data folder.
  static NotificationService& Current();
  static void SetCurrent(std::unique_ptr<NotificationService> service);
};

} // namespace eng
