#pragma once
#include <filesystem>
#include <stdexcept>

#include "tools/levels/LevelLegend.h"
#include "tools/levels/MapImage.h"

namespace levels {

// A map file that cannot be used at all (missing, not a picture, a text grid that does not parse,
// too large for the game): one line that names the file.
class MapFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A level as a designer hands it over: a level source (a text grid, `.txt`) or a map image (any
// other name). Either way the result is the map image the level generator reads.
class MapFile {
public:
  // The game reads map images up to this many tiles each way.
  static constexpr int kMaxSide = 128;

  static bool IsLevelSource(const std::filesystem::path& path) { return path.extension() == ".txt"; }
  static MapImage Load(const std::filesystem::path& path, const LevelLegend& legend);
};

} // namespace levels
