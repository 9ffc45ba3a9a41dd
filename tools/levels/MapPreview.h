#pragma once
#include "tools/levels/LevelLegend.h"
#include "tools/levels/MapImage.h"

namespace levels {

// A map drawn large enough to read by eye: each tile a square of `scale` pixels on a floor colour,
// built parts filling their tile, things standing in the maze drawn smaller inside it.
class MapPreview {
public:
  static MapImage Draw(const MapImage& map, const LevelLegend& legend, int scale);
};

} // namespace levels
