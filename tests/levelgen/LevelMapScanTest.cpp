// The level generator reading map images: which pixels become which elements, in which order,
// and what it logs when a map is wrong.
#include <algorithm>
#include <set>

#include "LevelBuildFixture.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace levelgentest {
namespace {

using namespace colours;

// Feeds hand-set pixels through a full build and checks which elements appear, where, in what
// order and with which logged errors. The map is scanned column by column from the left and bottom
// up, and each pixel's colour is looked up in the mapping rows. Pipes, obstacles and holes also
// look at neighbouring pixels to choose a direction. The counts and surroundings of the finish and
// the player are judged as well, and these complaints follow those of the scan. Tests that change
// the mapping rows do so between PrepareScene and Step, because the build reads them during the
// step.
class LevelMapScanTest : public LevelBuildFixture {};

// ---------------------------------------------------------------- matching pixels to rows

struct PixelCase {
  // Shown in failure messages to tell the cases apart.
  const char* what;
  Rgba8 pixel;
  bool placesWall;
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class PixelMatchTest : public LevelBuildFixture, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PixelMatchTest, OnlyAnExactOpaqueMatchPlacesAnElementAndMismatchesSayNothing) {
  const PixelCase& c = GetParam();
  TestMap map(12, 12);
  // The tested pixel at (9, 4) lies to the right of everything else, so whether it counts also
  // shows in the level's right bound.
  AddFinishAndPlayer(map, 5, 10, 5, 2).Set(9, 4, c.pixel);
  BuildLevel(map);
  size_t walls = Placed("Generated_Walls").size();
  // The finish brings three walls of its own, and a matching pixel adds a fourth.
  EXPECT_EQ(walls, 3u + (c.placesWall ? 1u : 0u)) << c.what;
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(BuildErrors().empty()) << c.what << ": " << BuildErrors().front();
  // Unmatched pixels do not widen the level: the rightmost matched pixel is the finish's wall at 6.
  float right = harness.GetScene().Find("Camera Limit Bottom-Right")->GetTransform().Position().x;
  // The marker stands 6.5 inside the right bound: 9 - 6.5 = 2.5 with the wall, 6 - 6.5 = -0.5
  // without it.
  EXPECT_FLOAT_EQ(right, (c.placesWall ? 9.0f : 6.0f) - 6.5f) << c.what;
}

// Each case after the first changes a single channel. A step of one is enough to lose the match,
// alpha included, so there is no tolerance for lossy images. The sums are int and are cast back to
// a byte.
INSTANTIATE_TEST_SUITE_P(
    Pixels, PixelMatchTest,
    ::testing::Values(PixelCase{"the wall colour", kWall, true},
                      PixelCase{"the wall colour with alpha 0", {kWall.r, kWall.g, kWall.b, 0}, false},
                      PixelCase{"red one step off", {static_cast<uint8_t>(kWall.r + 1), kWall.g, kWall.b}, false},
                      PixelCase{"blue one step off", {kWall.r, kWall.g, static_cast<uint8_t>(kWall.b - 1)}, false},
                      PixelCase{"alpha one step off", {kWall.r, kWall.g, kWall.b, 254}, false}));

TEST_F(LevelMapScanTest, PixelsBecomeElementsAtTheirCoordinatesUnderTheirParents) {
  TestMap map(10, 14);
  // Includes the pixel at (0, 0), the bottom left corner. One pixel is one world unit and y grows
  // upwards.
  AddFinishAndPlayer(map, 4, 12, 1, 1).Set(7, 3, kStain).Set(8, 5, kTunnel).Set(0, 0, kLimit);
  BuildLevel(map);
  auto tunnels = Placed("Generated_Tunnels");
  ASSERT_EQ(tunnels.size(), 1u);
  EXPECT_EQ(tunnels[0]->Name(), "Wall Tunnel T0(Clone)");
  EXPECT_EQ(tunnels[0]->GetTransform().Position(), (eng::Vector3{8, 5, 0}));
  ASSERT_EQ(Placed("Generated_Elements").size(), 1u);
  EXPECT_EQ(Placed("Generated_Elements")[0]->GetTransform().Position(), (eng::Vector3{7, 3, 0}));
  EXPECT_EQ(PlacedNames("Generated_LimitWalls"), std::vector<std::string>{"Wall Limit T0(Clone)"});
  // The player pixel moves the container that is already in the scene.
  EXPECT_EQ(playerContainer->GetTransform().Position(), (eng::Vector3{1, 1, 0}));
  // The finish hangs under the generator itself.
  eng::SceneObject* finish = generator->Object().FindChild("Finish Position T0(Clone)");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->GetTransform().Position(), (eng::Vector3{4, 12, 0}));
}

