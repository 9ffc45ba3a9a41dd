// Sticky stains join into puddles: each tile is drawn as four quarters whose pieces are chosen from
// its neighbours, and a tile keeps its "StickyStain" name and collider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManagerScript.h"
#include "StickyStainPuddleScript.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using Piece = StickyStainPuddleScript::Piece;
using S = StickyStainPuddleScript;

// The first side, the second side and the tile across the corner between them, in the order
// QuarterPiece takes them.
struct QuarterCase {
  const char* name;
  bool a, b, diagonal;
  Piece expected;
};

TEST(StickyStainPuddleTest, AQuarterPieceComesFromItsTwoSideNeighboursAndTheOneAcrossItsCorner) {
  // The rows cover all eight combinations of the three flags. The corner flag changes the result
  // only when both sides are taken: Inner without it, Full with it.
  const QuarterCase cases[] = {
      {"alone", false, false, false, Piece::Outer},
      {"alone, a stain only across the corner", false, false, true, Piece::Outer},
      {"a neighbour along the first side", true, false, false, Piece::EdgeA},
      {"along the first side, and across the corner", true, false, true, Piece::EdgeA},
      {"a neighbour along the second side", false, true, false, Piece::EdgeB},
      {"along the second side, and across the corner", false, true, true, Piece::EdgeB},
      {"both sides, the corner open", true, true, false, Piece::Inner},
      {"both sides and the corner", true, true, true, Piece::Full},
  };
  for (const QuarterCase& c : cases) EXPECT_EQ(S::QuarterPiece(c.a, c.b, c.diagonal), c.expected) << c.name;
}

// The quarters go counterclockwise, and the sides turn with them: the first side of the top right
// quarter is the right and its second is up, while for the top left quarter the first is up and
// the second is left. That is why a lone right neighbour gives EdgeA at the top right but EdgeB at
// the bottom right.
struct TileCase {
  const char* name;
  unsigned neighbours;
  std::array<Piece, 4> expected; // top right, top left, bottom left, bottom right
};

TEST(StickyStainPuddleTest, TheFourQuartersOfATileFollowItsNeighbours) {
  // Eight bits, one for each neighbour. Clearing kDownLeft alone turns just the bottom left
  // quarter from Full to Inner.
  const unsigned all = 0xFF;
  const TileCase cases[] = {
      {"a single stain", 0, {Piece::Outer, Piece::Outer, Piece::Outer, Piece::Outer}},
      {"the left end of a row", S::kRight, {Piece::EdgeA, Piece::Outer, Piece::Outer, Piece::EdgeB}},
      {"the middle of a row", S::kRight | S::kLeft, {Piece::EdgeA, Piece::EdgeB, Piece::EdgeA, Piece::EdgeB}},
      {"the bottom of a column", S::kUp, {Piece::EdgeB, Piece::EdgeA, Piece::Outer, Piece::Outer}},
      {"the bottom left corner of a block", S::kRight | S::kUp | S::kUpRight,
       {Piece::Full, Piece::EdgeA, Piece::Outer, Piece::EdgeB}},
      {"the inside of an L, its corner open", S::kRight | S::kUp,
       {Piece::Inner, Piece::EdgeA, Piece::Outer, Piece::EdgeB}},
      {"inside a block", all, {Piece::Full, Piece::Full, Piece::Full, Piece::Full}},
      {"inside a block with one corner missing", all & ~S::kDownLeft,
       {Piece::Full, Piece::Full, Piece::Inner, Piece::Full}},
  };
  for (const TileCase& c : cases) EXPECT_EQ(S::QuarterPieces(c.neighbours), c.expected) << c.name;
}

// Level 5 has a block of stains five wide and seven high, and a row of thirteen.
TEST(StickyStainPuddleTest, TheStainsOfAShippedLevelDrawAsPuddlesAndKeepTheirNamesAndColliders) {
  GameManagerScript::staticSelectedCurrentScene = "5";
  eng::Harness harness;
  std::string error;
  ASSERT_TRUE(harness.LoadScene("LevelTest", &error)) << error;
  harness.Step(2);
  std::vector<StickyStainPuddleScript*> stains = harness.GetScene().FindObjectsOfType<StickyStainPuddleScript>();
  ASSERT_FALSE(stains.empty());
  int inside = 0;
  for (StickyStainPuddleScript* stain : stains) {
    // A substring is enough here, so a name with something added around "StickyStain" still
    // passes.
    EXPECT_NE(stain->Name().find("StickyStain"), std::string::npos);
    auto* collider = stain->GetComponent<eng::BoxCollider>();
    // The next line dereferences the collider, so a missing one has to end the test here.
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(static_cast<eng::Component*>(stain->GetComponent<eng::SpriteRenderer>())->Enabled()) << "the lone blob gives way to the quarters";
    EXPECT_EQ(stain->GetTransform().ChildCount(), 4);
    EXPECT_NE(stain->puddleKind, 0);
    // A tile on the rim of a block lacks at least one neighbour and is not counted. The 5 x 7
    // block therefore gives (5 - 2) x (7 - 2) = 15 inside tiles.
    if (stain->neighbours == 0xFF) ++inside;
  }
  EXPECT_EQ(inside, 3 * 5 + 3 * 1) << "the inside tiles of level 5's 5 x 7 block and its 3 x 3 patch";
  // There is no fixture to restore the static level, so the test body puts it back itself.
  GameManagerScript::staticSelectedCurrentScene = "0";
}

} // namespace
