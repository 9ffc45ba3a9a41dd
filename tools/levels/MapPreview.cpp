/*
 * Enlarges a map by painting each of its pixels as a square tile in a second MapImage. Draw looks
 * up each non-empty pixel in the legend, FillsTile picks full or inset by kind, and DrawTile
 * layers grid, floor and colour in that order. Both pictures count y from the bottom, so tile and
 * pixel coordinates differ only by the factor scale.
 */
#include "tools/levels/MapPreview.h"

#include <stdexcept>

namespace levels {
namespace {

constexpr Rgba kFloor{236, 227, 207, 255};
constexpr Rgba kGrid{222, 211, 188, 255};
constexpr Rgba kUnknown{255, 0, 255, 255};

bool FillsTile(ElementKind kind) {
  switch (kind) {
    case ElementKind::Wall:
    case ElementKind::LimitWall:
    case ElementKind::Tunnel:
    case ElementKind::WallHole:
    case ElementKind::Pipe:
    case ElementKind::Obstacle:
      return true;
    default:
      return false;
  }
}

void FillSquare(MapImage& picture, int left, int bottom, int size, Rgba color) {
  for (int y = bottom; y < bottom + size; ++y) {
    for (int x = left; x < left + size; ++x) picture.Set(x, y, color);
  }
}

void DrawTile(MapImage& picture, int tileX, int tileY, int scale, Rgba color, bool fills) {
  const int left = tileX * scale, bottom = tileY * scale;
  FillSquare(picture, left, bottom, scale, kGrid);
  FillSquare(picture, left + 1, bottom + 1, scale - 1, kFloor);
  if (color.IsEmpty()) return;
  // At scale 16 the inset is 16 / 5 = 3, leaving a centred 10 pixel square; a filling tile has
  // inset 0 and also covers its grid lines.
  const int inset = fills ? 0 : scale / 5;
  FillSquare(picture, left + inset, bottom + inset, scale - 2 * inset, color);
}

} // namespace

MapImage MapPreview::Draw(const MapImage& map, const LevelLegend& legend, int scale) {
  if (scale < 2 || scale > 64) throw std::invalid_argument("the preview scale must be 2 to 64 pixels per tile");
  MapImage picture(map.Width() * scale, map.Height() * scale);
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      const Rgba color = map.At(x, y);
      const auto* entry = color.IsEmpty() ? nullptr : legend.FindByColor(color);
      // A colour the legend lacks fills its tile in kUnknown, so it stands out.
      const bool fills = entry == nullptr || FillsTile(entry->kind);
      DrawTile(picture, x, y, scale, color.IsEmpty() ? color : (entry ? entry->color : kUnknown), fills);
    }
  }
  return picture;
}

} // namespace levels
