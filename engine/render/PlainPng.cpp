/*
 * Decodes simple 8-bit RGB and RGBA PNGs with zlib alone. Decode walks the chunks with NextChunk,
 * joins the image data, inflates it, has Unfilter restore the rows in place and widens them to
 * RGBA. Any mismatch returns false, and the outputs are touched only after every check has passed.
 */
#include "engine/render/PlainPng.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace eng {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kRgb = 2, kRgba = 6;

uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Type and data point into the file's bytes, so a Chunk is usable only while that vector lives
// unchanged.
struct Chunk {
  std::string_view type;
  const uint8_t* data = nullptr;
  uint32_t length = 0;
};

// The chunk at `at`, when it lies whole within the file and its checksum holds; `at` moves past it.
bool NextChunk(const std::vector<uint8_t>& file, size_t& at, Chunk& chunk) {
  // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. The subtraction
  // cannot wrap, since at moves only past chunks that fit.
  if (file.size() - at < 12) return false;
  uint32_t length = BigEndian(&file[at]);
  // Compared by subtracting from the file's size, so a huge length cannot overflow a sum.
  if (length > file.size() - at - 12) return false;
  const uint8_t* typeAndData = &file[at + 4];
  // The checksum covers the type and the data but not the length field.
  uLong sum = crc32(0L, typeAndData, static_cast<uInt>(length + 4));
  if (sum != BigEndian(typeAndData + 4 + length)) return false;
  chunk = {std::string_view(reinterpret_cast<const char*>(typeAndData), 4), typeAndData + 4, length};
  at += 12 + static_cast<size_t>(length);
  return true;
}

// Picks the neighbour nearest to left + up - upLeft; ties go to left, then up. With 50, 80 and 60
// the estimate is 70, the distances are 20, 10 and 10, and up wins.
uint8_t Paeth(int left, int up, int upLeft) {
  int estimate = left + up - upLeft;
  int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes each row's filter in place; false for a filter PNG does not have.
bool Unfilter(std::vector<uint8_t>& rows, size_t rowBytes, size_t height, size_t pixelBytes) {
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = &rows[y * (rowBytes + 1)];
    uint8_t filter = row[0];
    uint8_t* line = row + 1;
    const uint8_t* above = y > 0 ? line - (rowBytes + 1) : nullptr;
    // Must run left to right and top to bottom: each byte builds on neighbours already restored.
    // Those outside the picture count as 0.
    for (size_t i = 0; i < rowBytes; ++i) {
      int left = i >= pixelBytes ? line[i - pixelBytes] : 0;
      int up = above ? above[i] : 0;
      int upLeft = above && i >= pixelBytes ? above[i - pixelBytes] : 0;
      switch (filter) {
      case 0: break;
      case 1: line[i] = static_cast<uint8_t>(line[i] + left); break;
      case 2: line[i] = static_cast<uint8_t>(line[i] + up); break;
      // The average is taken in int, so left + up does not wrap before halving; only the stored
      // sum wraps modulo 256.
      case 3: line[i] = static_cast<uint8_t>(line[i] + (left + up) / 2); break;
      case 4: line[i] = static_cast<uint8_t>(line[i] + Paeth(left, up, upLeft)); break;
      default: return false;
      }
    }
  }
  return true;
}

} // namespace

bool PlainPng::Decode(const std::vector<uint8_t>& file, int& width, int& height, std::vector<uint8_t>& rgba) {
  if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) return false;
  size_t at = sizeof kSignature;
  Chunk header;
  if (!NextChunk(file, at, header) || header.type != "IHDR" || header.length != 13) return false;
  uint32_t w = BigEndian(header.data), h = BigEndian(header.data + 4);
  uint8_t depth = header.data[8], colour = header.data[9];
  bool plain = depth == 8 && (colour == kRgb || colour == kRgba) && header.data[10] == 0 && header.data[11] == 0 &&
               header.data[12] == 0;
  // Callers hold the size to their limit from the header first; this bound keeps the sums small.
  if (!plain || w == 0 || h == 0 || w > 65536 || h > 65536) return false;

  std::vector<uint8_t> compressed;
  Chunk chunk;
  while (NextChunk(file, at, chunk) && chunk.type == "IDAT") compressed.insert(compressed.end(), chunk.data, chunk.data + chunk.length);
  // A failed NextChunk leaves chunk as it was, so a damaged or missing chunk never shows IEND
  // here. Bytes after the end are refused too.
  if (chunk.type != "IEND" || at != file.size()) return false;

  size_t pixelBytes = colour == kRgba ? 4 : 3;
  size_t rowBytes = static_cast<size_t>(w) * pixelBytes;
  // Each row carries one filter byte in front: 60 by 50 in RGB takes 50 * 181 = 9050 bytes.
  std::vector<uint8_t> rows(static_cast<size_t>(h) * (rowBytes + 1));
  uLongf produced = static_cast<uLongf>(rows.size());
  // uncompress fails when the data outgrows the buffer; comparing produced catches data that falls
  // short.
  if (uncompress(rows.data(), &produced, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
      produced != rows.size() || !Unfilter(rows, rowBytes, h, pixelBytes))
    return false;

  rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* line = &rows[y * (rowBytes + 1) + 1];
    uint8_t* out = &rgba[y * static_cast<size_t>(w) * 4];
    for (size_t x = 0; x < w; ++x, out += 4, line += pixelBytes) {
      std::memcpy(out, line, pixelBytes);
      if (pixelBytes == 3) out[3] = 255;
    }
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

} // namespace eng
