#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

// An image whose pixels the game reads (a level's map): RGBA, each 8-bit channel c read as c/255.
// Rows count from the bottom, as a game engine reads textures: GetPixel(x, 0) is the bottom row.
class PixelImage {
public:
  // A map is a few dozen pixels each way (the level tool draws up to 60 by 50); the limit leaves
  // room for larger levels while a hostile file cannot ask for gigabytes.
  static constexpr int kMaxMapSide = 128;
  // Screen captures and other pictures read back whole.
  static constexpr int kMaxPictureSide = 16384;

  // A PNG file's pixels. Null and a one-line message when the file is not a PNG, is empty, is
  // wider or taller than maxSide (found from its header, before anything is decoded) or is damaged.
  static std::optional<PixelImage> LoadFile(const std::filesystem::path& file, std::string& error,
                                            int maxSide = kMaxPictureSide);
  // A map image by resource path ("Maps/3"), held to kMaxMapSide.
  static std::optional<PixelImage> LoadResource(std::string_view resourcePath, std::string& error);
  // From RGBA bytes with rows from the top, as in a file.
  PixelImage(int width, int height, std::vector<uint8_t> rgbaTopDown);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Coordinates outside the image are clamped to its edge.
  Color GetPixel(int x, int y) const;
  // The pixels as read, RGBA rows from the top (as a PNG file holds them).
  const std::vector<uint8_t>& RgbaTopDown() const { return rgba_; }

private:
  int width_;
  int height_;
  std::vector<uint8_t> rgba_; // rows from the top
};

} // namespace eng
