/*
 * Takes a picture's width and height from the first 24 bytes of a PNG. Signature, header chunk and
 * size are checked in turn, and the caller's header is written only when all three hold.
 */
#include "engine/render/PictureHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kLargest = 1u << 24; // PNG allows up to 2^31 - 1; no picture of ours comes near this

// Most significant byte first: 00 00 02 1C gives 2 * 256 + 28 = 540.
uint32_t Be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
} // namespace

PictureHeader::Result PictureHeader::Read(const std::filesystem::path& file, PictureHeader& header, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return Result::Broken;
  }
  // The signature, then the first chunk, which must be the 13-byte header: width and height first.
  std::array<unsigned char, 8 + 8 + 8> start{};
  // A file shorter than 24 bytes simply ends the read early; gcount says how many bytes are real,
  // and both checks below test that count.
  in.read(reinterpret_cast<char*>(start.data()), start.size());
  auto got = static_cast<size_t>(in.gcount());
  if (got < sizeof kSignature || std::memcmp(start.data(), kSignature, sizeof kSignature) != 0) return Result::NotPng;
  if (got < start.size() || Be32(start.data() + 8) != 13 || std::memcmp(start.data() + 12, "IHDR", 4) != 0) {
    if (error) *error = "the PNG header is missing or cut short";
    return Result::Broken;
  }
  uint32_t width = Be32(start.data() + 16), height = Be32(start.data() + 20);
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    if (error) *error = "the PNG header gives a size of " + std::to_string(width) + " x " + std::to_string(height);
    return Result::Broken;
  }
  // The bound of 2^24 checked above makes these casts to int lossless.
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  return Result::Read;
}

} // namespace eng
