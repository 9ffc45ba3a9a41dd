#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerScripts/PushApproach.h"

namespace {

using Cell = LevelPathMap::Cell;

// A thing pushed along a wall catches on the corner of the doorway ahead: its route keeps to the
// middle of a doorway where there is one, and takes a one-tile squeeze where there is nothing else.
TEST(PushApproach, AThingsRouteGoesThroughTheMiddleOfADoorwayAndThroughASqueezeWhenThatIsAll) {
  LevelPathMap wide = LevelPathMap::FromText(
      {"#########", "#.......#", "#.......#", "#.......#", "###...###", "#.......#", "#.......#", "#.......#", "#########"});
  // From the lower room's right to the upper room's: the doorway between them (y 4) is x 3..5.
  std::vector<Cell> route = PushApproach::RouteForThing(wide, {6, 1}, {6, 6});
  ASSERT_FALSE(route.empty());
  auto inDoorway = std::find_if(route.begin(), route.end(), [](Cell c) { return c.second == 4; });
  ASSERT_NE(inDoorway, route.end());
  EXPECT_EQ(inDoorway->first, 4) << "through the doorway's middle, not along its edge";
  std::vector<Cell> shortest = wide.FindPath({6, 1}, {6, 6});
  auto edge = std::find_if(shortest.begin(), shortest.end(), [](Cell c) { return c.second == 4; });
  ASSERT_NE(edge, shortest.end());
  EXPECT_EQ(edge->first, 5) << "where the shortest way would hug the doorway's edge";

  LevelPathMap squeeze = LevelPathMap::FromText({"#####", "#...#", "##.##", "#...#", "#####"});
  EXPECT_FALSE(PushApproach::RouteForThing(squeeze, {1, 1}, {1, 3}).empty()) << "a squeeze is the way when it is all";
}

TEST(PushApproach, TheHeadingLeadsTwoTilesOnAlongTheRouteThenStraightAtTheTarget) {
  std::vector<Cell> route{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
  eng::Vector2 heading = PushApproach::Heading(route, {0.0f, 0.0f}, {2.0f, 2.0f});
  EXPECT_NEAR(heading.x, 1.0f, 1e-4);
  EXPECT_NEAR(heading.y, 0.0f, 1e-4);
  heading = PushApproach::Heading(route, {2.0f, 1.0f}, {2.0f, 3.0f});
  EXPECT_NEAR(heading.x, 0.0f, 1e-4) << "past the route's end: at the target";
  EXPECT_NEAR(heading.y, 1.0f, 1e-4);
}

TEST(PushApproach, APushPointIsReachedOnlyRoundTheThingAndOnFloor) {
  // The thing stands in the only gap between the mouse and the spot behind it.
  LevelPathMap map = LevelPathMap::FromText({"#####", "#...#", "##.##", "#...#", "#####"});
  size_t steps = 0;
  EXPECT_FALSE(PushApproach::Reachable(map, {2, 1}, {2, 3}, {2, 2}, {}, steps)) << "not through the thing";
  EXPECT_TRUE(PushApproach::Reachable(map, {1, 1}, {3, 1}, {2, 2}, {}, steps));
  EXPECT_EQ(steps, 3u);
  EXPECT_FALSE(PushApproach::Reachable(map, {1, 1}, {0, 1}, {2, 2}, {}, steps)) << "a wall is no place to push from";
  EXPECT_FALSE(PushApproach::Reachable(map, {1, 1}, {3, 1}, {2, 2}, {{2, 1}}, steps)) << "nor past watched tiles";
}

} // namespace
