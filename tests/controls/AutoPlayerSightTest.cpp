#include <gtest/gtest.h>

#include <set>

#include "PlayerScripts/AutoPlayerSight.h"

namespace {

using Cell = LevelPathMap::Cell;

// An open room with a wall stub in the middle; the cat sits left of it.
LevelPathMap Room() {
  return LevelPathMap::FromText({
      "#############",
      "#...........#",
      "#...........#",
      "#.....#.....#",
      "#...........#",
      "#...........#",
      "#############",
  });
}

std::set<Cell> Watched(AutoPlayerSight& sight, const LevelPathMap& map, const AutoPlayerSight::Look& look) {
  std::set<Cell> watched;
  sight.AddWatched(map, look, watched);
  return watched;
}

std::set<Cell> Fresh(const LevelPathMap& map, const AutoPlayerSight::Look& look) {
  auto seen = AutoPlayerSight::Seen(map, look);
  return {seen.begin(), seen.end()};
}

// Every change a cat or the map makes between frames must show in the tiles watched the next frame,
// however many looks went before.
TEST(AutoPlayerSight, TheTilesWatchedFollowEveryChangeOfTheCatAndTheMap) {
  LevelPathMap map = Room();
  AutoPlayerSight sight;
  const AutoPlayerSight::Look idle{{4.0f, 3.0f}, {1.0f, 0.0f}, false, 3.0f};
  struct Change {
    const char* what;
    AutoPlayerSight::Look look;
  };
  const Change changes[] = {
      {"the cat turns its head", {idle.at, {-1.0f, 0.0f}, false, idle.reach}},
      {"the cat steps within its tile", {{4.45f, 3.0f}, idle.facing, false, idle.reach}},
      {"the cat steps to the next tile", {{3.0f, 3.0f}, idle.facing, false, idle.reach}},
      {"the cat starts hunting", {idle.at, idle.facing, true, 5.9f}},
      {"the player grows bold", {idle.at, idle.facing, false, 3.875f}},
  };
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Watched(sight, map, idle), Fresh(map, idle));
    for (const Change& change : changes) {
      std::set<Cell> before = Fresh(map, idle);
      std::set<Cell> after = Watched(sight, map, change.look);
      EXPECT_EQ(after, Fresh(map, change.look)) << change.what;
      EXPECT_NE(after, before) << change.what << " changes what it sees";
      EXPECT_EQ(Watched(sight, map, idle), before) << "back as it was after " << change.what;
    }
  }
  // Looking right, the cat sees the tile behind the stub only once the stub is gone.
  std::set<Cell> withStub = Watched(sight, map, idle);
  EXPECT_FALSE(withStub.count({8, 3}));
  map.SetBoxes({{5, 2}});
  std::set<Cell> boxMoved = Watched(sight, map, idle);
  EXPECT_EQ(boxMoved, Fresh(map, idle)) << "a box put down changes what the cat sees";
  EXPECT_NE(boxMoved, withStub);
}

// Two cats each keep their own tiles: the watched tiles are the union of what each sees.
TEST(AutoPlayerSight, TwoCatsWatchTheTilesEitherSees) {
  LevelPathMap map = Room();
  AutoPlayerSight sight;
  const AutoPlayerSight::Look left{{2.0f, 3.0f}, {1.0f, 0.0f}, false, 4.7f};
  const AutoPlayerSight::Look right{{10.0f, 3.0f}, {-1.0f, 0.0f}, true, 5.9f};
  for (int frame = 0; frame < 3; ++frame) {
    std::set<Cell> watched;
    sight.AddWatched(map, left, watched);
    sight.AddWatched(map, right, watched);
    std::set<Cell> expected = Fresh(map, left);
    for (Cell c : Fresh(map, right)) expected.insert(c);
    EXPECT_EQ(watched, expected) << "frame " << frame;
  }
}

} // namespace
