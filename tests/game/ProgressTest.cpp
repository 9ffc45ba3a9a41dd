/*
 * Checks the game manager's progress rules: which episode a level belongs to, which levels and
 * episodes are open, and how points are counted. Tests write the manager's arrays and settings
 * directly, call one method, and compare the arrays afterwards. A level's status sits at index
 * level - 1: 0 is closed, 4 is open but not completed, and 1 to 3 is the cheese collected. In the
 * episode array -1 means open. The points tests use a second fixture with 20 levels, where a
 * stepped frame must come before the episode is known.
 */
#include <algorithm>
#include <limits>

#include "GameFixture.h"

namespace {

using gametest::GameFixture;

class ProgressTest : public GameFixture {
protected:
  // The base fixture must run first, since it provides the settings that the manager and the tests
  // use.
  void SetUp() override {
    GameFixture::SetUp();
    gm = CreateManager("0");
  }
  GameManagerScript* gm = nullptr;
};

TEST_F(ProgressTest, LevelsBelongToTheEpisodeOfTheirThreshold) {
  // A threshold is the last level of its episode: 10 belongs to episode 1 and 11 to episode 2.
  // Levels past the last threshold, such as 31 or 500, fall into one further episode.
  settings->episodesTresholdsArray = {10, 20, 30};
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {30, 3}, {31, 4}, {500, 4}};
  for (auto [level, episode] : cases) EXPECT_EQ(gm->GetEpisodeNrForGivenLevel(level), episode) << "level " << level;
}

TEST_F(ProgressTest, EpisodesAreOpenWhenAdvertsAreOffOrTheEpisodeIsUnlocked) {
  // After a reset the first two entries are -1 and the third is 5, which is why episode 3 is
  // refused once adverts are on.
  gm->ResetEpisodesStatusArray();
  settings->isAdEnabled = false;
  EXPECT_TRUE(gm->CheckIsLevelFromEpisodeWithAccess(5));
  settings->isAdEnabled = true;
  EXPECT_TRUE(gm->CheckIsLevelFromEpisodeWithAccess(1));
  EXPECT_TRUE(gm->CheckIsLevelFromEpisodeWithAccess(2));
  EXPECT_FALSE(gm->CheckIsLevelFromEpisodeWithAccess(3));
}

// One completion: the array before, the level played with its cheese, and the array and
// improvement flag expected after.
struct CompletionCase {
  const char* name;
  std::vector<int> before;
  int level;
  int cheese;
  std::vector<int> after;
  bool improved;
};

TEST_F(ProgressTest, CompletingALevelRecordsTheBestResultAndOpensTheNext) {
  // In the first case level 5 is index 4: its status goes from 4 to 2, and index 5 goes from 0 to
  // 4. In the last case there is no index 5, so the result is recorded but the flag stays false.
  const CompletionCase cases[] = {
      {"first completion opens the next", {3, 3, 3, 3, 4, 0}, 5, 2, {3, 3, 3, 3, 2, 4}, true},
      {"a worse replay changes nothing", {3, 3, 3, 3, 2, 4}, 5, 1, {3, 3, 3, 3, 2, 4}, false},
      {"a better replay keeps the best", {3, 3, 3, 3, 2, 4}, 5, 3, {3, 3, 3, 3, 3, 4}, true},
      {"the last level opens nothing", {3, 3, 3, 3, 4}, 5, 2, {3, 3, 3, 3, 2}, false},
  };
  for (const auto& c : cases) {
    gm->levelsStatusArray = c.before;
    gm->currentSceneNumber = c.level;
    gm->collectedCheases = c.cheese;
    // Set to the opposite of the expected value, so a method that left the flag alone would fail
    // in every case.
    gm->isResultImproved = !c.improved;
    gm->UpdateLevelsStatusArray();
    EXPECT_EQ(gm->levelsStatusArray, c.after) << c.name;
    EXPECT_EQ(gm->isResultImproved, c.improved) << c.name;
  }
}

TEST_F(ProgressTest, AnOlderShorterArrayGrowsAndOpensTheFirstNewLevelOnlyWhenAllWereDone) {
  // All three old levels hold results, so the first added one becomes 4. In the second array the
  // open level at index 1 is still waiting, so the added ones stay 0.
  gm->levelsStatusArray = {1, 3, 2};
  gm->MergeNewLevelsWithExistingOnes();
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{1, 3, 2, 4, 0}));
  gm->levelsStatusArray = {1, 4, 0};
  gm->MergeNewLevelsWithExistingOnes();
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{1, 4, 0, 0, 0}));
  EXPECT_TRUE(harness.Logs().Contains("[Resizing levelsStatusArray] bo 3 != 5"));
  EXPECT_TRUE(harness.Logs().Contains("[Resizing levelsStatusArray] Nowa dlugosc levelsStatusArray.Length = 5"));
}

