#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/NotificationService.h"

namespace eng {

// Keeps the reminders in notifications.json in the data folder, rewritten whole (through a temporary
// file and a rename) after every change, so another program (or a person) can see what would show
// when. A desktop has no tray: a reminder whose time has passed counts as shown.
class DesktopNotifications final : public NotificationService {
public:
  struct Entry {
    int id = 0;
    std::string channel;
    Notification notification;
  };

  explicit DesktopNotifications(std::filesystem::path file, Clock::time_point (*now)() = &Clock::now);

  void CancelAllDisplayedNotifications() override;
  void CancelAllScheduledNotifications() override;
  void RegisterNotificationChannel(const Channel& channel) override;
  int SendNotification(const Notification& notification, const std::string& channelId) override;
  void ChangeTogether(const std::function<void()>& changes) override;

  const std::vector<Entry>& Reminders() const { return reminders_; }
  const std::vector<Channel>& Channels() const { return channels_; }
  // Local time with its offset from UTC, as written in the file: "2026-12-26T18:00:00+0100".
  static std::string LocalIsoTime(Clock::time_point time);

private:
  void Load();
  // Writes the file after a change, unless a group of changes is under way or it already holds this.
  void Save();
  void Write();
  const Channel* FindChannel(const std::string& id) const;

  std::filesystem::path file_;
  Clock::time_point (*now_)();
  std::vector<Channel> channels_;
  std::vector<Entry> reminders_;
  int nextId_ = 1;
  std::string written_;   // what the file holds, as read or last written
  int grouped_ = 0;       // groups of changes under way
  bool changed_ = false;  // a change in a group is still to be written
  bool reportedWriteFailure_ = false; // said once for the run
};

} // namespace eng
