/*
 * Calls ActivateSuccededLevelPanel directly with a next-level flag and a cheese count, then reads
 * the outcome from labels, panels, the button and static counters. SetUp extends the shared game
 * fixture: it creates the interface's objects, hands them to the interface script, makes the game
 * manager for level 3 and links the two. The tests of the points set the manager's amounts before
 * the call and then step the harness, because the numbers are updated over frames.
 */
#include "GameFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace {

using gametest::GameFixture;

// The level end panel wired with its labels, badge and next-level button, on level 3.
class LevelEndPanelTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto& scene = harness.GetScene();
    auto label = [&](const char* name) { return scene.CreateObject(name)->AddComponent<eng::TextLabel>(); };
    ui->levelFinalNumberTextMeshPro = label("Headline");
    ui->levelFinalStatusTextMeshPro = label("Rating");
    ui->levelPointsNr_TMPro = label("Level Points");
    ui->levelPointsText_TMPro = label("Level Points Text");
    ui->totalPointsNr_TMPro = label("Total Points");
    ui->totalPointsText_TMPro = label("Total Points Text");
    ui->succededMenuPanel = scene.CreateObject("Succeded Menu Panel");
    // Both panels start hidden, so finding one active later means the call opened it.
    ui->succededMenuPanel->SetActive(false);
    ui->BestScoreImage = scene.CreateObject("Best Score");
    ui->buttonStartNextLevel = scene.CreateObject("Button Start Next Level");
    nextButton = ui->buttonStartNextLevel->AddComponent<eng::Button>();
    ui->supportMenuPanel = scene.CreateObject("Support Menu Panel");
    ui->supportMenuPanel->SetActive(false);
    gm = CreateManager("3");
    ui->gameManagerScriptRef = gm;
    // Static counters outlive a single test; the support panel test depends on starting from zero.
    CanvasUI_Script::displaySupportMenuPanelCounter = 0;
    GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese = 0;
    harness.Step();
  }
  void TearDown() override {
    // Opening the panel leaves the time scale at 0, so it is put back to normal here.
    harness.GetTime().SetTimeScale(1.0f);
    GameFixture::TearDown();
  }
  std::string Text(eng::TextLabel* l) const { return l->Text(); }

  GameManagerScript* gm = nullptr;
  eng::Button* nextButton = nullptr;
};

TEST_F(LevelEndPanelTest, TheHeadlineAndRatingFollowTheCheeseEaten) {
  // The next-level flag stays true for every case, so "Try Again!" comes from the cheese count of
  // 0 alone.
  const std::tuple<int, const char*, const char*> cases[] = {
      {0, "Try Again!", "I'm hungry"}, {1, "Level 3 completed!", "great!"},
      {2, "Level 3 completed!", "amazing!"}, {3, "Level 3 completed!", "excellent!"}};
  for (auto [cheese, headline, word] : cases) {
    ui->ActivateSuccededLevelPanel(true, cheese);
    EXPECT_EQ(Text(ui->levelFinalNumberTextMeshPro), headline) << cheese;
    EXPECT_EQ(Text(ui->levelFinalStatusTextMeshPro), word) << cheese;
  }
  EXPECT_TRUE(ui->succededMenuPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 0.0f) << "the level end freezes the game";
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus);
}

TEST_F(LevelEndPanelTest, ThePointsCountUpInRealTimeAtTheLevelNumberPlusAHundredASecond) {
  gm->levelPointsAmount = 238;
  gm->totalPointsAmount = 500;
  ui->ActivateSuccededLevelPanel(true, 2);
  // At level 3 the rate is 3 + 100 = 103 points a second, counted although the panel has set the
  // time scale to 0. The total starts at 500 - 238 = 262 and rises in step, to about 365 here.
  harness.StepSeconds(1.0);
  int shown = std::stoi(Text(ui->levelPointsNr_TMPro));
  EXPECT_NEAR(shown, 103, 3);
  EXPECT_EQ(std::stoi(Text(ui->totalPointsNr_TMPro)), 500 - 238 + shown);
  EXPECT_EQ(Text(ui->levelPointsText_TMPro), "points now:");
  // After 2.5 s the rate alone would give about 257, so this also checks that the count stops at
  // 238.
  harness.StepSeconds(1.5);
  EXPECT_EQ(Text(ui->levelPointsNr_TMPro), "238");
  EXPECT_EQ(Text(ui->totalPointsNr_TMPro), "500");
  EXPECT_FALSE(ui->incrementPointsMode);
}

TEST_F(LevelEndPanelTest, NoCheeseShowsZeroPointsAtOnce) {
  gm->levelPointsAmount = 0;
  gm->totalPointsAmount = 120;
  ui->ActivateSuccededLevelPanel(false, 0);
  harness.Step();
  EXPECT_EQ(Text(ui->levelPointsNr_TMPro), "0");
  EXPECT_EQ(Text(ui->totalPointsNr_TMPro), "120");
  // The button follows the next-level flag, passed as false above.
  EXPECT_FALSE(nextButton->Interactable());
}

TEST_F(LevelEndPanelTest, TheLastLevelOffersNoNextLevelAndCountsNothing) {
  // With the flag false, even a full three cheese leave both counters at zero.
  ui->ActivateSuccededLevelPanel(false, 3);
  EXPECT_FALSE(nextButton->Interactable());
  EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese, 0);
  EXPECT_EQ(CanvasUI_Script::displaySupportMenuPanelCounter, 0);
}

TEST_F(LevelEndPanelTest, TheSecondCompletionWithANextLevelOpensTheSupportPanelOnce) {
  std::vector<bool> opened;
  for (int completion = 1; completion <= 3; ++completion) {
    // Closed again before each call, so every entry in the list tells what that one call did.
    ui->supportMenuPanel->SetActive(false);
    ui->ActivateSuccededLevelPanel(true, 1);
    opened.push_back(ui->supportMenuPanel->ActiveSelf());
  }
  EXPECT_EQ(opened, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(nextButton->Interactable());
  // The cheese counter goes on to 3 over the three calls, although the support panel opened only
  // at the second.
  EXPECT_TRUE(harness.Logs().Contains("static Counter Accomplished Level 1or2 Cheese = 3"));
}

TEST_F(LevelEndPanelTest, TheBestScoreBadgeShowsOnlyForAnImprovedResult) {
  // The flag is set before each call, and the same badge goes from hidden to shown within one
  // test.
  gm->isResultImproved = false;
  ui->ActivateSuccededLevelPanel(true, 2);
  EXPECT_FALSE(ui->BestScoreImage->ActiveSelf());
  gm->isResultImproved = true;
  ui->ActivateSuccededLevelPanel(true, 3);
  EXPECT_TRUE(ui->BestScoreImage->ActiveSelf());
}

} // namespace
