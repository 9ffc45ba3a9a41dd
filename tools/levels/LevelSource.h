#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/levels/LevelLegend.h"
#include "tools/levels/MapImage.h"

namespace levels {

// A level source that cannot be turned into a map; one line naming the file, line and column.
class LevelSourceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A level written as text: one character per map pixel, the first line the top row as on screen,
// characters as the legend gives them. Converts to the map image the game reads, and back.
class LevelSource {
public:
  static MapImage ToImage(std::string_view text, const LevelLegend& legend, std::string_view origin);
  static MapImage LoadAsImage(const std::filesystem::path& path, const LevelLegend& legend);
  // The text a map image was made from; a colour outside the legend is an error.
  static std::string FromImage(const MapImage& image, const LevelLegend& legend, std::string_view origin);
};

} // namespace levels
