#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The search keeps its marks from one search to the next: each must see only its own.
TEST(LevelPathMapSearchesTest, EachSearchSeesOnlyItsOwnTilesToAvoid) {
  LevelPathMap map = LevelPathMap::FromText({
      "#######",
      "#.....#",
      "#.###.#",
      "#.....#",
      "#######",
  });
  LevelPathMap::Cell from{1, 2}, to{5, 2};
  std::vector<LevelPathMap::Cell> open = map.FindPath(from, to);
  ASSERT_EQ(open.size(), 7u) << "round the block either way";
  std::set<LevelPathMap::Cell> top{{3, 3}}, bottom{{3, 1}};
  for (int round = 0; round < 3; ++round) {
    auto under = map.FindPath(from, to, top);
    ASSERT_EQ(under.size(), 7u);
    EXPECT_EQ(under[3], (LevelPathMap::Cell{3, 1})) << "the top blocked, the way goes below";
    auto over = map.FindPath(from, to, bottom);
    ASSERT_EQ(over.size(), 7u);
    EXPECT_EQ(over[3], (LevelPathMap::Cell{3, 3})) << "the bottom blocked, the way goes above";
    std::set<LevelPathMap::Cell> both{{3, 3}, {3, 1}};
    EXPECT_TRUE(map.FindPath(from, to, both).empty());
    EXPECT_EQ(map.FindPath(from, to), open) << "no marks linger from the searches before";
  }
  auto safest = map.PathToSafest(from, {from}, [](LevelPathMap::Cell c) { return static_cast<float>(c.first); }, 3);
  ASSERT_FALSE(safest.empty());
  EXPECT_EQ(safest.back().first, 3) << "three steps take it at most three tiles to the right";
}

// Boxes move when pushed: the map's idea of where they stand follows what it is told.
TEST(LevelPathMapSearchesTest, ABoxTakenAwayOrPutDownChangesTheWay) {
  LevelPathMap map = LevelPathMap::FromText({"#####", "#Pww.F", "#####"});
  LevelPathMap::Cell start = *map.Start(), finish = *map.Finish();
  EXPECT_TRUE(map.FindPath(start, finish).empty()) << "two boxes in a row cannot be pushed";
  map.SetBoxes({{3, 1}});
  EXPECT_EQ(map.At(2, 1), LevelPathMap::Tile::Floor) << "the tile a box left is floor";
  EXPECT_FALSE(map.FindPath(start, finish).empty()) << "one box with room beyond it can";
  map.SetBoxes({{4, 1}, {3, 1}});
  EXPECT_EQ(map.At(4, 1), LevelPathMap::Tile::Box) << "a box pushed onto floor is a box there";
  EXPECT_TRUE(map.FindPath(start, finish).empty());
}

// A pipe comes out at its first open side: a box or an open trap there shuts the pipe, and the
// way through it opens again as soon as the box is moved off or the trap snaps.
TEST(LevelPathMapSearchesTest, APipeWhoseMouthIsCoveredLeadsNowhereUntilItIsUncovered) {
  const std::vector<std::string> rooms = {"#######", "#p###p#", "#P###.#", "#.###F#", "#######"};
  LevelPathMap map = LevelPathMap::FromText(rooms);
  LevelPathMap::Cell start = *map.Start(), finish = *map.Finish();
  LevelPathMap::Cell mouth{finish.first, 2}; // the far pipe's only open side, by the finish
  ASSERT_FALSE(map.FindPath(start, finish).empty());
  map.SetBoxes({mouth});
  EXPECT_TRUE(map.FindPath(start, finish).empty()) << "a box on the far mouth";
  map.SetBoxes({});
  EXPECT_FALSE(map.FindPath(start, finish).empty()) << "the box moved off";

  std::vector<std::string> trapped = rooms;
  trapped[2][static_cast<size_t>(mouth.first)] = 'T';
  LevelPathMap withTrap = LevelPathMap::FromText(trapped);
  EXPECT_TRUE(withTrap.FindPath(start, finish).empty()) << "an open trap on the far mouth";
  withTrap.SetShutTraps({mouth});
  EXPECT_FALSE(withTrap.FindPath(start, finish).empty()) << "the trap snapped";
}