TEST_F(LevelMapScanTest, OnlyTheFirstThreeCheeseOrTrapsInColumnOrderArePlaced) {
  // Scan order is column by column from the left, each column from the bottom up: the trap at
  // (0, 6) comes second, the cheese at (3, 0) fourth and is left out.
  TestMap map(12, 12);
  AddFinishAndPlayer(map, 6, 10, 6, 2);
  // The pixels are set in another order than they are scanned, so the result cannot follow from
  // the order of these calls. Column 0 alone gives (0, 3), (0, 6) and (0, 9), which uses up the
  // limit before the cheeses in columns 1 and 3 are reached.
  map.Set(0, 9, kCheese).Set(0, 6, kTrap).Set(1, 0, kCheese).Set(3, 0, kCheese).Set(0, 3, kCheese);
  BuildLevel(map);
  std::vector<eng::Vector3> at;
  for (eng::SceneObject* o : Placed("Generated_Cheeses")) at.push_back(o->GetTransform().Position());
  EXPECT_EQ(at, (std::vector<eng::Vector3>{{0, 3, 0}, {0, 6, 0}, {0, 9, 0}}));
  // Cheeses and traps share one parent and one limit of three.
  EXPECT_EQ(PlacedNames("Generated_Cheeses"), (std::vector<std::string>{"Cheese(Clone)", "Trap(Clone)", "Cheese(Clone)"}));
  // The surplus is dropped without a message.
  EXPECT_TRUE(BuildErrors().empty());
}

// ---------------------------------------------------------------- directions from the neighbours

struct DirectionCase {
  const char* neighbours; // which neighbours are filled: b(elow) a(bove) r(ight) l(eft)
  const char* pipe;       // direction of a pipe there, or "" when it has none
  // Names the side of the empty neighbour, so it is the opposite of the pipe's word, or "" when
  // there is none.
  const char* obstacle;
};

class DirectionTest : public LevelBuildFixture, public ::testing::WithParamInterface<DirectionCase> {
protected:
  // The element at (4, 4) with walls on the named sides.
  void BuildWith(Rgba8 element) {
    const std::string filled = GetParam().neighbours;
    TestMap map(12, 12);
    // The finish and the player are kept away from (4, 4), so only the named walls can fill its
    // neighbours.
    AddFinishAndPlayer(map, 8, 10, 10, 1).Set(4, 4, element);
    // Below is y - 1, since rows count from the bottom.
    if (filled.find('b') != std::string::npos) map.Set(4, 3, kWall);
    if (filled.find('a') != std::string::npos) map.Set(4, 5, kWall);
    if (filled.find('r') != std::string::npos) map.Set(5, 4, kWall);
    if (filled.find('l') != std::string::npos) map.Set(3, 4, kWall);
    BuildLevel(map);
  }
};

// The word in a pipe's name is opposite to the empty side: with nothing below, the pipe is called
// "Up".
TEST_P(DirectionTest, PipeOpensTowardsItsFirstEmptyNeighbour) {
  BuildWith(kPipe);
  std::string direction = GetParam().pipe;
  auto pipes = PlacedNames("Generated_Tunnels");
  // With all four sides filled, nothing is placed and exactly one error is logged.
  if (direction.empty()) {
    EXPECT_TRUE(pipes.empty());
    EXPECT_EQ(BuildErrors(), std::vector<std::string>{"Wall Pipe nie ma wzkazanego kierunku, dlatego nie zostalo instanciated"});
    return;
  }
  ASSERT_EQ(pipes.size(), 1u);
  // A search limited to position 0 tests for a prefix. The variant number after it is drawn at
  // random and is left open here.
  EXPECT_EQ(pipes[0].rfind("Wall Pipe " + direction + " Variant ", 0), 0u) << pipes[0];
  EXPECT_TRUE(BuildErrors().empty());
}

