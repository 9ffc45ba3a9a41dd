/*
 * Plays levels from start to finish through the game manager's public fields and checks the save
 * file, the analytics events and the interface script. StartLevel fills the scene, creates the
 * manager and runs one frame; a test then sets the collected cheese and the status by hand and
 * calls SetGameElementsAccordinglyToGameStatus, which acts on them. Saved levels are read back
 * from disk and events from the fixture's recorder. Tests of delays switch the time scale between
 * 0 and 1 to tell game time from real time.
 */
#include "GameDataScript.h"
#include "GameFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"

namespace {

using gametest::GameFixture;

class LevelFlowTest : public GameFixture {
protected:
  // A level with two cheese and both finish indicators, started and run for its first frames.
  GameManagerScript* StartLevel(const std::string& level) {
    // The cheese and indicators go in before CreateManager, whose creation step runs at once, so
    // the manager finds a complete level.
    for (int i = 0; i < 2; ++i) harness.GetScene().CreateObject("Cheese")->SetTag("Cheese");
    green = harness.GetScene().CreateObject("Indicator Var Finish Green");
    red = harness.GetScene().CreateObject("Indicator Var Finish Red");
    auto* gm = CreateManager(level);
    harness.Step();
    return gm;
  }
  // Decodes the file on disk rather than asking the manager, so it shows what was really saved. An
  // unreadable record or one without levels gives an empty list, which fails a comparison instead
  // of crashing.
  std::vector<int> SavedLevels() {
    auto record = GameDataScript::Decode(eng::ReadWholeFile(SavePath()).bytes);
    return record && record->_levelsStatusArrayData
               ? std::vector<int>(record->_levelsStatusArrayData->begin(), record->_levelsStatusArrayData->end())
               : std::vector<int>{};
  }
  int EventCount(const std::string& name) const {
    return static_cast<int>(std::count_if(events->begin(), events->end(), [&](auto& e) { return e.name == name; }));
  }
  eng::SceneObject* green = nullptr;
  eng::SceneObject* red = nullptr;
};

TEST_F(LevelFlowTest, ALevelStartsPlayingWithItsCheeseCountedAndTheFinishNotReady) {
  settings->isAnalyticsEnabled = false;
  auto* gm = StartLevel("3");
  EXPECT_EQ(gm->gameStatus, "Play");
  EXPECT_EQ(gm->totalCheaseAmount, 2);
  EXPECT_EQ(ui->cheeseScoreText, "0");
  EXPECT_EQ(EventCount("Level Started"), 1) << "sent even with analytics off";
  ASSERT_EQ(events->at(0).params.size(), 2u);
  // The trailing space is part of the key.
  EXPECT_EQ(events->at(0).params[0].first, "App Version ");
  EXPECT_EQ(std::get<int>(events->at(0).params[1].second), 3);
  // The indicators are not looked up in the first frame but within the next 0.25 s; red shown and
  // green hidden then means the finish is not ready.
  EXPECT_EQ(gm->indicatorFinishGreen, nullptr);
  harness.StepSeconds(0.25);
  EXPECT_EQ(gm->indicatorFinishGreen, green);
  EXPECT_FALSE(green->ActiveSelf());
  EXPECT_TRUE(red->ActiveSelf());
}

TEST_F(LevelFlowTest, TheMenuHasNoStatusNoCensusAndNoEvents) {
  auto* gm = StartLevel("0");
  harness.StepSeconds(1.0);
  EXPECT_EQ(gm->gameStatus, "");
  // StartLevel put two cheese in the scene here too, so 0 means that the menu does not count them.
  EXPECT_EQ(gm->totalCheaseAmount, 0);
  EXPECT_FLOAT_EQ(gm->thisLevelPlayedTime, 0.0f);
  EXPECT_TRUE(events->empty());
}

TEST_F(LevelFlowTest, ASucceededLevelIsSavedAtOnceAndItsPanelOpensTwoSecondsLater) {
  auto* gm = StartLevel("2");
  // Level 2 is the entry at index 1. Finishing it with two cheese writes 2 there, and the 4 it
  // held moves on to the next entry: {3, 4, 0, 0, 0} becomes {3, 2, 4, 0, 0}.
  gm->levelsStatusArray = {3, 4, 0, 0, 0};
  gm->collectedCheases = 2;
  gm->gameStatus = "Succeded";
  gm->SetGameElementsAccordinglyToGameStatus();
  EXPECT_EQ(SavedLevels(), (std::vector<int>{3, 2, 4, 0, 0})) << "recorded before the panel's delay";
  EXPECT_EQ(EventCount("Level Completed"), 1);
  harness.GetTime().SetTimeScale(0.0f); // a pause holds the panel back, not the record
  harness.StepSeconds(3.0);
  EXPECT_EQ(ui->succededPanelOpened, 0);
  harness.GetTime().SetTimeScale(1.0f);
  // The three paused seconds counted for nothing: the delay needs its full two seconds of game
  // time from here.
  harness.StepSeconds(2.05);
  EXPECT_EQ(ui->succededPanelOpened, 1);
  EXPECT_TRUE(ui->lastNextLevelAllowed);
  EXPECT_EQ(ui->lastCollectedCheeses, 2);
  EXPECT_EQ(gm->levelPointsAmount, 2 * (10 + 4 + 100) + 4);
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{3, 2, 4, 0, 0})) << "recorded once";
}

