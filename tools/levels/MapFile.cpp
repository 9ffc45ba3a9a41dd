/*
 * Loads a map from either a level source or a PNG and reports failures of both readers as one
 * exception type, MapFileError.
 */
#include "tools/levels/MapFile.h"

#include <system_error>

#include "tools/levels/LevelSource.h"

namespace levels {

MapImage MapFile::Load(const std::filesystem::path& path, const LevelLegend& legend) {
  std::error_code error;
  // The error_code overloads do not throw on a file system failure; such a path ends in the
  // MapFileError below.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw MapFileError(path.string() + ": " + (std::filesystem::exists(path, error) ? "is not a file" : "no such file"));
  }
  MapImage map;
  try {
    map = IsLevelSource(path) ? LevelSource::LoadAsImage(path, legend) : MapImage::LoadPng(path);
  } catch (const LevelSourceError& broken) {
    throw MapFileError(broken.what());
  } catch (const MapImageError& broken) {
    throw MapFileError(broken.what());
  }
  // Applies to both formats after loading; a side of exactly kMaxSide is still accepted.
  if (map.Width() > kMaxSide || map.Height() > kMaxSide) {
    throw MapFileError(path.string() + ": the map is " + std::to_string(map.Width()) + " by " +
                       std::to_string(map.Height()) + " tiles; the game reads maps up to " + std::to_string(kMaxSide) +
                       " each way");
  }
  return map;
}

} // namespace levels