// The built-in player weighs the way to every cheese at once: each way found in the one search is
// the way a search for that cheese alone finds, reached or not.
TEST(LevelPathMapSearchesTest, OneSearchForManyTargetsFindsTheWayToEachAsSearchingForItAlone) {
  for (int level = 1; level <= 5; ++level) {
    LevelPathMap map = LevelPathMap::FromText(Source(level));
    LevelPathMap::Cell start = *map.Start();
    std::vector<LevelPathMap::Cell> targets = map.Cheese();
    targets.push_back(*map.Finish());
    targets.push_back(start);
    targets.push_back({-5, -5}); // never reached
    std::set<LevelPathMap::Cell> avoid;
    for (int round = 0; round < 3; ++round) {
      std::vector<std::vector<LevelPathMap::Cell>> ways = map.FindPaths(start, targets, avoid);
      ASSERT_EQ(ways.size(), targets.size());
      for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(ways[i], map.FindPath(start, targets[i], avoid)) << "level " << level << " target " << i;
      // The nearest of them is the first of the shortest ways; the finish only when no cheese is reached.
      std::vector<LevelPathMap::Cell> cheese = map.Cheese(), way;
      std::optional<size_t> expected;
      for (size_t i = 0; i < cheese.size(); ++i)
        if (!ways[i].empty() && (!expected || ways[i].size() < ways[*expected].size())) expected = i;
      auto nearest = map.FindNearest(start, cheese, map.Finish(), avoid, way);
      ASSERT_EQ(nearest, expected ? expected : std::optional<size_t>(cheese.size())) << "level " << level;
      EXPECT_EQ(way, map.FindPath(start, *nearest < cheese.size() ? cheese[*nearest] : *map.Finish(), avoid));
      // Then again with the tiles round the first cheese to avoid.
      LevelPathMap::Cell c = targets.front();
      for (int dx = -1; dx <= 1; ++dx) avoid.insert({c.first + dx, c.second + round});
    }
  }
}

namespace {

// The player asks for the same ways frame after frame; ways the map keeps must be what a map
// searching afresh finds, through boxes moved, traps snapped and more ways asked than it keeps,
// for one target or many at once.
TEST(LevelPathMapSearchesTest, KeptWaysAreWhatAFreshSearchFindsThroughEveryChange) {
  // Two boxes in a row shut the top way; the bottom one comes up through the trap.
  const std::vector<std::string> text{"########", "#P.ww.F#", "#.####T#", "#......#", "########"};
  LevelPathMap asked = LevelPathMap::FromText(text);
  LevelPathMap::Cell start = *asked.Start(), finish = *asked.Finish(), trap = asked.Traps().front();
  struct Ask {
    LevelPathMap::Cell from, to;
    std::set<LevelPathMap::Cell> avoid;
  };
  const std::vector<Ask> usual{{start, finish, {}}, {start, finish, {{2, 3}}}, {{1, 1}, finish, {}}};
  std::vector<Ask> many;
  for (int x = 1; x <= 6; ++x) many.push_back({start, {x, 1}, {}});
  struct State {
    const char* what;
    std::set<LevelPathMap::Cell> boxes;
    std::set<LevelPathMap::Cell> shut;
    bool askMany;
  };
  const State states[] = {
      {"as built", {{3, 3}, {4, 3}}, {}, false},
      {"the trap snapped", {{3, 3}, {4, 3}}, {trap}, false},
      {"one box taken off the top way", {{3, 3}}, {trap}, true},
      {"the box pushed into the snapped trap", {{3, 3}, {6, 2}}, {trap}, false},
      {"as built again", {{3, 3}, {4, 3}}, {}, false},
  };
  for (const State& state : states) {
    asked.SetBoxes(state.boxes);
    asked.SetShutTraps(state.shut);
    LevelPathMap fresh = LevelPathMap::FromText(text);
    fresh.SetBoxes(state.boxes);
    fresh.SetShutTraps(state.shut);
    std::vector<Ask> asks = usual;
    if (state.askMany) asks.insert(asks.end(), many.begin(), many.end());
    asks.insert(asks.end(), usual.begin(), usual.end());
    for (const Ask& a : asks) {
      LevelPathMap once = fresh; // a copy that has searched nothing yet
      EXPECT_EQ(asked.FindPath(a.from, a.to, a.avoid), once.FindPath(a.from, a.to, a.avoid))
          << state.what << ", from " << a.from.first << "," << a.from.second << " to " << a.to.first << "," << a.to.second;
      const std::vector<LevelPathMap::Cell> targets{a.to, {5, 3}};
      std::vector<LevelPathMap::Cell> keptWay, freshWay;
      auto kept = asked.FindNearest(a.from, targets, finish, a.avoid, keptWay);
      auto found = once.FindNearest(a.from, targets, finish, a.avoid, freshWay);
      EXPECT_EQ(kept, found) << state.what << ", nearest from " << a.from.first << "," << a.from.second;
      EXPECT_EQ(keptWay, freshWay) << state.what << ", nearest from " << a.from.first << "," << a.from.second;
    }
  }
}


// Sight is stopped where the tile nearest a point along the line stops it; points halfway between
// two tiles go to the one farther from zero, also off the map's left and bottom edges. Every line
// a cat near the walls of a shipped level may look along is checked against that rule worked out
// in floating point.
TEST(LevelPathMap, ALineOfSightIsStoppedByTheTileNearestEachPointAlongIt) {
  LevelPathMap map = LevelPathMap::FromText(Source(3));
  auto stops = [&](int x, int y) {
    LevelPathMap::Tile t = map.At(x, y);
    using T = LevelPathMap::Tile;
    return t == T::Wall || t == T::Box || t == T::Tunnel || t == T::Hole || t == T::Pipe;
  };
  auto expected = [&](LevelPathMap::Cell a, LevelPathMap::Cell b) {
    int dx = b.first - a.first, dy = b.second - a.second;
    int samples = 3 * std::max(std::abs(dx), std::abs(dy)) + 1;
    for (int i = 1; i < samples; ++i)
      if (stops(static_cast<int>(std::lround(a.first + static_cast<double>(dx) * i / samples)),
                static_cast<int>(std::lround(a.second + static_cast<double>(dy) * i / samples))))
        return false;
    return true;
  };
  int blocked = 0, clear = 0;
  for (int ax = -1; ax <= map.Width(); ax += 2)
    for (int ay = -1; ay <= map.Height(); ay += 2)
      for (int dx = -7; dx <= 7; ++dx)
        for (int dy = -7; dy <= 7; ++dy) {
          LevelPathMap::Cell a{ax, ay}, b{ax + dx, ay + dy};
          bool want = expected(a, b);
          ASSERT_EQ(map.ClearLine(a, b), want) << a.first << "," << a.second << " to " << b.first << "," << b.second;
          (want ? clear : blocked)++;
        }
  EXPECT_GT(blocked, 1000);
  EXPECT_GT(clear, 1000);
}

} // namespace

