#pragma once
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tools/levels/Rgba.h"

namespace levels {

// A map image that cannot be read or written; the message is one line naming the file.
class MapImageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A picture of 8-bit RGBA pixels, addressed as the level sees it: x from the left edge, y from the
// bottom edge (the image file stores its top row first).
class MapImage {
public:
  MapImage() = default;
  MapImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgba color) { pixels_[Index(x, y)] = color; }
  // Pixels outside the picture read as empty, as the generator's neighbour tests treat them.
  Rgba AtOrEmpty(int x, int y) const { return Contains(x, y) ? At(x, y) : Rgba{}; }

  static MapImage LoadPng(const std::filesystem::path& path);
  // Writes beside the target first and renames, so a failed write leaves the old file whole.
  void SavePng(const std::filesystem::path& path) const;

private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>((height_ - 1 - y) * width_ + x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;  // rows from the top, as in the file
};

} // namespace levels
