/*
 * Keeps notification channels and reminders in memory and mirrors them to a JSON file, which is
 * read once at construction. Each change goes through Save, which either writes at once or, inside
 * ChangeTogether, leaves a mark so that the group writes when it ends. Write builds the whole
 * document and compares it with the text last read or written before it touches the disk. Nothing
 * here displays a reminder: its fire time, set against the clock passed to the constructor,
 * decides whether it counts as shown or still to come.
 */
#include "engine/services/DesktopNotifications.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolders.h"

namespace eng {
namespace {

using json = nlohmann::ordered_json;

std::unique_ptr<NotificationService>& Slot() {
  static std::unique_ptr<NotificationService> service;
  return service;
}

// Fractions of a second are dropped, so a reminder set for 1000.9 s is written as 1000 and comes
// back from the file as 1000.
long long SecondsSinceEpoch(NotificationService::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

json ChannelJson(const NotificationService::Channel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"importance", c.importance},
          {"canBypassDnd", c.canBypassDnd},
          {"canShowBadge", c.canShowBadge},
          {"enableLights", c.enableLights},
          {"enableVibration", c.enableVibration},
          {"lockScreenVisibility", c.lockScreenVisibility}};
}

// The fire time is written twice: fireTime is for people to read, and only fireTimeUnix is read
// back by EntryFrom. A change of time zone therefore does not move a reminder.
json EntryJson(const DesktopNotifications::Entry& e) {
  const auto& n = e.notification;
  return {{"id", e.id},           {"channel", e.channel},        {"title", n.title},
          {"text", n.text},       {"smallIcon", n.smallIcon},    {"largeIcon", n.largeIcon},
          {"fireTime", DesktopNotifications::LocalIsoTime(n.fireTime)}, {"fireTimeUnix", SecondsSinceEpoch(n.fireTime)}};
}

// Only the id is required: at() throws without it, while the other keys fall back to the same
// defaults as Channel. A key holding the wrong type throws too, and Load then rejects the whole
// file.
NotificationService::Channel ChannelFrom(const json& j) {
  NotificationService::Channel c;
  c.id = j.at("id").get<std::string>();
  c.name = j.value("name", "");
  c.description = j.value("description", "");
  c.importance = j.value("importance", 3);
  c.canBypassDnd = j.value("canBypassDnd", false);
  c.canShowBadge = j.value("canShowBadge", false);
  c.enableLights = j.value("enableLights", false);
  c.enableVibration = j.value("enableVibration", false);
  c.lockScreenVisibility = j.value("lockScreenVisibility", "Private");
  return c;
}

DesktopNotifications::Entry EntryFrom(const json& j) {
  DesktopNotifications::Entry e;
  e.id = j.at("id").get<int>();
  e.channel = j.value("channel", "");
  e.notification.title = j.value("title", "");
  e.notification.text = j.value("text", "");
  e.notification.smallIcon = j.value("smallIcon", "");
  e.notification.largeIcon = j.value("largeIcon", "");
  // Required like the id, since without a time the reminder could be counted neither as shown nor
  // as still to come.
  e.notification.fireTime = NotificationService::Clock::time_point(std::chrono::seconds(j.at("fireTimeUnix").get<long long>()));
  return e;
}

} // namespace

NotificationService& NotificationService::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopNotifications>(DataFolders::DataDir() / "notifications.json");
  return *Slot();
}

void NotificationService::SetCurrent(std::unique_ptr<NotificationService> service) { Slot() = std::move(service); }

DesktopNotifications::DesktopNotifications(std::filesystem::path file, Clock::time_point (*now)())
    : file_(std::move(file)), now_(now) {
  Load();
}

