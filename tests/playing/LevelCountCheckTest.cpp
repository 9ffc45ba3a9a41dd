// The shipped level builds say nothing about the level count when nothing is wrong: the theme table
// has a row for every level the game can have, and a save may know more levels than this build.
#include "GameDataScript.h"
#include "PlayingSceneFixture.h"
#include "engine/platform/AtomicFile.h"

namespace {

using playingtest::PlayingSceneFixture;

class LevelCountCheckTest : public PlayingSceneFixture, public ::testing::WithParamInterface<int> {
protected:
  bool LevelCountComplaint() {
    for (const auto& line : harness.Logs().Lines())
      if (line.text.rfind("levelsAmountInGame = ", 0) == 0) return true;
    return false;
  }
};

TEST_P(LevelCountCheckTest, ALevelLoadsWithoutALevelCountComplaint) {
  const int storedLevels = GetParam();
  if (storedLevels > 0) {
    GameDataScript save;
    save._levelsStatusArrayData = std::vector<int32_t>(static_cast<size_t>(storedLevels), 0);
    (*save._levelsStatusArrayData)[0] = 4;
    save._episodesStatusArrayData = std::vector<int32_t>(1000, -1);
    save._playerLivesCounter = 1;
    save._controlsRunningBuffor = 0.9f;
    save._musicVolume = save._soundEffectsVolume = 1.0f;
    ASSERT_TRUE(eng::WriteFileAtomically(dataDir / "GameData.dat", save.Encode()).ok);
  }
  Play("1");
  EXPECT_FALSE(LevelCountComplaint());
  EXPECT_TRUE(Logged("Generating Scene for Level = 1"));
}

// 0: a first run; 5: a save of this build; 7 and 1000: saves that know more levels.
INSTANTIATE_TEST_SUITE_P(StoredLevels, LevelCountCheckTest, ::testing::Values(0, 5, 7, 1000));

} // namespace