// Of cheese equally near, the player goes for the first it knows of; the finish only when no
// cheese can be reached at all.
TEST(LevelPathMapSearchesTest, TheNearestTargetIsTheFirstOfTheEquallyNearAndTheFallbackComesLast) {
  LevelPathMap map = LevelPathMap::FromText({"#######", "#..P..#", "###.###", "#F....#", "#######"});
  using Cell = LevelPathMap::Cell;
  const Cell left{2, 3}, right{4, 3}, farLeft{1, 3}, below{3, 1};
  struct Case {
    const char* what;
    std::vector<Cell> targets;
    std::set<Cell> avoid;
    std::optional<size_t> nearest;
    size_t steps;
  };
  const Case cases[] = {
      {"two equally near, left first", {left, right}, {}, 0, 2},
      {"two equally near, right first", {right, left}, {}, 0, 2},
      {"a nearer one later in the list", {farLeft, right}, {}, 1, 2},
      {"one off the map and the same tile twice", {{-3, 9}, right, right}, {}, 1, 2},
      {"standing on one", {farLeft, {3, 3}}, {}, 1, 1},
      {"none reached: the finish", {left, right}, {{2, 3}, {4, 3}}, 2, 0},
      {"nothing asked for: the finish", {}, {}, 0, 0},
      {"nothing reached, the finish too", {below}, {{3, 2}}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::vector<Cell> way;
    auto nearest = map.FindNearest({3, 3}, c.targets, *map.Finish(), c.avoid, way);
    ASSERT_EQ(nearest, c.nearest) << c.what;
    if (!nearest) {
      EXPECT_TRUE(way.empty()) << c.what;
      continue;
    }
    Cell to = *nearest < c.targets.size() ? c.targets[*nearest] : *map.Finish();
    EXPECT_EQ(way, map.FindPath({3, 3}, to, c.avoid)) << c.what;
    if (c.steps > 0) {
      EXPECT_EQ(way.size(), c.steps) << c.what;
    }
  }
}
