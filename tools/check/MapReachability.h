#pragma once
#include <optional>
#include <vector>

#include "tools/check/MapTiles.h"

namespace contentcheck {

// Where the mouse can get to from its start, tile by tile (it moves along rows and columns; it is
// small enough for one-tile gaps but cannot squeeze between two corners):
// - floor and whatever stands on it (cheese, stains, spiders, insects, cats, usable objects),
//   tunnels, and the finish (where the walk ends);
// - a wall hole along the line of the tunnel it opens onto; a hole with no tunnel beside it is
//   built as nothing, so it is floor;
// - the opening of a pipe leads to the opening of every other pipe;
// - a wood or iron box when the mouse can push it on into free floor; the box is then out of the way;
// - a trap with a box in line with it across free floor: the box shoved into it springs it, and a
//   sprung trap lies flat.
// Walls, limit walls, pipes, obstacles, other traps and stray colours stop it, and so does the map's edge.
class MapReachability {
public:
  using Point = MapTiles::Point;

  MapReachability(const MapTiles& tiles, Point start);

  bool Reaches(Point p) const { return tiles_.Contains(p) && reached_[Index(p)]; }
  // Whether the mouse reaches a tile beside p (from which it could push what stands there).
  bool Touches(Point p) const;
  // Boxes the mouse gets next to but cannot push aside from any side it reaches.
  std::vector<Point> StuckBoxes() const;
  // A reached tile on the map's edge from which the mouse could walk off the level.
  std::optional<Point> EdgeExit() const { return edgeExit_; }

private:
  struct PipeOpening {
    Point pipe, mouth;
  };

  std::size_t Index(Point p) const { return static_cast<std::size_t>(p.y * tiles_.Width() + p.x); }
  bool IsGround(Point p) const;
  bool IsBox(Point p) const;
  bool IsFreeForBox(Point p) const;
  bool BoxCanSpring(Point trap) const;
  bool CanLeave(Point from, Point step) const;
  bool CanEnter(Point to, Point step) const;
  bool AlongHole(Point hole, Point step) const;
  void Explore(Point start);
  void Reach(Point p, std::vector<Point>& queue);
  void ReachOtherPipes(Point mouth, std::vector<Point>& queue);

  const MapTiles& tiles_;
  std::vector<bool> reached_;
  std::vector<PipeOpening> pipes_;
  std::optional<Point> edgeExit_;
};

} // namespace contentcheck
