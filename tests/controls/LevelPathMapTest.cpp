#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "PlayerScripts/LevelPathMap.h"

namespace {

std::vector<std::string> Source(int level) {
  std::ifstream in(std::string(CRUMBTRAIL_SOURCE_RESOURCES) + "/../Levels/" + std::to_string(level) + ".txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(LevelPathMap, EveryShippedLevelHasAWayToEachCheeseAndOnToTheFinish) {
  for (int level = 1; level <= 5; ++level) {
    LevelPathMap map = LevelPathMap::FromText(Source(level));
    ASSERT_TRUE(map.Start() && map.Finish()) << "level " << level;
    for (auto cheese : map.Cheese()) {
      EXPECT_FALSE(map.FindPath(*map.Start(), cheese).empty()) << "level " << level;
      EXPECT_FALSE(map.FindPath(cheese, *map.Finish()).empty()) << "level " << level;
    }
  }
}

TEST(LevelPathMap, ABoxIsPassedOnlyWhenThereIsRoomToPushItAside) {
  LevelPathMap open = LevelPathMap::FromText({"#####", "#P w.F", "#####"});
  EXPECT_FALSE(open.FindPath(*open.Start(), *open.Finish()).empty());
  LevelPathMap blocked = LevelPathMap::FromText({"#####", "#P.w#F", "#####"});
  EXPECT_TRUE(blocked.FindPath(*blocked.Start(), *blocked.Finish()).empty());
}

TEST(LevelPathMap, AnOpenTrapShutsTheWayAndASnappedOneIsWalkedOver) {
  LevelPathMap map = LevelPathMap::FromText({"#####", "#F###", "#T###", "#.w.#", "#.P.#", "#####"});
  ASSERT_EQ(map.Traps().size(), 1u);
  LevelPathMap::Cell trap = map.Traps().front();
  EXPECT_TRUE(map.IsOpenTrap(trap));
  EXPECT_EQ(map.At(trap.first, trap.second), LevelPathMap::Tile::Wall);
  EXPECT_TRUE(map.FindPath(*map.Start(), *map.Finish()).empty());
  EXPECT_FALSE(map.ClearLine(*map.Finish(), {1, 2})) << "an open trap stands up like a wall";
  map.SetShutTraps({trap});
  EXPECT_FALSE(map.IsOpenTrap(trap));
  EXPECT_EQ(map.At(trap.first, trap.second), LevelPathMap::Tile::Floor);
  auto way = map.FindPath(*map.Start(), *map.Finish());
  ASSERT_FALSE(way.empty());
  EXPECT_NE(std::find(way.begin(), way.end(), trap), way.end());
  // A box shoved onto the snapped trap is a box there, pushed on as any other.
  map.SetBoxes({trap});
  EXPECT_EQ(map.At(trap.first, trap.second), LevelPathMap::Tile::Box);
}

TEST(LevelPathMap, RunningOffTheMouseTakesNoWayThatShovesABox) {
  // Safety grows to the right; the farthest tiles lie beyond a box that could be pushed on.
  LevelPathMap map = LevelPathMap::FromText({"#######", "#P.w..#", "#######"});
  auto safety = [](LevelPathMap::Cell c) { return static_cast<float>(c.first); };
  auto way = map.PathToSafest(*map.Start(), {}, safety, 10);
  ASSERT_FALSE(way.empty());
  EXPECT_EQ(way.back(), LevelPathMap::Cell(2, 1));
  EXPECT_FALSE(map.FindPath(*map.Start(), {5, 1}).empty()) << "walking on, the box is pushed aside";
}

TEST(LevelPathMap, APipeMouthLeadsToTheOtherPipesMouth) {
  // Two rooms joined only by the pipe pair; each pipe opens downwards into its room.
  LevelPathMap map = LevelPathMap::FromText({"#######", "#p###p#", "#P###F#", "#######"});
  auto path = map.FindPath(*map.Start(), *map.Finish());
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path.back(), *map.Finish());
}

TEST(LevelPathMap, TunnelsAndWallHolesAreWalkedThrough) {
  LevelPathMap map = LevelPathMap::FromText({"#####", "#P#F#", "#h#.#", "#t t#", "#h#.#", "#####"});
  // Start at the top left: down through the hole and the tunnel row, then up to the finish.
  EXPECT_FALSE(map.FindPath(*map.Start(), *map.Finish()).empty());
}

} // namespace
