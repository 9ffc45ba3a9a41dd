// Which scene changes may bring an advert, pressed as the player presses them: the start button
// never does, the next-level button does, and a restart does only on the third quick restart in a
// row or after forty seconds of play.
#include <string>

#include "AdsScripts/AdsManagerScript.h"
#include "GameManagerScript.h"
#include "engine/services/ScriptedAdvertService.h"
#include "playing/PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

class AdvertCallers : public PlayingSceneFixture {
protected:
  void SetUp() override {
    PlayingSceneFixture::SetUp();
    client = static_cast<eng::ScriptedAdvertService*>(&eng::AdvertService::Current());
  }
  // Every turn of the pattern offers an advert.
  void EveryTurnMayHaveOne() { scene().FindObjectOfType<AdsManagerScript>()->adsOccurancyArray = {1, 1}; }
  // The shows asked for in the second after a press (the change waits a second behind the cover).
  int ShowsAfterPressing(const eng::SceneObject* button) {
    const int before = client->ShowsPresented();
    TapOn(button);
    harness.StepSeconds(1.3);
    return client->ShowsPresented() - before;
  }
  // The level ends won after so many seconds of play.
  void EndTheLevel(const std::string& level, float playedSeconds) {
    PlayPastIntro(level);
    EveryTurnMayHaveOne();
    scene().FindObjectOfType<GameManagerScript>()->thisLevelPlayedTime = playedSeconds;
    ui->ActivateSuccededLevelPanel(true, 2);
    harness.StepSeconds(1.5);
  }
  eng::SceneObject* EndPanelButton(const char* name) { return ui->buttonsPanelSucceded->FindChild(name); }
  eng::ScriptedAdvertService* client = nullptr;
};

TEST_F(AdvertCallers, TheStartButtonNeverShowsAnAdvert) {
  Play("0");
  harness.StepSeconds(1.5);
  EveryTurnMayHaveOne();
  scene().FindObjectOfType<GameManagerScript>()->levelsStatusArray = {3, 3, 3, 3, 4};
  EXPECT_EQ(ShowsAfterPressing(ui->buttonsPanelStart->FindChild("Button Start Game")), 0);
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "5");
}

TEST_F(AdvertCallers, TheNextLevelButtonShowsAnInterstitialFromLevelFourOn) {
  EndTheLevel("3", 50.0f);
  EXPECT_EQ(ShowsAfterPressing(EndPanelButton("Button Start Next Level")), 1);
  EXPECT_EQ(client->LastShownUnit(), "Android_Interstitial");
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "4");
}

// A restart: (seconds played, quick restarts in a row before) -> (adverts shown, quick restarts after).
struct RestartRow {
  const char* name;
  float played;
  int restartsBefore;
  int shows;
  int restartsAfter;
};

void PrintTo(const RestartRow& row, std::ostream* os) { *os << row.name; }

class RestartAdverts : public AdvertCallers, public ::testing::WithParamInterface<RestartRow> {};

TEST_P(RestartAdverts, OnlyTheThirdQuickRestartOrALongPlayMayShowAnInterstitial) {
  const RestartRow& row = GetParam();
  EndTheLevel("4", row.played);
  CanvasUI_Script::static_restartWithNoAdsCounter = row.restartsBefore;
  EXPECT_EQ(ShowsAfterPressing(EndPanelButton("Button Restart")), row.shows);
  if (row.shows > 0) {
    EXPECT_EQ(client->LastShownUnit(), "Android_Interstitial"); // never a video in its place on a restart
  }
  EXPECT_EQ(CanvasUI_Script::static_restartWithNoAdsCounter, row.restartsAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, RestartAdverts,
                         ::testing::Values(RestartRow{"FirstQuickRestart", 10.0f, 0, 0, 1},
                                           RestartRow{"SecondQuickRestart", 10.0f, 1, 0, 2},
                                           RestartRow{"ThirdQuickRestart", 10.0f, 2, 1, 0},
                                           RestartRow{"AfterFortySeconds", 45.0f, 1, 1, 0}),
                         [](const ::testing::TestParamInfo<RestartRow>& info) { return std::string(info.param.name); });

} // namespace
