/*
 * Checks which level the start button picks, and how start, restart and next level lead to a scene
 * load. A request stores the level in staticSelectedCurrentScene at once, fades the cover in, and
 * asks the loading manager for the scene about a second later. The tests therefore read the
 * selection straight away and then step until the load is asked for. The fixture adds a loading
 * manager with a label, whose text shows the level being loaded.
 */
#include "LoadingManagerScript.h"
#include "UiCoreFixture.h"
#include "engine/ui/TextLabel.h"

namespace {

using uicoretest::UiCoreFixture;

// Entry i of progress belongs to level i + 1. In the table 1 to 3 are the cheese of a completed
// level, 4 marks an open level not yet completed, and 0 one not yet reached.
struct ChoiceCase {
  std::vector<int> progress;
  int levelsInBuild;
  int level;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "progress [";
  // The separator goes before each entry but the first, so a row prints as "progress [1 3 2 4 0]
  // of 5 levels plays 4".
  for (size_t i = 0; i < c.progress.size(); ++i) *os << (i ? " " : "") << c.progress[i];
  *os << "] of " << c.levelsInBuild << " levels plays " << c.level;
}

class StartButtonChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StartButtonChoice, TheStartButtonPlaysTheFrontierOrTheLevelWithTheFewestCheese) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(CanvasUI_Script::ChooseLevelToPlay(c.progress, c.levelsInBuild), c.level);
}

// In {3, 2, 3, 1, 4} with 4 levels the open level is the fifth, outside the build, so the choice
// falls back to the fewest cheese among the first four, which is level 4 with 1. Empty progress,
// all zeros and a build of 0 levels give level 1.
INSTANTIATE_TEST_SUITE_P(
    Table, StartButtonChoice,
    ::testing::Values(ChoiceCase{{1, 3, 2, 4, 0}, 5, 4},  // the first open level not yet completed
                      ChoiceCase{{4, 0, 0, 0, 0}, 5, 1},  // a new player
                      ChoiceCase{{2, 1, 3}, 3, 2},        // all done: the first with the fewest cheese
                      ChoiceCase{{3, 1, 1, 2}, 4, 2},     // ties go to the earlier level
                      ChoiceCase{{0, 0, 0}, 3, 1}, ChoiceCase{{}, 5, 1},
                      // Progress kept from a build with more levels never leads past this build's.
                      ChoiceCase{{3, 3, 3, 3, 3, 4, 0}, 5, 1}, ChoiceCase{{3, 2, 3, 1, 4}, 4, 4},
                      ChoiceCase{{3, 3}, 0, 1}));

class SceneChangeTest : public UiCoreFixture {
protected:
  void SetUp() override {
    // The base set-up comes first, since the objects below are created in the fixture's scene.
    UiCoreFixture::SetUp();
    auto* loader = scene().CreateObject("Loading Manager");
    label = scene().CreateObject("Loading Level Number", &loader->GetTransform())->AddComponent<eng::TextLabel>();
    auto* manager = loader->AddComponent<LoadingManagerScript>();
    manager->textTMP = label;
  }
  // Steps until the loading screen is asked for a scene, at most the given real time.
  bool StepUntilLoadAsked(double seconds) {
    // The limit is in real time, so it would run out even with game time stopped.
    const double end = harness.GetTime().RealTime() + seconds;
    while (harness.GetTime().RealTime() < end) {
      harness.Step();
      // Instance is tested first because it may still be null when the stepping begins.
      if (LoadingManagerScript::Instance && LoadingManagerScript::Instance->_isLoading) return true;
    }
    return false;
  }
  eng::TextLabel* label = nullptr;
};

