/*
 * Reads a map picture tile by tile through the legend: a pixel's colour is looked up there to give
 * an element kind. The searches for pipe mouths and hole tunnels build on these tile tests and
 * take the first match in kNeighbourSteps order. Image and legend are held by reference, so both
 * must outlive this object.
 */
#include "tools/check/MapTiles.h"

namespace contentcheck {

std::string MapTiles::Point::ToString() const {
  // Appended piece by piece: g++ 12 misreads a chain of + on temporaries here as an overlap.
  std::string text = "(";
  text.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
  return text;
}

MapTiles::MapTiles(const levels::MapImage& image, const levels::LevelLegend& legend) : image_(image), legend_(legend) {}

// No value means either an empty tile or a colour missing from the legend; IsStray tells the two
// apart.
std::optional<levels::ElementKind> MapTiles::KindAt(Point p) const {
  if (IsEmpty(p)) return std::nullopt;
  const auto* entry = legend_.FindByColor(ColorAt(p));
  if (!entry) return std::nullopt;
  return entry->kind;
}

std::vector<MapTiles::Point> MapTiles::ScanOrder() const {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
  for (int x = 0; x < Width(); ++x) {
    for (int y = 0; y < Height(); ++y) points.push_back({x, y});
  }
  return points;
}

std::vector<MapTiles::Point> MapTiles::PositionsOf(levels::ElementKind kind) const {
  std::vector<Point> found;
  for (const Point p : ScanOrder()) {
    if (Is(p, kind)) found.push_back(p);
  }
  return found;
}

std::optional<MapTiles::Point> MapTiles::PipeMouth(Point pipe) const {
  // Outside counts as empty, so a pipe at (3, 0) gets the mouth (3, -1), off the map, even when
  // (3, 1) is empty.
  for (const Point step : kNeighbourSteps) {
    if (IsEmpty(pipe + step)) return pipe + step;
  }
  return std::nullopt;
}

std::optional<MapTiles::Point> MapTiles::HoleTunnel(Point hole) const {
  for (const Point step : kNeighbourSteps) {
    if (Is(hole + step, levels::ElementKind::Tunnel)) return hole + step;
  }
  return std::nullopt;
}

} // namespace contentcheck