TEST_F(ProgressTest, ResetsGiveANewPlayersArraysButKeepUnlockedEpisodesBeyondTheTable) {
  // Seven entries against five levels in the game: the reset also cuts the array to the game's
  // length.
  gm->levelsStatusArray = {3, 3, 3, 3, 3, 3, 3};
  gm->ResetLevelsStatusArray();
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0}));
  gm->episodesStatusArray.assign(1000, 0);
  // An unlocked entry beyond the twelve that the reset fills in; it has to come through unchanged.
  gm->episodesStatusArray[20] = -1;
  gm->ResetEpisodesStatusArray();
  EXPECT_EQ(gm->episodesStatusArray.size(), 1000u);
  EXPECT_EQ(std::vector<int>(gm->episodesStatusArray.begin(), gm->episodesStatusArray.begin() + 12),
            (std::vector<int>{-1, -1, 5, 4, 3, 3, 2, 2, 2, 1, 1, 0}));
  EXPECT_EQ(gm->episodesStatusArray[20], -1);
}

TEST_F(ProgressTest, EpisodesOpenUpToTheFrontier) {
  settings->levelsAmountInGame = 40;
  // The frontier is an index, not a level number. Index 25 opens three episodes, 20 opens two, and
  // 5 leaves just the first open.
  const std::pair<int, std::vector<int>> cases[] = {{25, {-1, -1, -1, 0}}, {20, {-1, -1, 0, 0}}, {5, {-1, 0, 0, 0}}};
  for (auto& [frontier, expected] : cases) {
    gm->levelsStatusArray.assign(40, 3);
    // All levels are completed except this one; its 4 marks how far the player has come.
    gm->levelsStatusArray[static_cast<size_t>(frontier)] = 4;
    gm->episodesStatusArray.assign(1000, 0);
    gm->episodesStatusArray[0] = -1;
    gm->AdjustEpisodesStatusArrayToLastLevel();
    EXPECT_EQ(std::vector<int>(gm->episodesStatusArray.begin(), gm->episodesStatusArray.begin() + 4), expected)
        << "frontier index " << frontier;
  }
}

TEST_F(ProgressTest, TestModeMakesUpProgressWithinTheClampedRange) {
  gm->isTestModeActive = true;
  // Frontier level 3, cheese from 2 to 5, episode 4. The 5 is clamped to 3, so levels 1 and 2 get
  // 2 or 3, level 3 becomes the open one, and episodes 1 to 3 are open.
  gm->GenerateTestDataToGameManager(3, 2, 5, 4);
  ASSERT_EQ(gm->levelsStatusArray.size(), 5u);
  // The values are drawn at random, so the test can check only that they lie in the range.
  for (int i : {0, 1}) EXPECT_TRUE(gm->levelsStatusArray[i] == 2 || gm->levelsStatusArray[i] == 3);
  EXPECT_EQ(gm->levelsStatusArray[2], 4);
  EXPECT_EQ(gm->levelsStatusArray[3], 0);
  EXPECT_EQ(gm->episodesStatusArray[2], -1);
  EXPECT_TRUE(std::all_of(gm->episodesStatusArray.begin() + 3, gm->episodesStatusArray.end(),
                          [](int v) { return v >= 0 && v <= 5; }));

  // An inverted range warns once per generated entry and draws from 1..3; one above 3 clamps to 3.
  gm->GenerateTestDataToGameManager(3, 3, 1, 2);
  // Two entries lie before frontier level 3, hence two warnings.
  EXPECT_EQ(harness.Logs().Count("TEST MODE could not generate numbers in requested range."), 2);
  // 7 and 9 both clamp to 3, which leaves one possible value and makes the result exact.
  gm->GenerateTestDataToGameManager(4, 7, 9, 2);
  EXPECT_EQ(std::vector<int>(gm->levelsStatusArray.begin(), gm->levelsStatusArray.begin() + 3), (std::vector<int>{3, 3, 3}));
  // No progress is made up without a frontier level or with too low an episode.
  auto before = gm->levelsStatusArray;
  gm->GenerateTestDataToGameManager(0, 1, 3, 4);
  gm->GenerateTestDataToGameManager(3, 1, 3, 1);
  EXPECT_EQ(gm->levelsStatusArray, before);
}

