#pragma once
// Shared by the level tests: the shipped legend, and small maps drawn tile by tile.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/LevelLegend.h"
#include "tools/levels/LevelSource.h"

namespace leveltest {

inline std::filesystem::path LevelSourcesDir() { return CRUMBTRAIL_LEVEL_SOURCES; }
inline std::filesystem::path ShippedMapsDir() { return std::filesystem::path(CRUMBTRAIL_GENERATED_ASSETS) / "Maps"; }

// A scratch path of this test process, so runs side by side never share files.
inline std::filesystem::path ScratchPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("crumbtrail_levels_" + std::to_string(::getpid()) + "_" + name);
}

inline const levels::LevelLegend& ShippedLegend() {
  static const levels::LevelLegend legend = levels::LevelLegend::Load(LevelSourcesDir() / "legend.json");
  return legend;
}

// Every level source, in level order (a missing number is the content check's to report).
inline std::vector<std::filesystem::path> ShippedLevelSources() {
  std::vector<std::filesystem::path> sources;
  for (int level = 1; level <= 1000; ++level) {
    const auto source = LevelSourcesDir() / (std::to_string(level) + ".txt");
    if (std::filesystem::exists(source)) sources.push_back(source);
  }
  return sources;
}

// A level drawn in legend characters with world coordinates (x from the left, y from the bottom).
// It starts as a valid little level: limit walls around, the finish in a niche of the top wall,
// the player at the bottom left and one cheese.
class TestGrid {
public:
  TestGrid(int width = 16, int height = 21) : rows_(height, std::string(width, '.')) {
    Fill(0, 0, width - 1, 0, 'X');
    Fill(0, height - 1, width - 1, height - 1, 'X');
    Fill(0, 0, 0, height - 1, 'X');
    Fill(width - 1, 0, width - 1, height - 1, 'X');
    Fill(1, height - 2, width - 2, height - 2, '#');
    Set(7, height - 2, 'F');
    Set(3, 2, 'P');
    Set(11, 2, 'c');
  }

  TestGrid& Set(int x, int y, char c) {
    rows_[rows_.size() - 1 - static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
    return *this;
  }
  TestGrid& Fill(int x0, int y0, int x1, int y1, char c) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
    }
    return *this;
  }
  std::string Text() const {
    std::string text;
    for (const auto& row : rows_) text += row + "\n";
    return text;
  }
  levels::MapImage Image() const { return levels::LevelSource::ToImage(Text(), ShippedLegend(), "test grid"); }

private:
  std::vector<std::string> rows_;
};

} // namespace leveltest
