/*
 * Runs the reminders component against a desktop notification service that keeps its schedule in a
 * JSON file. Each StartOnce plays one start of the game, and each UseServiceOnFile stands for a
 * new run of the program, so state passes from one run to the next through the file alone. The
 * checks read that file directly, along with the log. Later tests hook the moment before the
 * temporary file is renamed over the real one, to count writes, look into them or interrupt them.
 */
#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "MobileNotificationsScript.h"
#include "engine/platform/AtomicFile.h"
#include "engine/services/DesktopNotifications.h"

namespace {

using gametest::GameFixture;
using Clock = std::chrono::system_clock;

// Reminders kept by the desktop notification layer in the data folder, as the game runs them.
class RemindersTest : public GameFixture {
protected:
  // The settings are filled in after the base set-up and before any component starts, since a
  // start reads them. The service is created last, on a file that does not exist yet.
  void SetUp() override {
    GameFixture::SetUp();
    settings->isNotificationEnabled = true;
    settings->notificationCenterType = platformUsedEnum::ANDROID;
    settings->notificaion_Title = "Crumbtrail";
    settings->daysToFirst = 1;
    settings->notificaion_Text_1 = "one";
    settings->daysToSecond = 3;
    settings->notificaion_Text_2 = "three";
    settings->daysToThird = 7;
    settings->notificaion_Text_3 = "seven";
    UseServiceOnFile();
  }
  void TearDown() override {
    // Drops the service before the base fixture is taken down, because the service works on a file
    // in that fixture's data folder.
    eng::NotificationService::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  // A fresh desktop layer over the file, as a new run of the program has.
  eng::DesktopNotifications* UseServiceOnFile() {
    auto service = std::make_unique<eng::DesktopNotifications>(File());
    // Taken before the move gives the service away. The pointer is good until the next SetCurrent,
    // so a test that calls this again must use the newer one.
    auto* kept = service.get();
    eng::NotificationService::SetCurrent(std::move(service));
    return kept;
  }
  std::filesystem::path File() const { return dataDir / "notifications.json"; }
  // One start of a scene that holds the reminders component.
  void StartOnce() {
    // Every call adds another object with the component; the step then lets it start.
    harness.GetScene().CreateObject("Mobile Notifications")->AddComponent<MobileNotificationsScript>();
    harness.Step();
  }
  nlohmann::json ReadFile() const {
    std::ifstream in(File());
    return nlohmann::json::parse(in);
  }
  bool Logged(const std::string& line) { return harness.Logs().Contains(line); }
};

TEST_F(RemindersTest, EachStartReplacesTheRemindersOfTheStartBefore) {
  const auto before = Clock::now();
  StartOnce();
  EXPECT_EQ(ReadFile()["scheduled"].size(), 3u);
  // The next run of the program, later.
  UseServiceOnFile();
  // Read before the start, so the expected times are never later than the instant the component
  // itself uses by more than the clock's rounding.
  const auto secondStart = Clock::now();
  StartOnce();
  nlohmann::json file = ReadFile();
  ASSERT_EQ(file["scheduled"].size(), 3u);
  const char* texts[] = {"one", "three", "seven"};
  const int days[] = {1, 3, 7};
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json& r = file["scheduled"][i];
    // The first start used ids 1 to 3. The second service continues at 4, so numbering goes on
    // across runs and is not begun again.
    EXPECT_EQ(r["id"], 4 + i) << "the first start's three are gone";
    EXPECT_EQ(r["title"], "Crumbtrail");
    EXPECT_EQ(r["text"], texts[i]);
    EXPECT_EQ(r["channel"], "channel_01");
    EXPECT_EQ(r["smallIcon"], "icon_small");
    EXPECT_EQ(r["largeIcon"], "icon_large");
    // The file keeps whole seconds, so the comparisons below allow for the lost fraction: two
    // seconds around the second start, and one second before the first.
    auto fire = Clock::time_point(std::chrono::seconds(r["fireTimeUnix"].get<long long>()));
    auto expected = MobileNotificationsScript::SameTimeDaysLater(secondStart, days[i]);
    EXPECT_LE(std::chrono::abs(fire - expected), std::chrono::seconds(2)) << "timed from the second start";
    EXPECT_GT(fire, MobileNotificationsScript::SameTimeDaysLater(before, days[i]) - std::chrono::seconds(1));
  }
  ASSERT_EQ(file["channels"].size(), 1u);
  EXPECT_EQ(file["channels"][0]["id"], "channel_01");
  EXPECT_EQ(file["channels"][0]["name"], "Notification Channel");
  EXPECT_EQ(file["channels"][0]["description"], "Reminder notifications");
  EXPECT_EQ(file["channels"][0]["importance"], 3);
  EXPECT_TRUE(Logged("Powiadomienia pierwsze po 1 dniach od ostatniego wlaczenia gry"));
  EXPECT_TRUE(Logged("Powiadomienia drugie po 3 dniach od ostatniego wlaczenia gry"));
  EXPECT_TRUE(Logged("Powiadomienia trzecie po 7 dniach od ostatniego wlaczenia gry"));
}

TEST_F(RemindersTest, DisabledRemindersTouchNothingAndSayNothing) {
  StartOnce();
  const nlohmann::json first = ReadFile();
  settings->isNotificationEnabled = false;
  UseServiceOnFile();
  // The first start wrote the very line that must be absent after the second, so the log is
  // emptied between them.
  harness.Logs().Clear();
  StartOnce();
  // Equality with the earlier file also shows that switching reminders off does not cancel those
  // already scheduled.
  EXPECT_EQ(ReadFile(), first);
  EXPECT_FALSE(Logged("Powiadomienia pierwsze po 1 dniach od ostatniego wlaczenia gry"));
}

TEST_F(RemindersTest, TheIosSettingSchedulesNothingAndSaysWhy) {
  settings->notificationCenterType = platformUsedEnum::iOS;
  StartOnce();
  // The set-up already made a service on this path, so creating a service does not write a file by
  // itself.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(Logged("Implementuj Mobile Notifications dla iOS !"));
}

TEST_F(RemindersTest, EqualDayCountsStillSendAllThree) {
  settings->daysToFirst = settings->daysToSecond = settings->daysToThird = 2;
  StartOnce();
  nlohmann::json file = ReadFile();
  ASSERT_EQ(file["scheduled"].size(), 3u);
  // The first and third share one fire time and still take two entries; reminders are not merged
  // by time.
  EXPECT_EQ(file["scheduled"][0]["fireTimeUnix"], file["scheduled"][2]["fireTimeUnix"]);
}

TEST_F(RemindersTest, DayCountsOutsideOneToTwentyAreBroughtWithin) {
  // 0 is raised to 1 and 45 lowered to 20. The second count stays at 3, inside the range.
  settings->daysToFirst = 0;
  settings->daysToThird = 45;
  StartOnce();
  EXPECT_TRUE(Logged("Reminder setting daysToFirst = 0 is outside 1..20; using 1"));
  EXPECT_TRUE(Logged("Reminder setting daysToThird = 45 is outside 1..20; using 20"));
  EXPECT_TRUE(Logged("Powiadomienia trzecie po 20 dniach od ostatniego wlaczenia gry"));
}

TEST_F(RemindersTest, RemindersAlreadyDueCountAsShownAndGoAtTheNextStart) {
  auto* service = UseServiceOnFile();
  service->RegisterNotificationChannel({"channel_01", "Notification Channel", "Reminder notifications"});
  // Its time is 24 hours ago, so it counts as shown although the file still lists it under
  // "scheduled". Cancelling scheduled reminders passes over it, and cancelling displayed ones
  // removes it.
  service->SendNotification({"Crumbtrail", "yesterday's", "icon_small", "icon_large", Clock::now() - std::chrono::hours(24)}, "channel_01");
  service->CancelAllScheduledNotifications();
  ASSERT_EQ(ReadFile()["scheduled"].size(), 1u) << "a reminder already shown is not a scheduled one";
  service->CancelAllDisplayedNotifications();
  EXPECT_EQ(ReadFile()["scheduled"].size(), 0u);
}

TEST_F(RemindersTest, ADamagedRemindersFileIsSaidOnceAndReplacedByAValidOne) {
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // the service opens the file.
  std::ofstream(File()) << "{\"channels\": [ broken";
  UseServiceOnFile();
  const auto lines = harness.Logs().Texts();
  // Counted before any start, so the one message comes from opening the service.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("is damaged") != std::string::npos; }), 1);
  StartOnce();
  EXPECT_EQ(ReadFile()["scheduled"].size(), 3u);
}

TEST_F(RemindersTest, TheFileIsWrittenWholeOrNotAtAll) {
  StartOnce();
  const nlohmann::json kept = ReadFile();
  // Returning false stops the write after the temporary file is made and before it takes the real
  // name, as a crash at that point would.
  eng::SetBeforeRenameHookForTesting([](const std::filesystem::path&) { return false; });
  UseServiceOnFile();
  StartOnce();
  // The hook is global and would go on stopping writes in later tests, so it is removed before
  // anything is checked.
  eng::SetBeforeRenameHookForTesting({});
  EXPECT_EQ(ReadFile(), kept) << "an interrupted write leaves the last complete schedule";
}

TEST_F(RemindersTest, AStartWritesTheFileOnceWithTheWholeNewSchedule) {
  StartOnce();
  UseServiceOnFile();
  std::vector<nlohmann::json> written;
  // The temporary file is complete when the hook runs, so it can be parsed here. Returning true
  // lets the rename go ahead. The lambda refers to a local vector and must be removed before the
  // test ends.
  eng::SetBeforeRenameHookForTesting([&written](const std::filesystem::path& temporary) {
    std::ifstream in(temporary);
    written.push_back(nlohmann::json::parse(in));
    return true;
  });
  StartOnce();
  eng::SetBeforeRenameHookForTesting({});
  ASSERT_EQ(written.size(), 1u) << "the old reminders' removal is not written on its own";
  EXPECT_EQ(written[0]["scheduled"].size(), 3u);
  EXPECT_EQ(written[0], ReadFile());
}

TEST_F(RemindersTest, CancellingWhatIsNotThereLeavesTheFileAlone) {
  StartOnce();
  auto* service = UseServiceOnFile();
  int writes = 0;
  // The comma operator counts the write and then returns true, so the write is completed.
  eng::SetBeforeRenameHookForTesting([&writes](const std::filesystem::path&) { return ++writes, true; });
  service->CancelAllDisplayedNotifications(); // the three are all still to come
  EXPECT_EQ(writes, 0);
  service->CancelAllScheduledNotifications();
  eng::SetBeforeRenameHookForTesting({});
  // Three reminders go in a single write, not one write for each.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(ReadFile()["scheduled"].size(), 0u);
}

} // namespace