TEST_F(ProgressTest, PointsFollowEpisodeLevelAndCheese) {
  gm->currentEpisodeNr = 1;
  // The arguments are cheese, then level. Episode 1, level 3: 2 x (10 + 6 + 100) + 6 = 238. In
  // episode 2, level 15 with 3 cheese gives 3 x (20 + 30 + 100) + 30 = 480.
  EXPECT_EQ(gm->CalculateLevelPointsForGivenLevelNumber(2, 3), 238);
  gm->currentEpisodeNr = 2;
  EXPECT_EQ(gm->CalculateLevelPointsForGivenLevelNumber(3, 15), 480);
  EXPECT_EQ(gm->CalculateLevelPointsForGivenLevelNumber(0, 15), 0);
  EXPECT_EQ(gm->CalculateLevelPointsForGivenLevelNumber(4, 15), 0);
  gm->currentEpisodeNr = 1;
  // Levels 1, 4 and 5 count, with 3, 1 and 2 cheese: 338 + 126 + 250 = 714.
  gm->levelsStatusArray = {3, 0, 4, 1, 2};
  // Statuses 0 and 4 count nothing; every level uses the episode of the level just played.
  int expected = gm->CalculateLevelPointsForGivenLevelNumber(3, 1) + gm->CalculateLevelPointsForGivenLevelNumber(1, 4) +
                 gm->CalculateLevelPointsForGivenLevelNumber(2, 5);
  EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), expected);
  EXPECT_TRUE(harness.Logs().Contains("totalPointsAmount = " + std::to_string(expected)));
}

} // namespace

namespace {

using gametest::GameFixture;

// Levels 1, 4 and 12 completed with 3, 1 and 2 cheese; statuses 0 and 4 count nothing.
std::vector<int> ThreeLevelsDone() {
  // Twenty entries match the levelsAmountInGame that the fixture below sets.
  std::vector<int> statuses(20, 0);
  statuses[0] = 3;
  statuses[3] = 1;
  statuses[11] = 2;
  statuses[12] = 4;
  return statuses;
}

class PointsTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    settings->levelsAmountInGame = 20;
  }
  GameManagerScript* Playing(const std::string& level) {
    GameManagerScript* gm = CreateManager(level);
    harness.Step(); // its first frame takes the episode of the level
    gm->levelsStatusArray = ThreeLevelsDone();
    return gm;
  }
};

TEST_F(PointsTest, TheTotalCountsEveryLevelInTheEpisodeOfTheLevelJustPlayed) {
  // Episode 1 (level 3): per cheese 10 + 2L + 100, finishing 2L.
  //   level 1: 3 x 112 + 2 = 338; level 4: 118 + 8 = 126; level 12: 2 x 134 + 24 = 292.
  EXPECT_EQ(Playing("3")->GetTotalGameplayPointsAmount(), 756);
  EXPECT_TRUE(harness.Logs().Contains("totalPointsAmount = 756"));
}

TEST_F(PointsTest, InALevelOfTheSecondEpisodeEveryLevelCountsAsTheSecondEpisode) {
  // Episode 2 (level 12): per cheese 20 + 2L + 100.
  //   level 1: 3 x 122 + 2 = 368; level 4: 128 + 8 = 136; level 12: 2 x 144 + 24 = 312.
  GameManagerScript* gm = Playing("12");
  EXPECT_EQ(gm->currentEpisodeNr, 2);
  EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), 816);
}

TEST_F(PointsTest, AnEnormousLevelArrayGivesTheLargestTotalNotANegativeOne) {
  GameManagerScript* gm = Playing("3");
  // Level L gives 3 x (110 + 2L) + 2L = 330 + 8L, summed over 30000 levels. The total has to stop
  // at the int limit before it overflows, as signed overflow has no defined result in C++.
  gm->levelsStatusArray.assign(30000, 3); // 3,610,020,000 points in all, past what an int holds
  EXPECT_EQ(gm->GetTotalGameplayPointsAmount(), std::numeric_limits<int>::max());
  EXPECT_TRUE(harness.Logs().Contains("totalPointsAmount = 2147483647"));
}

} // namespace
