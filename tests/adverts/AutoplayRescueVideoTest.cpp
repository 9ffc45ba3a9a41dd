// The built-in player caught with no stored life, in the shipped scene: it presses the rescue video
// once and waits for what the video does, however long it plays; a video that did not save the
// mouse is asked for once more, and then the mouse is given up with the panel's other button.
#include <string>

#include "GameManagerScript.h"
#include "PlayerScripts/AutoPlayerPanels.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/services/ScriptedAdvertService.h"
#include "playing/PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

const std::string kVideoPress = "Autoplay: caught; it watches a video to save the mouse";
const std::string kGiveUp = "Autoplay: no video can be had; it gives the mouse up";

class AutoplayRescueVideo : public PlayingSceneFixture {
protected:
  void SetUp() override {
    PlayingSceneFixture::SetUp();
    savedOptions = eng::ProgramOptions::Current();
    eng::ProgramOptions options = savedOptions;
    options.autoplay = options.autoplayBlind = true;
    eng::ProgramOptions::SetCurrent(options);
    client = static_cast<eng::ScriptedAdvertService*>(&eng::AdvertService::Current());
  }
  void TearDown() override {
    eng::ProgramOptions::SetCurrent(savedOptions);
    PlayingSceneFixture::TearDown();
  }
  // Past the intro, then caught by a cat with no life in stock.
  void CaughtWithNoLife() {
    PlayPastIntro("3");
    scene().FindObjectOfType<GameManagerScript>()->playerLivesCounter = 0;
    scene().FindObjectOfType<PlayerControllerScript>()->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
    harness.Step();
    ASSERT_TRUE(Showing(ui->buttonVideoBonusFRecoverLife));
  }
  int ErrorsContaining(const std::string& part) {
    int n = 0;
    for (const eng::Log::Line& line : harness.Logs().Lines())
      if (line.level == eng::LogLevel::Error && line.text.find(part) != std::string::npos) ++n;
    return n;
  }

  eng::ProgramOptions savedOptions;
  eng::ScriptedAdvertService* client = nullptr;
};

TEST_F(AutoplayRescueVideo, ALongVideoIsPressedForOnceAndASkippedOneOnceMoreUntilOneSavesTheMouse) {
  client->SetHoldShows(true);
  CaughtWithNoLife();
  harness.StepSeconds(20.0); // a long video: the panel stays under it all the while
  EXPECT_EQ(CountLogged(kVideoPress), 1);
  EXPECT_EQ(client->ShowsPresented(), 1);
  EXPECT_EQ(ErrorsContaining("ALREADY_SHOWING"), 0);

  client->EndShow(eng::AdvertShowCompletion::Skipped);
  harness.StepSeconds(0.5);
  EXPECT_EQ(CountLogged(kVideoPress), 1) << "a moment to see the panel stay before asking again";
  harness.StepSeconds(3.0);
  EXPECT_TRUE(Logged("Autoplay: the video did not save the mouse"));
  EXPECT_EQ(CountLogged(kVideoPress), 2);
  EXPECT_EQ(client->ShowsPresented(), 2);

  client->EndShow(eng::AdvertShowCompletion::Completed);
  harness.StepSeconds(1.0);
  EXPECT_FALSE(Showing(ui->recoverLifeMenuPanel)) << "the watched video saved the mouse";
  EXPECT_FALSE(Logged(kGiveUp));
  EXPECT_EQ(ErrorsContaining("ALREADY_SHOWING"), 0);
}

// Without a network, or when every show fails, it asks twice, each time waiting for the loading
// panel to go, then gives the mouse up as a player would; the advert client is asked to start
// once a press, not once a frame.
TEST_F(AutoplayRescueVideo, WhenNoVideoCanBeHadItAsksTwiceThenGivesTheMouseUp) {
  struct Fault {
    const char* name;
    eng::AdvertSettings settings;
  };
  for (const Fault& fault : {Fault{"offline", {true, false, ""}}, Fault{"show failure", {false, false, "INTERNAL_ERROR"}}}) {
    SCOPED_TRACE(fault.name);
    client->SetFaults(fault.settings);
    CaughtWithNoLife();
    harness.Logs().Clear();
    harness.StepSeconds(30.0);
    EXPECT_EQ(CountLogged(kVideoPress), AutoPlayerPanels::kRescueTriesPerCatch);
    EXPECT_EQ(CountLogged(kGiveUp), 1);
    EXPECT_FALSE(Showing(ui->recoverLifeMenuPanel));
    EXPECT_EQ(scene().FindObjectOfType<GameManagerScript>()->gameStatus, "GameOver");
    int initialisations = 0;
    for (const std::string& t : harness.Logs().Texts())
      if (t.find("[Log Ads][AdsManager] Ads initialization failed") != std::string::npos) ++initialisations;
    EXPECT_LE(initialisations, AutoPlayerPanels::kRescueTriesPerCatch);
    EXPECT_EQ(ErrorsContaining("ALREADY_SHOWING"), 0);
    client->SetFaults({});
  }
}

} // namespace
