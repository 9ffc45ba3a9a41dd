/*
 * Checks when a newer store build is offered to the player. Remote values are read from a JSON
 * file in the data folder, and about a second into a scene they are compared with the running
 * build; an offer then shows a panel, records the day and, in a level, pauses the game three
 * seconds later. The recorded day is static and is set back to 0 around each test. A test must
 * store its offer and set the day or test mode before it starts the scene. The last table calls
 * the comparison directly, without waiting for timers.
 */
#include <fstream>

#include "RemoteConfigManagerScript.h"
#include "SettingsFixture.h"
#include "engine/services/DesktopRemoteConfig.h"

namespace {

using uicoretest::SettingsFixture;

const std::string kPanel = "Info Update Game Menu Panel";

// The interface with remote configuration read from a file in the data folder, as on a desktop;
// the running build is version 2.3.4, build 12.
class UpdateOfferTest : public SettingsFixture {
protected:
  // The order matters: the base setup creates the data folder and build settings used here, and
  // the service is in place before the manager that reads from it. The JSON file does not exist
  // yet; a test writes it before StartScene runs the first frame.
  void SetUp() override {
    SettingsFixture::SetUp();
    settings->bundleVersionCodeAndroid = 12;
    settings->bundleVersionCodeIOS = "12";
    eng::RemoteConfigService::SetCurrent(std::make_unique<eng::DesktopRemoteConfig>(dataDir / "remote_config.json"));
    scene().CreateObject("Remote Config Manager")->AddComponent<RemoteConfigManagerScript>();
  }
  void TearDown() override {
    // The service is static and points at a file in this test's folder, which the base teardown
    // removes, so it is dropped first.
    eng::RemoteConfigService::SetCurrent(nullptr);
    SettingsFixture::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the scene starts.
  void StoreOffers(const std::string& json) { std::ofstream(dataDir / "remote_config.json") << json; }
  bool PanelUp() const { return ui->infoUpdateGameMenuPanel->ActiveSelf(); }
};

// Steps up to each moment and just past it. The panel is absent at 0.9 s and up at 1.1 s; the game
// runs at 3.9 s and is paused at 4.1 s, that is one second plus three.
TEST_F(UpdateOfferTest, ANewerStoreBuildIsOfferedASecondAfterTheStartAndTheLevelPausesSilentlyThreeSecondsLater) {
  // Build 13 is above the running 12 and "2.4.0" differs from "2.3.4"; both are needed for an
  // offer.
  StoreOffers(R"({"versionNumberPlayStore": "2.4.0", "bandleNumberPlayStore": 13})");
  StartScene("3", true);
  harness.StepSeconds(0.9);
  EXPECT_FALSE(PanelUp());
  harness.StepSeconds(0.2);
  EXPECT_TRUE(PanelUp());
  EXPECT_TRUE(Logged("Application version 2.3.4\n  bundleVersionCode Android = 12 |  versionNumber PlayStore = 2.4.0 |  "
                     "bandleNumber PlayStore = 13"));
  EXPECT_EQ(GameManagerScript::static_dayWhenUpdateInfoWasDisplayed, CanvasUI_Script::TodayAsDayNumber());
  harness.StepSeconds(2.8);
  EXPECT_FALSE(ui->isGamePaused);
  harness.StepSeconds(0.2);
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_FALSE(SoundAsked("FX-GAME-Pause Activated"));
}

TEST_F(UpdateOfferTest, TheOfferComesOnceADay) {
  StoreOffers(R"({"versionNumberPlayStore": "2.4.0", "bandleNumberPlayStore": 13})");
  // Set before the start, as if an earlier scene today had already made the offer.
  GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = CanvasUI_Script::TodayAsDayNumber();
  StartScene("3", true);
  // Long enough to pass both the offer at 1 s and the pause at 4 s. The version line is missing
  // from the log as well, so the day ends the check before the versions are reported.
  harness.StepSeconds(4.5);
  EXPECT_FALSE(PanelUp());
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_FALSE(Logged("Application version 2.3.4\n  bundleVersionCode Android = 12 |  versionNumber PlayStore = 2.4.0 |  "
                      "bandleNumber PlayStore = 13"));
}

TEST_F(UpdateOfferTest, YesterdaysOfferComesAgainToday) {
  StoreOffers(R"({"versionNumberPlayStore": "2.4.0", "bandleNumberPlayStore": 13})");
  // One day less is enough: the recorded day has to be today's number to hold the offer back.
  GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = CanvasUI_Script::TodayAsDayNumber() - 1;
  StartScene("3", true);
  harness.StepSeconds(1.1);
  EXPECT_TRUE(PanelUp());
}

TEST_F(UpdateOfferTest, AnOfferClosedBeforeThePauseLeavesTheLevelRunning) {
  StoreOffers(R"({"versionNumberPlayStore": "2.4.0", "bandleNumberPlayStore": 13})");
  StartScene("3", true);
  harness.StepSeconds(1.1);
  ASSERT_TRUE(PanelUp());
  TapWhenFree(kPanel + "/Button Close UGMP");
  EXPECT_FALSE(PanelUp());
  // At least 1.1 + 0.1 + 3.0 = 4.2 s have passed by the end, beyond the 4 s at which the level
  // would have paused, so the pause looks again at whether the offer is still up.
  harness.StepSeconds(3.0);
  EXPECT_FALSE(ui->isGamePaused);
}

// Runs in the start menu, which shows that the offer is not tied to a level. The button does two
// things, opening the page and closing the panel, and each is checked.
TEST_F(UpdateOfferTest, TheUpdateButtonOpensTheStorePageAndClosesTheOffer) {
  StoreOffers(R"({"versionNumberPlayStore": "2.4.0", "bandleNumberPlayStore": 13})");
  StartScene("0", true);
  harness.StepSeconds(1.1);
  ASSERT_TRUE(PanelUp());
  TapWhenFree(kPanel + "/Button Update PlayStore");
  EXPECT_TRUE(Logged("Open URL: " + LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE));
  EXPECT_FALSE(PanelUp());
}

class UpdateOfferInTestMode : public UpdateOfferTest, public ::testing::WithParamInterface<bool> {};

// In test mode only the remote switch counts, whatever the versions, and no day is recorded, so the
// offer comes in every scene while the switch is on.
TEST_P(UpdateOfferInTestMode, TheRemoteSwitchAloneDecidesAndNoDayIsRecorded) {
  const bool switchOn = GetParam();
  settings->isRemoteConfigInTestMode = true;
  // Version 9.0.0 with build 99 would be offered outside test mode, so the case with the switch
  // off proves that these numbers are ignored.
  StoreOffers(std::string(R"({"showInfoPanelInTestMode": )") + (switchOn ? "true" : "false") +
              R"(, "versionNumberPlayStore": "9.0.0", "bandleNumberPlayStore": 99})");
  StartScene("0", true);
  harness.StepSeconds(1.1);
  EXPECT_EQ(PanelUp(), switchOn);
  // 0 is the value from the setup, so it means no day was written even when the panel was shown.
  EXPECT_EQ(GameManagerScript::static_dayWhenUpdateInfoWasDisplayed, 0);
}

INSTANTIATE_TEST_SUITE_P(SwitchOnAndOff, UpdateOfferInTestMode, ::testing::Bool());

// No file is stored, so the manager keeps no version or build to compare. The day must stay
// unrecorded too, or an offer arriving later that day would be held back.
TEST_F(UpdateOfferTest, WithoutRemoteValuesNothingIsOffered) {
  StartScene("3", true);
  harness.StepSeconds(1.5);
  EXPECT_FALSE(PanelUp());
  EXPECT_EQ(GameManagerScript::static_dayWhenUpdateInfoWasDisplayed, 0);
}

// One comparison: the platform picks which running build number counts, and the store version and
// build are what was fetched. An empty version or a build of 0 means nothing was fetched.
struct OfferCase {
  const char* name;
  platformUsedEnum platform;
  std::string storeVersion;
  int storeBuild;
  std::string iosBuild; // the running iOS build number, as the build settings hold it
  bool offered;
};
// Shows the case's name in a failure instead of the raw bytes of the struct.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class UpdateComparison : public SettingsFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(UpdateComparison, AnUpdateIsOfferedOnlyForANewerStoreBuildWithAnotherVersion) {
  const OfferCase& c = GetParam();
  StartScene("0", true);
  // Set after the scene has started and with no further steps, so the result comes from the direct
  // call below and not from the scene's own timed check.
  settings->usedPlatformType = c.platform;
  settings->applicationVersion = "2.3.4";
  settings->bundleVersionCodeAndroid = 12;
  settings->bundleVersionCodeIOS = c.iosBuild;
  // Both stores get the same values, so one table row serves either platform and the platform
  // field decides which pair is compared.
  gameManager->versionNumberPlayStore = gameManager->versionNumberAppStore = c.storeVersion;
  gameManager->bandleNumberPlayStore = gameManager->bandleNumberAppStore = c.storeBuild;
  EXPECT_EQ(CanvasUI_Script::IsUpdateOfferedFor(*settings, *gameManager), c.offered);
}

// An offer needs a store build above the running one and a store version that is present and
// different. Build 13 against 12 with "2.4.0" passes, while the same build with "2.3.4" does not.
// An iOS build is text and must be a number as a whole: "12b" is not read as 12, which would have
// made 13 an offer, and an empty text gives none either. Android rows leave that text empty
// because their own build is set to 12 in the test.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateComparison,
    ::testing::Values(OfferCase{"Android newer build", platformUsedEnum::ANDROID, "2.4.0", 13, "", true},
                      OfferCase{"Android same build", platformUsedEnum::ANDROID, "2.4.0", 12, "", false},
                      OfferCase{"Android older build", platformUsedEnum::ANDROID, "2.2.0", 11, "", false},
                      OfferCase{"Android same version text", platformUsedEnum::ANDROID, "2.3.4", 13, "", false},
                      OfferCase{"Android no version fetched", platformUsedEnum::ANDROID, "", 13, "", false},
                      OfferCase{"Android no build fetched", platformUsedEnum::ANDROID, "2.4.0", 0, "", false},
                      OfferCase{"iOS newer build", platformUsedEnum::iOS, "2.4.0", 13, "12", true},
                      OfferCase{"iOS same build", platformUsedEnum::iOS, "2.4.0", 12, "12", false},
                      OfferCase{"iOS same version text", platformUsedEnum::iOS, "2.3.4", 13, "12", false},
                      OfferCase{"iOS build number that is not a number", platformUsedEnum::iOS, "2.4.0", 13, "12b", false},
                      OfferCase{"iOS no build number", platformUsedEnum::iOS, "2.4.0", 13, "", false}));

} // namespace