// Obstacles use the same order of neighbours as pipes, but their name carries the empty side
// itself: nothing below gives "Down".
TEST_P(DirectionTest, ObstacleFacesAwayFromItsFirstEmptyNeighbour) {
  BuildWith(kObstacle);
  std::string direction = GetParam().obstacle;
  auto obstacles = PlacedNames("Generated_Elements");
  if (direction.empty()) {
    EXPECT_TRUE(obstacles.empty());
    EXPECT_EQ(BuildErrors(), std::vector<std::string>{"Obstacle nie ma wzkazanego kierunku, dlatego nie zostalo instanciated"});
    return;
  }
  ASSERT_EQ(obstacles.size(), 1u);
  // Either of the two kinds may be drawn, so only the direction is fixed.
  bool named = obstacles[0] == "Obstacle A " + direction + " Variant(Clone)" ||
               obstacles[0] == "Obstacle B " + direction + " Variant(Clone)";
  EXPECT_TRUE(named) << obstacles[0];
}

// The case "b" leaves three sides empty and yields "Down" for a pipe, so above is tried before
// right and left. The next two cases leave one side open each, and the last leaves none.
INSTANTIATE_TEST_SUITE_P(Neighbours, DirectionTest,
                         ::testing::Values(DirectionCase{"ar", "Up", "Down"},  // below and left empty: below first
                                           DirectionCase{"b", "Down", "Up"},
                                           DirectionCase{"bal", "Left", "Right"},
                                           DirectionCase{"bar", "Right", "Left"},
                                           DirectionCase{"barl", "", ""}));

TEST_F(LevelMapScanTest, PixelsBeyondTheMapEdgeAreEmpty) {
  // A pipe on the bottom row, walled above and at the sides, opens through the edge.
  TestMap map(12, 12);
  // Only the side at y -1 is left, outside the image. Were it counted as filled, the pipe would
  // have no direction and would not be placed.
  AddFinishAndPlayer(map, 8, 10, 10, 2).Set(4, 0, kPipe).Set(4, 1, kWall).Set(3, 0, kWall).Set(5, 0, kWall);
  BuildLevel(map);
  auto pipes = PlacedNames("Generated_Tunnels");
  ASSERT_EQ(pipes.size(), 1u);
  EXPECT_EQ(pipes[0].rfind("Wall Pipe Up Variant ", 0), 0u) << pipes[0];
}

TEST_F(LevelMapScanTest, EveryPipeVariantIsDrawnFromOneToThree) {
  TestMap map(40, 12);
  AddFinishAndPlayer(map, 2, 10, 2, 8);
  // Twenty pipes on the bottom row, with gaps between them. Below is empty for each and is tried
  // first, so all face the same way and only the variant differs.
  for (int x = 0; x < 40; x += 2) map.Set(x, 0, kPipe);
  BuildLevel(map);
  // A set, because only which variants occur matters, not how often or in what order.
  std::set<std::string> variants;
  for (const std::string& name : PlacedNames("Generated_Tunnels")) variants.insert(name);
  EXPECT_EQ(variants, (std::set<std::string>{"Wall Pipe Up Variant 1(Clone)", "Wall Pipe Up Variant 2(Clone)",
                                             "Wall Pipe Up Variant 3(Clone)"}));
}

TEST_F(LevelMapScanTest, WallHoleFacesAwayFromItsTunnelAndNeedsOne) {
  // Holes: above a tunnel, below one, left of one, right of one, and one with no tunnel beside it.
  TestMap map(20, 14);
  // Kept clear of the holes, so that no wall or player pixel lies beside them.
  AddFinishAndPlayer(map, 16, 12, 18, 1);
  map.Set(1, 1, kTunnel).Set(1, 2, kHole);   // tunnel below: opens up
  map.Set(4, 2, kTunnel).Set(4, 1, kHole);   // tunnel above: opens down
  map.Set(8, 1, kTunnel).Set(7, 1, kHole);   // tunnel to the right: opens left
  map.Set(10, 1, kTunnel).Set(11, 1, kHole); // tunnel to the left: opens right
  // This hole has no tunnel next to it; it is left out and, unlike a pipe without a direction,
  // causes no error.
  map.Set(14, 5, kHole);
  BuildLevel(map);
  std::vector<std::string> holes;
  // Tunnels share this parent with the holes, so they are filtered out by name. The remaining
  // order is that of the scan: columns 1, 4, 7 and 11.
  for (const std::string& name : PlacedNames("Generated_Tunnels"))
    if (name.rfind("Wall Whole", 0) == 0) holes.push_back(name);
  EXPECT_EQ(holes, (std::vector<std::string>{"Wall Whole Up T0(Clone)", "Wall Whole Down T0(Clone)",
                                             "Wall Whole Left T0(Clone)", "Wall Whole Right T0(Clone)"}));
  EXPECT_TRUE(BuildErrors().empty());
}