TEST_F(LevelFlowTest, TheLastLevelOfTheBuildOffersNoNextLevelEvenWithALongerStoredArray) {
  auto* gm = StartLevel("5");
  // Seven entries, while the fixture's settings give the game five levels. The next-level flag
  // must follow the settings, or the entry after level 5 would allow a sixth.
  gm->levelsStatusArray = {3, 3, 3, 3, 4, 0, 0};
  gm->collectedCheases = 1;
  gm->gameStatus = "Succeded";
  gm->SetGameElementsAccordinglyToGameStatus();
  harness.StepSeconds(2.1);
  EXPECT_FALSE(ui->lastNextLevelAllowed);
}

TEST_F(LevelFlowTest, AFinishWithoutCheeseRecordsNothing) {
  auto* gm = StartLevel("1");
  // Taken after the start, so that anything saved while starting belongs to the baseline.
  auto before = SavedLevels();
  gm->gameStatus = "NotSucceded";
  gm->SetGameElementsAccordinglyToGameStatus();
  // No stepping before this check: unlike a success, this ending opens the panel without a delay.
  EXPECT_EQ(ui->succededPanelOpened, 1);
  EXPECT_FALSE(ui->lastNextLevelAllowed);
  EXPECT_EQ(gm->levelPointsAmount, 0);
  EXPECT_EQ(SavedLevels(), before);
  EXPECT_EQ(EventCount("Level Incompleted"), 1);
}

TEST_F(LevelFlowTest, TheFirstCheeseReadiesTheFinishAfterThreeRealSecondsEvenWhilePaused) {
  auto* gm = StartLevel("4");
  // Lets the manager find its indicators before the finish is asked for.
  harness.StepSeconds(0.25);
  gm->collectedCheases = 1;
  gm->SetFinishPositionStatus(3.0f);
  harness.GetTime().SetTimeScale(0.0f);
  // 2.9 s falls just short of the three seconds and the next 0.2 s pass them, all with the time
  // scale at 0.
  harness.StepSeconds(2.9);
  EXPECT_FALSE(green->ActiveSelf());
  harness.StepSeconds(0.2);
  EXPECT_TRUE(green->ActiveSelf());
  EXPECT_FALSE(red->ActiveSelf());
  harness.GetTime().SetTimeScale(1.0f);
}

TEST_F(LevelFlowTest, PlayedTimeCountsOnlyScaledTime) {
  auto* gm = StartLevel("2");
  harness.StepSeconds(1.0);
  harness.GetTime().SetTimeScale(0.0f);
  harness.StepSeconds(1.0);
  harness.GetTime().SetTimeScale(1.0f);
  // Two seconds went by and one was paused; the tolerance leaves room for StartLevel's own frame
  // of 1/60 s.
  EXPECT_NEAR(gm->thisLevelPlayedTime, 1.0f, 0.05f);
}

} // namespace

namespace {

TEST_F(LevelFlowTest, GatedEventsCarryTheLevelsKeysInOrderAndNothingWhenAnalyticsAreOff) {
  auto* gm = StartLevel("4");
  gm->collectedCheases = 1;
  gm->AnalyticsGameOver("Cat", "(3.0, 4.0)");
  gm->AnalyticsBonus("B");
  // The bonus event was sent last, so the game over event is the one before it.
  const auto& over = events->at(events->size() - 2);
  EXPECT_EQ(over.name, "Game Over");
  std::vector<std::string> keys;
  for (auto& [k, v] : over.params) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"App Version ", "Level Nr", "Cheese Collected", "Game Over Reason", "Player Position"}));
  EXPECT_EQ(std::get<std::string>(events->back().params.back().second), "B");
  size_t sent = events->size();
  // Switched off on the running manager, this takes effect from the next call, and the number of
  // events stays put.
  gm->isAnalyticsEnabled = false;
  gm->AnalyticsGameOver("Trap", "(0, 0)");
  gm->AnalyticsBonus("A");
  EXPECT_EQ(events->size(), sent);
}

} // namespace
