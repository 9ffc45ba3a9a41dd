// The advert pages of the desktop game, in the shipped scene with drawing on: an interstitial the
// player closes once its wait is over, a rewarded video that counts down and pays only when
// watched, a skip that forfeits the reward, and the banner strip under a paused level.
// With CRUMBTRAIL_SCREENS=DIR set, each moment is also saved as a picture in DIR.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AdsScripts/AdsManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdvertPage.h"
#include "engine/services/DesktopAdvertService.h"
#include "engine/ui/TextLabel.h"
#include "playing/PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

class AdvertPages : public PlayingSceneFixture {
protected:
  // The base fixture goes first, because the renderer and the advert service are both attached to
  // its harness. If the renderer cannot be opened, the assertion ends the set-up and the test body
  // does not run.
  void SetUp() override {
    PlayingSceneFixture::SetUp();
    eng::RenderSettings settings;
    settings.output = eng::RenderSettings::Output::Offscreen;
    settings.width = 540;
    settings.height = 960;
    std::string error;
    render = harness.GetEngine().AddSystem(eng::RenderSystem::Open(settings, error));
    ASSERT_NE(render, nullptr) << error;
    auto service = std::make_unique<eng::DesktopAdvertService>(
        harness.GetScene(), eng::DesktopAdvertService::Pages{"Prefabs/_Adverts/Interstitial Advert Page",
                                                             "Prefabs/_Adverts/Rewarded Advert Page",
                                                             "Prefabs/_Adverts/Banner Advert Strip"});
    // The plain pointer is taken before the move hands ownership to AdvertService. It is valid
    // only while that service stays current.
    client = service.get();
    eng::AdvertService::SetCurrent(std::move(service));
  }
  void TearDown() override {
    // The service was built on the harness's scene, so it goes before the base fixture is torn
    // down.
    eng::AdvertService::SetCurrent(nullptr);
    PlayingSceneFixture::TearDown();
  }
  // Null when no page is up or the object has no AdvertPage. Tests ask again each time and do not
  // keep a page that may have closed.
  eng::AdvertPage* Page() {
    eng::SceneObject* page = client->ShownPage();
    return page ? page->GetComponent<eng::AdvertPage>() : nullptr;
  }
  // Saves what the player sees now, when pictures were asked for.
  void Screen(const std::string& name) {
    const char* dir = std::getenv("CRUMBTRAIL_SCREENS");
    if (!dir) return;
    // Once pictures are asked for, one that cannot be saved fails the test.
    EXPECT_TRUE(render->CaptureNow(std::filesystem::path(dir) / (name + ".png")));
  }
  // Matches a piece of a line, so a test can rule out a grant of any bonus without naming its
  // letter.
  bool LoggedPart(const std::string& part) {
    for (const std::string& t : harness.Logs().Texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  eng::RenderSystem* render = nullptr;
  eng::DesktopAdvertService* client = nullptr;
};

TEST_F(AdvertPages, AnInterstitialIsClosedOnlyOnceItsWaitIsOverAndHoldsTheGameMeanwhile) {
  PlayPastIntro("3");
  scene().FindObjectOfType<AdsManagerScript>()->ShowInterstitialAd();
  harness.Step();
  ASSERT_NE(Page(), nullptr);
  eng::SceneObject* close = Page()->closeButton;
  EXPECT_FALSE(Showing(close));
  EXPECT_EQ(Page()->countdownLabel->Text(), "Close in 3");
  // Read with the page already up, so the game clock must not move from here until the page
  // closes.
  const double gameTime = harness.GetTime().GameTime();
  harness.StepSeconds(1.0);
  Screen("interstitial page");
  // With the second above this makes 3.1 seconds, just past the three that the label announced.
  harness.StepSeconds(2.1);
  EXPECT_DOUBLE_EQ(harness.GetTime().GameTime(), gameTime);
  ASSERT_TRUE(Showing(close));
  TapOn(close);
  harness.Step(2);
  EXPECT_EQ(client->ShownPage(), nullptr);
  EXPECT_TRUE(Logged("[Log Ads][Interstitial Ad] Ad Unit Android_Interstitial show completed with result: COMPLETED"));
  harness.StepSeconds(0.5);
  EXPECT_GT(harness.GetTime().GameTime(), gameTime + 0.4);
}

TEST_F(AdvertPages, AVideoCountsDownAndPaysWhenWatchedToTheEnd) {
  PlayPastIntro("3");
  auto* mouse = scene().FindObjectOfType<PlayerControllerScript>();
  // Starts well below full, so that the rise to 100 at the end can only come from a change during
  // the test.
  mouse->playerEnergy = 40.0f;
  TapOn(ui->bonusB_Button);
  harness.Step();
  ASSERT_NE(Page(), nullptr);
  harness.StepSeconds(5.0);
  // Five seconds in with ten left makes a video of fifteen seconds. The 10.2 seconds stepped below
  // take it just past its end.
  EXPECT_EQ(Page()->countdownLabel->Text(), "Reward in 10 s");
  Screen("rewarded video");
  // Halfway through, nothing may have been paid yet.
  EXPECT_FALSE(LoggedPart("Granting bonus type"));
  harness.StepSeconds(10.2);
  EXPECT_EQ(client->ShownPage(), nullptr);
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Granting bonus type : B"));
  harness.Step();
  Screen("bonus info after reward");
  // The energy is read some time after the grant is logged, not on the same frame.
  harness.StepSeconds(1.6);
  EXPECT_FLOAT_EQ(mouse->playerEnergy, 100.0f);
}

TEST_F(AdvertPages, SkippingTheVideoForfeitsTheReward) {
  PlayPastIntro("3");
  TapOn(ui->bonusA_Button);
  harness.StepSeconds(1.0);
  ASSERT_NE(Page(), nullptr);
  TapOn(Page()->skipButton);
  harness.Step(2);
  EXPECT_EQ(client->ShownPage(), nullptr);
  // A skip also arrives as a completed show. Only the result tells it from a watched video, so the
  // reward must depend on the result and not on the callback alone.
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Ad Unit Android_Rewarded show completed with result: SKIPPED"));
  EXPECT_FALSE(LoggedPart("Granting bonus type"));
  EXPECT_FALSE(Showing(ui->rewardInfoMenuPanel));
}

TEST_F(AdvertPages, TheBannerShowsUnderThePausedLevelAndGoesWithTheResume) {
  PlayPastIntro("3");
  TapOn(ui->levelUIPanelRef->FindChild("Button Pause"));
  harness.StepSeconds(1.0);
  // The strip must exist before it can be asked whether it shows, so a missing one stops the test
  // here.
  ASSERT_NE(client->BannerStrip(), nullptr);
  EXPECT_TRUE(Showing(client->BannerStrip()));
  Screen("banner under a paused level");
  TapOn(ui->buttonsPanelPause->FindChild("Button Unpause"));
  harness.StepSeconds(1.0);
  EXPECT_FALSE(Showing(client->BannerStrip()));
}

TEST_F(AdvertPages, ACaughtMouseIsOfferedAVideoAndOfflineTheLoadingPanelShows) {
  eng::AdvertSettings offline;
  offline.offline = true;
  // Set before the level is played, so the adverts it asks for meet a client without a network.
  client->SetFaults(offline);
  PlayPastIntro("3");
  auto* manager = scene().FindObjectOfType<GameManagerScript>();
  manager->playerLivesCounter = 0;
  // Calls the prompt directly with a bare object as the cat's body, so no chase has to be played
  // out. The lives were set to zero just before.
  scene().FindObjectOfType<PlayerControllerScript>()->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
  harness.StepSeconds(0.5);
  ASSERT_TRUE(Showing(ui->buttonVideoBonusFRecoverLife));
  Screen("recover life panel offering a video");
  TapOn(ui->buttonVideoBonusFRecoverLife);
  harness.StepSeconds(0.5);
  EXPECT_TRUE(Showing(ui->networkInfoMenuPanel));
  // The offer stays open beneath the network panel: a video that cannot be had does not use up the
  // chance to recover.
  EXPECT_TRUE(Showing(ui->recoverLifeMenuPanel));
  Screen("loading advert panel offline");
}

TEST_F(AdvertPages, TheSupportPanelOffersItsVideoAndLeadsToTheBonusPanel) {
  Play("0");
  harness.StepSeconds(1.5);
  TapOn(ui->buttonsPanelStart->FindChild("Button Support"));
  harness.StepSeconds(0.6);
  eng::SceneObject* gifts = ui->supportMenuPanel->FindChild("Support Gifts");
  // The video button is only looked for, not pressed. The way on to the bonus panel goes through
  // the other button and needs no advert.
  EXPECT_TRUE(Showing(gifts->FindChild("Button Video Support")));
  Screen("support panel");
  TapOn(gifts->FindChild("Button Open Manage Bonus Panel"));
  harness.StepSeconds(0.6);
  EXPECT_TRUE(Showing(ui->manageBonusMenuPanel));
  Screen("bonus panel");
}

} // namespace
