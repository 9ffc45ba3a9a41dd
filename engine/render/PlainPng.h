#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Decodes the plainest PNGs, those the level tool writes for maps: 8-bit RGB or RGBA, not
// interlaced, nothing but the header, the image data and the end. A level's start reads its map
// this way without loading an image library. Anything else, damaged files included, is left to
// the full decoder, which reads it (or says why not) as it always has.
class PlainPng {
public:
  // True with the picture's RGBA rows (from the top) when the file is a plain PNG.
  static bool Decode(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& rgba);
};

} // namespace eng