TEST_F(LevelMapScanTest, WithoutATunnelRowTheFourteenthRowGivesTheTunnelColour) {
  TestMap map(12, 12);
  // The map has no tunnel pixel. The usable object at (3, 3) lies below the hole and has to pass
  // for one.
  AddFinishAndPlayer(map, 8, 10, 10, 1).Set(3, 3, kUsableA).Set(3, 4, kHole);
  PrepareScene();
  // Index 13 is the fourteenth row. The test depends on this place in the table, so a reordered
  // table stops it here with a clear reason.
  ASSERT_EQ(generator->colorToPrefabMappingArray[13].prefabNameToInitiate, "UsableObject_Type_A");
  // After the renaming no row is called a tunnel, and the colour to look for next to holes comes
  // from index 13.
  generator->colorToPrefabMappingArray[1].prefabNameToInitiate = "Roof";
  map.WriteTo(assets.Root() / "Maps/1.png");
  harness.Step();
  // "Up" means that the pixel below was taken for a tunnel.
  EXPECT_EQ(PlacedNames("Generated_Tunnels"), std::vector<std::string>{"Wall Whole Up T0(Clone)"});
}

// ---------------------------------------------------------------- the finish and the player

struct FinishCase {
  const char* what;
  std::vector<std::string> map; // top row first; F finish, # wall
  // The complete list in the order of logging; empty for a map in order.
  std::vector<std::string> errors;
};

class FinishCheckTest : public LevelBuildFixture, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishCheckTest, FinishMustSitInANicheOpenBelow) {
  const FinishCase& c = GetParam();
  // The height follows the drawing, because the cases have from one to four rows. Each drawn row
  // is 8 wide.
  TestMap map(8, static_cast<int>(c.map.size()));
  map.Draw(c.map, {{'F', kFinish}, {'#', kWall}, {'P', kPlayer}});
  BuildLevel(map);
  EXPECT_EQ(BuildErrors(), c.errors) << c.what;
}

// One missing wall is enough for the complaint about the surroundings, and a blocked underside is
// reported before it. With two finishes only the number is reported; both sit in proper niches
// here.
INSTANTIATE_TEST_SUITE_P(
    Surroundings, FinishCheckTest,
    ::testing::Values(
        FinishCase{"in a niche", {"..###...", "..#F#...", "........", "P......."}, {}},
        FinishCase{"blocked below", {"..###...", "..#F#...", "...#....", "P......."},
                   {"Finish Position jest czyms zablokowane od dołu"}},
        FinishCase{"open above", {"........", "..#F#...", "........", "P......."},
                   {"Finish Position nie jest ogrodzona z gory i boku"}},
        FinishCase{"open at the right and blocked below", {"..###...", "..#F....", "...#....", "P......."},
                   {"Finish Position jest czyms zablokowane od dołu", "Finish Position nie jest ogrodzona z gory i boku"}},
        // Beyond the map's edge is empty, so a finish on the top row is open above.
        FinishCase{"on the top edge, walled at the sides", {"..#F#...", "........", "P......."},
                   {"Finish Position nie jest ogrodzona z gory i boku"}},
        FinishCase{"missing", {"P......."}, {"Brak pixela dla okreslenia pozycji Finish Position"}},
        FinishCase{"twice", {"###.###.", "#F#.#F#.", "........", "P......."},
                   {"Za wiele pixeli dla okreslewnia pozycji Finish Position"}}));

TEST_F(LevelMapScanTest, PlayerCountIsCheckedAndTheLastPlayerPixelWins) {
  TestMap map(10, 10);
  // In scan order the player pixels are (1, 1), (2, 6) and (3, 0). The last one scanned is not the
  // last one set, so the test tells the two orders apart.
  AddFinishAndPlayer(map, 5, 8, 1, 1).Set(3, 0, kPlayer).Set(2, 6, kPlayer);
  BuildLevel(map);
  // One error for the whole map, although there are two pixels too many.
  EXPECT_EQ(BuildErrors(), std::vector<std::string>{"Za wiele pixeli dla okreslewnia pozycji Playera"});
  EXPECT_EQ(playerContainer->GetTransform().Position(), (eng::Vector3{3, 0, 0}));
}

TEST_F(LevelMapScanTest, MapWithoutPlayerOrFinishSaysSoAndBothComeLast) {
  TestMap map(10, 10);
  map.Set(2, 2, kWall).Set(2, 5, kUnknown);
  BuildLevel(map);
  // The unknown name is logged while the scan runs; the missing player and finish can only be
  // known after it.
  EXPECT_EQ(BuildErrors(), (std::vector<std::string>{"nierozpoznany prefabName = Banana",
                                                     "Brak pixela dla okreslenia pozycji playera",
                                                     "Brak pixela dla okreslenia pozycji Finish Position"}));
}

