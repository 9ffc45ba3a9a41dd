#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

// Draws neighbouring sticky stain tiles as one puddle. Each tile is drawn as four quarters, each
// quarter's piece chosen from the two neighbours beside it and the one across its corner: a round
// outer corner, an edge along either side, an inner corner, or full. All the tiles of one puddle take
// the colour of its first tile (lowest row, then leftmost). The tile keeps its name and collider;
// only its picture changes.
class StickyStainPuddleScript : public eng::Component {
public:
  enum class Piece { Outer, EdgeA, EdgeB, Inner, Full };
  // Neighbours, one bit each.
  enum Neighbour : unsigned {
    kRight = 1u << 0, kUpRight = 1u << 1, kUp = 1u << 2, kUpLeft = 1u << 3,
    kLeft = 1u << 4, kDownLeft = 1u << 5, kDown = 1u << 6, kDownRight = 1u << 7
  };

  // This tile's own colour (1 honey, 2 jam, 3 gum), wired on each stain template.
  int kind = 1;
  // The colour the tile is drawn in: its puddle's.
  int puddleKind = 0;
  unsigned neighbours = 0;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;

  // The piece of one quarter: a is the neighbour along the quarter's first side, b along its second,
  // diagonal the one across its corner.
  static Piece QuarterPiece(bool a, bool b, bool diagonal);
  // The pieces of the four quarters, top right, top left, bottom left, bottom right (each the top
  // right piece turned by a further quarter turn).
  static std::array<Piece, 4> QuarterPieces(unsigned neighbours);
  static std::string PicturePath(Piece piece, int kind);

private:
  static void JoinAllStains(eng::Scene& scene);
  void BuildQuarters();
  bool _joined = false;
};
