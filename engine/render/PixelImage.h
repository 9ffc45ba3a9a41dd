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
  // Null and a one-line message when the file cannot be read as an image.
  static std::optional<PixelImage> LoadFile(const std::filesystem::path& file, std::string& error);
  // A map image by resource path ("Maps/3").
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
