#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelLegend.h"
#include "tools/levels/MapImage.h"

namespace contentcheck {

// A map image read the way the level generator reads it: per tile empty (alpha 0), one element
// kind of the legend, or a stray colour the generator would ignore.
class MapTiles {
public:
  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    std::string ToString() const;  // "(x, y)"
  };
  // The generator's neighbour order: below, above, right, left.
  static constexpr Point kNeighbourSteps[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

  MapTiles(const levels::MapImage& image, const levels::LevelLegend& legend);

  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  bool Contains(Point p) const { return image_.Contains(p.x, p.y); }
  // Outside the picture counts as empty, as for the generator's neighbour tests.
  bool IsEmpty(Point p) const { return image_.AtOrEmpty(p.x, p.y).IsEmpty(); }
  bool IsStray(Point p) const { return !IsEmpty(p) && !KindAt(p); }
  bool Is(Point p, levels::ElementKind kind) const { return KindAt(p) == kind; }
  std::optional<levels::ElementKind> KindAt(Point p) const;
  levels::Rgba ColorAt(Point p) const { return image_.AtOrEmpty(p.x, p.y); }

  // Every tile in the generator's scan order: column by column from the left, each bottom to top.
  std::vector<Point> ScanOrder() const;
  std::vector<Point> PositionsOf(levels::ElementKind kind) const;
  // The first empty neighbour of a pipe, the side its opening faces; none when it is walled in.
  std::optional<Point> PipeMouth(Point pipe) const;
  // The tunnel tile a wall hole opens onto, chosen as the generator chooses its orientation.
  std::optional<Point> HoleTunnel(Point hole) const;

private:
  const levels::MapImage& image_;
  const levels::LevelLegend& legend_;
};

} // namespace contentcheck