TEST_F(SceneChangeTest, TheStartButtonLoadsTheFrontierLevelAfterASecondBehindTheCover) {
  StartScene("0", true);
  // The 4 in fourth place makes level 4 the frontier, which is what the tap should select.
  gameManager->levelsStatusArray = {1, 3, 2, 4, 0};
  TapOn("Start Menu Panel/Buttons Panel Start/Button Start Game");
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "4");
  EXPECT_TRUE(ui->uiCovePanel->ActiveSelf());
  EXPECT_EQ(StateOf(ui->uiCovePanel), "UI_Cover_FadeIn_Animation");
  EXPECT_EQ(ui->uiCovePanel->GetComponent<eng::Animator>()->UpdateMode(), eng::AnimatorUpdateMode::RealTime);
  // Together the two waits place the load between 0.9 and about 1.1 s after the tap.
  EXPECT_FALSE(StepUntilLoadAsked(0.9));
  EXPECT_TRUE(StepUntilLoadAsked(0.2));
  EXPECT_TRUE(ui->isSceneLoadingProcessOngoing);
  // The scene asked for is "1" although level 4 was chosen. The level itself is carried by
  // staticSelectedCurrentScene and shown on the label.
  EXPECT_EQ(LoadingManagerScript::Instance->_targetScene, "1");
  EXPECT_EQ(label->Text(), "4");
}

TEST_F(SceneChangeTest, ASecondSceneChangeDuringTheFirstIsIgnored) {
  StartScene("2", true);
  ui->SetStaticVariableThenLoadScene("5", true, true);
  harness.StepSeconds(0.5);
  // The cover is switched off by hand, so it would be noticed if the second request showed it
  // again.
  ui->uiCovePanel->SetActive(false);
  ui->SetStaticVariableThenLoadScene("3", false, false);
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "5");
  EXPECT_FALSE(ui->uiCovePanel->ActiveSelf()) << "the cover is left as it is";
  // 0.5 + 0.6 = 1.1 s after the first request, so the ignored one has not restarted the delay.
  EXPECT_TRUE(StepUntilLoadAsked(0.6));
  EXPECT_EQ(label->Text(), "5");
}

TEST_F(SceneChangeTest, RestartLoadsTheCurrentLevelAndCountsQuickRestarts) {
  StartScene("3", true);
  // Ten seconds of play count as a quick restart and raise the counter to 1.
  gameManager->thisLevelPlayedTime = 10.0f;
  ui->RestartCurrentLevel();
  EXPECT_EQ(CanvasUI_Script::static_restartWithNoAdsCounter, 1);
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "3");
  EXPECT_TRUE(StepUntilLoadAsked(1.2));
  EXPECT_EQ(label->Text(), "3");
}

TEST_F(UiCoreFixture, TheThirdQuickRestartOrALongPlayResetsTheRestartCount) {
  StartScene("3", true);
  gameManager->thisLevelPlayedTime = 10.0f;
  // Two quick restarts are already counted, so this one is the third and the counter returns to 0
  // instead of reaching 3.
  CanvasUI_Script::static_restartWithNoAdsCounter = 2;
  ui->RestartCurrentLevel();
  EXPECT_EQ(CanvasUI_Script::static_restartWithNoAdsCounter, 0);
}

TEST_F(UiCoreFixture, ARestartAfterFortySecondsOfPlayResetsTheRestartCount) {
  StartScene("3", true);
  // Exactly 40 s is already a long play. The counter drops from 1 to 0 where a quick restart would
  // have made it 2.
  gameManager->thisLevelPlayedTime = 40.0f;
  CanvasUI_Script::static_restartWithNoAdsCounter = 1;
  ui->RestartCurrentLevel();
  EXPECT_EQ(CanvasUI_Script::static_restartWithNoAdsCounter, 0);
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "3");
}

TEST_F(SceneChangeTest, NextLevelLoadsTheFollowingLevel) {
  StartScene("2", true);
  ASSERT_EQ(gameManager->currentLevelName, "2");
  ui->StartNextLevel();
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "3");
  EXPECT_TRUE(StepUntilLoadAsked(1.2));
  EXPECT_EQ(label->Text(), "3");
}

TEST_F(SceneChangeTest, NextLevelFromTheLastLevelDoesNothing) {
  StartScene("5", true);
  ui->StartNextLevel();
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "5");
  // The cover may be on, or its animator may hold the fade-in state. Just the two together would
  // mean that a scene change had begun.
  EXPECT_FALSE(ui->uiCovePanel->ActiveSelf() && StateOf(ui->uiCovePanel) == "UI_Cover_FadeIn_Animation");
  // The wait of 1.5 s is longer than the usual one-second delay, so a load that was merely late
  // would be caught.
  EXPECT_FALSE(StepUntilLoadAsked(1.5));
}

} // namespace
