/*
 * Checks how fetched remote configuration values reach the game manager. A desktop service reads a
 * JSON file, the game manager's creation starts a fetch, and the result is delivered on the next
 * harness step. Tests therefore write the file and change settings before StartScene, and step
 * once more after each later fetch. The last test stands apart and checks the text of one
 * analytics line.
 */
#include <fstream>

#include "GameFixture.h"
#include "RemoteConfigManagerScript.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopRemoteConfig.h"

namespace {

using gametest::GameFixture;

class RemoteConfigTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    configFile = dataDir / "remote_config.json";
    // Installed before any component exists, because creating the game manager already fetches
    // through the current service.
    eng::RemoteConfigService::SetCurrent(std::make_unique<eng::DesktopRemoteConfig>(configFile));
  }
  void TearDown() override {
    // Removed before the base fixture is taken down, since the service was given a path in that
    // fixture's data folder.
    eng::RemoteConfigService::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  void WriteConfig(const std::string& json) { std::ofstream(configFile) << json; }
  // The scene's remote configuration manager, then the game manager whose creation fetches.
  GameManagerScript* StartScene() {
    // Must exist before the game manager, whose creation asks it to fetch.
    remote = harness.GetScene().CreateObject("Remote Config")->AddComponent<RemoteConfigManagerScript>();
    auto* gm = CreateManager("0");
    EXPECT_EQ(gm->versionNumberPlayStore, "") << "the values arrive between frames, not during the call";
    harness.Step();
    return gm;
  }
  std::filesystem::path configFile;
  RemoteConfigManagerScript* remote = nullptr;
};

TEST_F(RemoteConfigTest, AndroidBuildsReadThePlayStoreVersion) {
  WriteConfig(R"({"versionNumberPlayStore": "1.2.0", "bandleNumberPlayStore": 42, "versionNumberAppStore": "9.9"})");
  auto* gm = StartScene();
  EXPECT_EQ(gm->versionNumberPlayStore, "1.2.0");
  EXPECT_EQ(gm->bandleNumberPlayStore, 42);
  // The file does hold an App Store version, so the empty value shows that the platform decides
  // which keys are read.
  EXPECT_EQ(gm->versionNumberAppStore, "");
  EXPECT_TRUE(harness.Logs().Contains("Remote Config fetched: versionNumberPlayStore = 1.2.0, bandleNumberPlayStore = 42"));
}

TEST_F(RemoteConfigTest, AnEmptyConfigurationGivesTheDefaults) {
  WriteConfig("{}");
  // Has to come before StartScene, as the platform is looked up during the fetch that creation
  // starts.
  settings->usedPlatformType = platformUsedEnum::iOS;
  auto* gm = StartScene();
  EXPECT_EQ(gm->versionNumberAppStore, "");
  EXPECT_TRUE(harness.Logs().Contains("Remote Config fetched: versionNumberAppStore = , bandleNumberAppStore = 0"));
}

TEST_F(RemoteConfigTest, TestModeReadsOnlyTheInfoPanelSwitch) {
  WriteConfig(R"({"versionNumberPlayStore": "1.2.0", "showInfoPanelInTestMode": true})");
  settings->isRemoteConfigInTestMode = true;
  // The version is in the file but is not copied in test mode; the switch is written into the
  // settings, not the manager.
  auto* gm = StartScene();
  EXPECT_TRUE(settings->showInfoPanelInTestMode);
  EXPECT_EQ(gm->versionNumberPlayStore, "");
}

TEST_F(RemoteConfigTest, ABrokenSourceKeepsTheLastGoodValuesAndSaysSo) {
  WriteConfig(R"({"versionNumberPlayStore": "2.0"})");
  auto* gm = StartScene();
  WriteConfig("{ not json");
  // Asks for a second fetch directly, without a new game manager; the step after it delivers the
  // failure.
  remote->CollectDataFromRemoteConfig();
  harness.Step();
  EXPECT_EQ(gm->versionNumberPlayStore, "2.0");
  EXPECT_EQ(eng::RemoteConfigService::Current().HandlerCount(), 1u) << "registered once however often it fetches";
  bool said = false;
  // A search from position 0 that must return 0 tests for the beginning of the line, whatever
  // reason follows.
  for (auto& line : harness.Logs().Texts()) said |= line.rfind("Remote configuration fetch failed: ", 0) == 0;
  EXPECT_TRUE(said);
  EXPECT_EQ(harness.Logs().Count("Remote Config fetched: versionNumberPlayStore = 2.0, bandleNumberPlayStore = 0"), 1)
      << "a failed fetch is never logged as fetched";
}

TEST_F(RemoteConfigTest, ABundleNumberThatIsNoWholeNumberOfTheGameGivesTheDefault) {
  WriteConfig(R"({"bandleNumberPlayStore": 42})");
  auto* gm = StartScene();
  // Starting from 42 shows that a bad number puts 0 in its place, not that the old value was
  // merely kept.
  ASSERT_EQ(gm->bandleNumberPlayStore, 42);
  // The largest unsigned numbers would wrap round to small negative ones if read as signed.
  for (const char* number : {"18446744073709551615", "18446744073709551574", "9223372036854775808", "2147483648",
                             "-2147483649", "1.5", "1e30"}) {
    WriteConfig(std::string(R"({"bandleNumberPlayStore": )") + number + "}");
    remote->CollectDataFromRemoteConfig();
    harness.Step();
    EXPECT_EQ(gm->bandleNumberPlayStore, 0) << number;
  }
}

TEST_F(RemoteConfigTest, NoResultReachesADestroyedManager) {
  WriteConfig(R"({"versionNumberPlayStore": "3.0"})");
  remote = harness.GetScene().CreateObject("Remote Config")->AddComponent<RemoteConfigManagerScript>();
  auto* gm = CreateManager("0");
  // The fetch has been asked for but not delivered, so this destroys the receiver while a result
  // is on its way.
  harness.GetScene().DestroyImmediate(remote->Object());
  harness.Step();
  EXPECT_EQ(gm->versionNumberPlayStore, "");
  // Zero handlers show that the destroyed component took its registration away, leaving nothing to
  // call into freed memory.
  EXPECT_EQ(eng::RemoteConfigService::Current().HandlerCount(), 0u);
}

TEST(DesktopAnalytics, WritesOneJsonObjectPerEventWithKeysInTheOrderSent) {
  // Sorted keys would put "Cheese Collected" before "Level Nr", so the expected text proves the
  // order sent is kept. The space at the end of the first key is kept too.
  eng::AnalyticsParams params = {{"App Version ", std::string("1.0.0")}, {"Level Nr", 3}, {"Cheese Collected", 2}};
  EXPECT_EQ(eng::DesktopAnalytics::FormatLine("2026-12-23T10:00:00Z", "Level Completed", params),
            R"({"time":"2026-12-23T10:00:00Z","event":"Level Completed","params":{"App Version ":"1.0.0","Level Nr":3,"Cheese Collected":2}})");
}

} // namespace
