#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/check/MapTiles.h"
#include "tools/check/Problem.h"

namespace contentcheck {

// Checks a level's map image against what the level generator and the game need: one player
// start, one finish in a niche open below, one to three cheese the mouse can reach, room for the
// camera, and only colours of the legend.
class MapCheck {
public:
  explicit MapCheck(const levels::LevelLegend& legend) : legend_(legend) {}

  std::vector<Problem> CheckFile(const std::filesystem::path& path) const;
  std::vector<Problem> Check(const levels::MapImage& map, const std::string& file) const;
  const levels::LevelLegend& Legend() const { return legend_; }

private:
  using Point = MapTiles::Point;
  class Run;

  const levels::LevelLegend& legend_;
};

} // namespace contentcheck
