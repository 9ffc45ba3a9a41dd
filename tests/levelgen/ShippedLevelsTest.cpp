// The shipped levels built by the scene's own generator template from their map images: every
// element of the source is there, and the build has nothing to complain about.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "GameManagerScript.h"
#include "LevelGeneratorScript.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolders.h"
#include "engine/testing/Harness.h"

namespace {

// A level source: rows of characters, the first row the top of the map.
struct LevelSource {
  // Read drops blank lines, so an index here is a map row and not a line number of the file.
  std::vector<std::string> rows;
  int Count(char c) const {
    int n = 0;
    for (const std::string& row : rows) n += static_cast<int>(std::count(row.begin(), row.end(), c));
    return n;
  }
  // Where a character stands in the map's coordinates (y from the bottom).
  eng::Vector3 Find(char c) const {
    // The scan runs from the top row down and from left to right within a row, so a repeated
    // character gives its topmost, then leftmost place. The row index is flipped: in a map of 21
    // rows, r = 0 becomes y = 20 and r = 20 becomes y = 0.
    for (size_t r = 0; r < rows.size(); ++r)
      if (size_t x = rows[r].find(c); x != std::string::npos)
        return {static_cast<float>(x), static_cast<float>(rows.size() - 1 - r), 0};
    // A character that is found has no negative coordinate, so this value cannot be mistaken for a
    // real place.
    return {-1, -1, -1};
  }
  static LevelSource Read(int level) {
    LevelSource source;
    std::ifstream in(std::string(CRUMBTRAIL_LEVEL_SOURCES) + "/" + std::to_string(level) + ".txt");
    // A blank last line would otherwise count as a row and lift every y by one. A file that cannot
    // be opened leaves the rows empty, which the caller has to check.
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) source.rows.push_back(line);
    return source;
  }
};

int ChildCount(eng::Scene& scene, const char* parent) {
  eng::SceneObject* o = scene.Find(parent);
  // No character count can equal -1, so a missing parent is told apart from a parent without
  // children.
  return o ? o->GetTransform().ChildCount() : -1;
}

class ShippedLevelsTest : public ::testing::TestWithParam<int> {
protected:
  // The selected level is static and outlives the harness, so it is put back here, even after an
  // ASSERT has ended the test early.
  void TearDown() override { GameManagerScript::staticSelectedCurrentScene = "0"; }
};

TEST_P(ShippedLevelsTest, LevelBuildsEveryElementOfItsSource) {
  int level = GetParam();
  LevelSource source = LevelSource::Read(level);
  ASSERT_FALSE(source.rows.empty());
  GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
  eng::Harness harness;
  std::string error;
  ASSERT_TRUE(harness.LoadScene("LevelTest", &error)) << error;
  harness.Step();

  std::vector<std::string> errors;
  // Any line that is not Info counts as a complaint, except one that begins with
  // "levelsAmountInGame"; rfind from position 0 matches only at the start of the text.
  for (const auto& line : harness.Logs().Lines())
    if (line.level != eng::LogLevel::Info && line.text.rfind("levelsAmountInGame", 0) != 0) errors.push_back(line.text);
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(errors.empty()) << errors.front();

  eng::Scene& scene = harness.GetScene();
  EXPECT_EQ(ChildCount(scene, "Generated_Walls"), source.Count('#') + source.Count('w') + source.Count('i'));
  EXPECT_EQ(ChildCount(scene, "Generated_LimitWalls"), source.Count('X'));
  EXPECT_EQ(ChildCount(scene, "Generated_Tunnels"), source.Count('t') + source.Count('h') + source.Count('p'));
  EXPECT_EQ(ChildCount(scene, "Generated_Elements"), source.Count('s'));
  EXPECT_EQ(ChildCount(scene, "Generated_Background"), 105);
  EXPECT_EQ(static_cast<int>(scene.FindAllWithTag("Cheese").size()), std::min(3, source.Count('c')));
  EXPECT_EQ(static_cast<int>(scene.FindAllWithTag("TeleportExit").size()), source.Count('p'));
  EXPECT_NE(scene.Find("Finish Position(Clone)"), nullptr);
  EXPECT_NE(scene.Find("Indicator Var Finish Green"), nullptr);
  EXPECT_NE(scene.Find("Indicator Var Finish Red"), nullptr);
  EXPECT_EQ(scene.Find("Player Container")->GetTransform().Position(), source.Find('P'));
  // The camera starts on the mouse, inside the limits.
  eng::Vector3 camera = scene.FindWithTag("MainCamera")->GetTransform().Position();
  eng::Vector3 topLeft = scene.Find("Camera Limit Top-Left")->GetTransform().Position();
  eng::Vector3 bottomRight = scene.Find("Camera Limit Bottom-Right")->GetTransform().Position();
  EXPECT_GE(camera.x, topLeft.x);
  EXPECT_LE(camera.x, bottomRight.x);
  // y grows upwards, so the bottom right marker gives the lower bound and the top left one the
  // upper.
  EXPECT_GE(camera.y, bottomRight.y);
  EXPECT_LE(camera.y, topLeft.y);
}

// In the playing scene the level is built before the game manager counts its cheese.
TEST_F(ShippedLevelsTest, GameManagerCountsTheCheeseOfTheBuiltLevel) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // data.
  auto dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-levelgen-" + std::to_string(::getpid()));
  eng::DataFolders::SetDataDir(dataDir);
  GameManagerScript::staticSelectedCurrentScene = "1";
  eng::Harness harness;
  std::string error;
  ASSERT_TRUE(harness.LoadScene("1", &error)) << error;
  harness.Step();
  auto* manager = harness.GetScene().FindObjectOfType<GameManagerScript>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->totalCheaseAmount, LevelSource::Read(1).Count('c'));
  EXPECT_EQ(manager->gameStatus, "Play");
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelsTest, ::testing::Values(1, 2, 3, 4, 5));

} // namespace