TEST_F(LevelMapScanTest, PlayerAndUsableObjectPixelsGoOnToLaterRowsOfTheSameColour) {
  TestMap map(10, 10);
  AddFinishAndPlayer(map, 5, 8, 1, 1).Set(7, 2, kUsableA);
  PrepareScene();
  // Another row on the player's colour, and a wall row on the usable object's.
  generator->colorToPrefabMappingArray.push_back(Row(kPlayer, "StickyStain", {eng::TemplateRef("Prefabs/T/Stain 0")}));
  generator->colorToPrefabMappingArray.push_back(Row(kUsableA, "Wall Only", Themed("Wall Only")));
  map.WriteTo(assets.Root() / "Maps/1.png");
  harness.Step();
  // The stain comes from the player's pixel in column 1, the usable object from column 7.
  EXPECT_EQ(PlacedNames("Generated_Elements"), (std::vector<std::string>{"Stain 0(Clone)", "Usable A 0(Clone)"}));
  EXPECT_EQ(Placed("Generated_Walls").size(), 4u); // the finish's three and the usable object's
  EXPECT_EQ(playerContainer->GetTransform().Position(), (eng::Vector3{1, 1, 0}));
}

TEST_F(LevelMapScanTest, ARowNamingOneThingPlacesItWhateverTheRotationAndLeavesTheRotationAlone) {
  TestMap map(10, 10);
  const Rgba8 kNamedFish{100, 150, 150};
  // Three neighbouring columns fix the order: a rotating object, the named one, then a rotating
  // one again.
  AddFinishAndPlayer(map, 5, 8, 1, 1).Set(2, 2, kUsableA).Set(3, 2, kNamedFish).Set(4, 2, kUsableA);
  PrepareScene();
  // The name starts like the rotating type's but goes on to name one thing, and the row has a
  // single template.
  generator->colorToPrefabMappingArray.push_back(
      Row(kNamedFish, "UsableObject_Type_A - Food - Fish", {eng::TemplateRef("Prefabs/T/Usable A 1")}));
  // An index left by a longer row elsewhere: each row reads it modulo its own length.
  LevelGeneratorScript::static_index_UsableObject_Type_A = 5;
  map.WriteTo(assets.Root() / "Maps/1.png");
  harness.Step();
  EXPECT_EQ(PlacedNames("Generated_Elements"),
            (std::vector<std::string>{"Usable A 1(Clone)", "Usable A 1(Clone)", "Usable A 0(Clone)"}));
  // Two rotating placements lead from 5 by way of 0 to 1. A third step, for the named row, would
  // have ended at 0.
  EXPECT_EQ(LevelGeneratorScript::static_index_UsableObject_Type_A, 1) << "the named one did not move the rotation";
  EXPECT_FALSE(harness.Logs().Contains("has no template number"));
}

// ---------------------------------------------------------------- drawing orders

TEST_F(LevelMapScanTest, LimitWallsGetRandomDrawingOrdersFromThirtyToFiftyNine) {
  TestMap map(40, 12);
  // The finish at y 9 has its upper wall at y 10, just under the row of limit walls at y 11.
  AddFinishAndPlayer(map, 6, 9, 6, 4);
  for (int x = 0; x < 40; ++x) map.Set(x, 0, kLimit).Set(x, 11, kLimit);
  BuildLevel(map);
  std::set<int> orders;
  // The order is set on the sprite child, not on the wall object itself.
  for (eng::SceneObject* wall : Placed("Generated_LimitWalls"))
    orders.insert(wall->FindChild("Wall Limit Sprite")->GetComponent<eng::SpriteRenderer>()->SortingOrder());
  // 40 columns times two rows. Stopping on another count also keeps the reads of the first and
  // last order below from meeting an empty set.
  ASSERT_EQ(Placed("Generated_LimitWalls").size(), 80u);
  // The set is sorted, so its first and last entries are the lowest and highest orders.
  EXPECT_GE(*orders.begin(), 30);
  EXPECT_LE(*orders.rbegin(), 59);
  // Eighty walls over thirty possible values; more than ten different ones rule out a constant or
  // a small fixed choice.
  EXPECT_GT(orders.size(), 10u);
}

} // namespace
} // namespace levelgentest