std::string DesktopNotifications::LocalIsoTime(Clock::time_point time) {
  std::time_t t = Clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

// What the file held at the last run. A damaged file is said once and replaced at the next change;
// the game schedules its reminders afresh at every start, so nothing of worth is lost.
void DesktopNotifications::Load() {
  FileReadResult read = ReadWholeFile(file_, size_t{1} << 20);
  // No file yet, as on a first run, is normal and is not logged.
  if (read.missing) return;
  if (!read.ok) {
    Log::Warning("Notifications: " + read.error + "; starting with no reminders");
    return;
  }
  try {
    json doc = json::parse(read.bytes.begin(), read.bytes.end());
    // Filled aside and moved into the members only after everything has parsed, so an entry that
    // throws halfway leaves no partial state behind.
    std::vector<Channel> channels;
    std::vector<Entry> reminders;
    for (const json& c : doc.at("channels")) channels.push_back(ChannelFrom(c));
    for (const json& r : doc.at("scheduled")) reminders.push_back(EntryFrom(r));
    int nextId = doc.value("nextId", 1);
    // Keeps new ids clear of those in use even if the stored counter is too low: with nextId 4 and
    // a reminder numbered 7, the next id is 8.
    for (const Entry& e : reminders) nextId = std::max(nextId, e.id + 1);
    channels_ = std::move(channels);
    reminders_ = std::move(reminders);
    nextId_ = nextId;
    written_.assign(read.bytes.begin(), read.bytes.end());
  } catch (const std::exception& e) {
    Log::Warning("Notifications: " + file_.string() + " is damaged (" + e.what() + "); starting with no reminders");
  }
}

void DesktopNotifications::Save() {
  if (grouped_ > 0) {
    changed_ = true;
    return;
  }
  Write();
}

// Groups may nest. An inner group brings the count from 2 to 1 and writes nothing; the outer one
// brings it to 0 and writes once, if anything called Save meanwhile.
void DesktopNotifications::ChangeTogether(const std::function<void()>& changes) {
  // The group ends, and what it changed is written, however the changes end.
  struct GroupEnd {
    DesktopNotifications& service;
    ~GroupEnd() {
      if (--service.grouped_ > 0 || !service.changed_) return;
      service.changed_ = false;
      service.Write();
    }
  };
  // Raised before the guard exists, because the guard's destructor lowers it again, also when
  // changes() throws.
  ++grouped_;
  GroupEnd end{*this};
  changes();
}

void DesktopNotifications::Write() {
  json doc;
  doc["channels"] = json::array();
  for (const Channel& c : channels_) doc["channels"].push_back(ChannelJson(c));
  doc["scheduled"] = json::array();
  for (const Entry& e : reminders_) doc["scheduled"].push_back(EntryJson(e));
  doc["nextId"] = nextId_;
  std::string text = doc.dump(2) + "\n";
  // Cancelling what is not there changes nothing: the file is not rewritten for it.
  if (text == written_) return;
  FileWriteResult written = WriteFileAtomically(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  // Remembered only on success. After a failed write the old text stays here, so the next change
  // tries again, though the warning is logged just once.
  if (written.ok) written_ = std::move(text);
  if (written.ok || reportedWriteFailure_) return;
  Log::Warning("Notifications: " + written.error);
  reportedWriteFailure_ = true;
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
  const Clock::time_point now = now_();
  // A reminder due exactly now counts as shown. CancelAllScheduledNotifications tests for later
  // than now, so at a given moment each reminder falls under exactly one of the two calls.
  std::erase_if(reminders_, [now](const Entry& e) { return e.notification.fireTime <= now; });
  Save();
}

void DesktopNotifications::CancelAllScheduledNotifications() {
  const Clock::time_point now = now_();
  std::erase_if(reminders_, [now](const Entry& e) { return e.notification.fireTime > now; });
  Save();
}

// The pointer leads into channels_ and is good only until that vector next changes.
const NotificationService::Channel* DesktopNotifications::FindChannel(const std::string& id) const {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&id](const Channel& c) { return c.id == id; });
  return it == channels_.end() ? nullptr : &*it;
}

void DesktopNotifications::RegisterNotificationChannel(const Channel& channel) {
  // Registering a channel again updates it, as the phone's service does.
  std::erase_if(channels_, [&channel](const Channel& c) { return c.id == channel.id; });
  // An updated channel moves to the end of the list, and so changes its place in the file as well.
  channels_.push_back(channel);
  Save();
}

int DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  if (!FindChannel(channelId)) Log::Warning("Notifications: no channel \"" + channelId + "\" registered; the reminder is kept anyway");
  // The counter is saved with the reminders, so cancelling does not free a number: after reminder
  // 4 is cancelled, the next one is still 5.
  const int id = nextId_++;
  reminders_.push_back({id, channelId, notification});
  Save();
  return id;
}

} // namespace eng
