/*
 * Loads a PNG into memory as RGBA rows and answers pixel lookups counted from the bottom. LoadFile
 * reads the whole file, judges its header, tries PlainPng and turns to the SDL image codec only
 * when that declines. LoadResource finds a map's file first and then takes the same path with a
 * smaller limit. Failures come back as nullopt with a message in error.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SdlFunctions.h"
#include "engine/render/PlainPng.h"
#include "engine/render/SdlImageFunctions.h"

namespace eng {

// The length is not checked here: rgbaTopDown must hold width * height * 4 bytes, since GetPixel
// computes its offsets from the two sides alone.
PixelImage::PixelImage(int width, int height, std::vector<uint8_t> rgbaTopDown)
    : width_(width), height_(height), rgba_(std::move(rgbaTopDown)) {}

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A PNG's first chunk is its header: length, "IHDR", then width and height, big-endian.
constexpr size_t kHeaderEnd = 24;

uint32_t BigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// Why the bytes are not a PNG of at most maxSide pixels each way, or nothing when they may be.
std::string PngHeaderProblem(const std::vector<uint8_t>& bytes, int maxSide) {
  // The length test comes first because the later reads reach up to byte 23.
  if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return "not a PNG image";
  uint32_t width = BigEndianAt(bytes, 16), height = BigEndianAt(bytes, 20);
  if (width == 0 || height == 0) return "an empty image";
  // Each side is held to the limit by itself, and the limit is still allowed: with 128, a side of
  // 128 passes and 129 is refused.
  if (width > static_cast<uint32_t>(maxSide) || height > static_cast<uint32_t>(maxSide))
    return std::to_string(width) + " by " + std::to_string(height) + " pixels is more than the " +
           std::to_string(maxSide) + " a side allowed";
  return {};
}

} // namespace

std::optional<PixelImage> PixelImage::LoadFile(const std::filesystem::path& file, std::string& error, int maxSide) {
  FileReadResult read = ReadWholeFile(file);
  if (!read.ok) {
    error = "cannot read the image \"" + file.string() + "\": " + read.error;
    return std::nullopt;
  }
  if (std::string problem = PngHeaderProblem(read.bytes, maxSide); !problem.empty()) {
    error = "cannot read the image \"" + file.string() + "\": " + problem;
    return std::nullopt;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> plain;
  // False here is no error, only a file for the full codec, so no message is set.
  if (PlainPng::Decode(read.bytes, width, height, plain)) return PixelImage(width, height, std::move(plain));
  const SdlImageFunctions* codec = SdlImageFunctions::Get();
  if (!codec) {
    error = "cannot read the image \"" + file.string() + "\": " + SdlImageFunctions::kSoname + " could not be loaded";
    return std::nullopt;
  }
  // The stream reads straight from read.bytes without a copy, so that buffer must stay alive and
  // unchanged until the stream is closed.
  SDL_RWops* source = Sdl().RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
  SDL_Surface* loaded = source ? codec->LoadPNG_RW(source) : nullptr;
  if (source) Sdl().RWclose(source);
  if (!loaded || loaded->w <= 0 || loaded->h <= 0) {
    if (loaded) Sdl().FreeSurface(loaded);
    error = "cannot read the image \"" + file.string() + "\": " + Sdl().GetError();
    return std::nullopt;
  }
  // The conversion makes a new surface, so the loaded one is freed right after it, whether or not
  // it worked. RGBA32 means bytes in the order R, G, B, A on every machine.
  SDL_Surface* rgba = Sdl().ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  Sdl().FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert the image \"" + file.string() + "\": " + Sdl().GetError();
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  size_t row = static_cast<size_t>(rgba->w) * 4;
  // Copied row by row because a surface's pitch may be larger than width * 4; one single copy
  // would take the padding for pixels.
  for (int y = 0; y < rgba->h; ++y) std::memcpy(bytes.data() + row * static_cast<size_t>(y), pixels + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
  PixelImage image(rgba->w, rgba->h, std::move(bytes));
  Sdl().FreeSurface(rgba);
  return image;
}

std::optional<PixelImage> PixelImage::LoadResource(std::string_view resourcePath, std::string& error) {
  auto file = Assets::Instance().Locate(ResourceKind::Map, resourcePath);
  if (!file) {
    error = "no map image \"" + std::string(resourcePath) + "\" among the resources";
    return std::nullopt;
  }
  return LoadFile(*file, error, kMaxMapSide);
}

Color PixelImage::GetPixel(int x, int y) const {
  // Also guards the clamps below, whose upper bound would be -1 for an empty image.
  if (width_ <= 0 || height_ <= 0) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Storage runs from the top, so y is turned over: in an image 50 high, y = 0 reads row 49 and y
  // = 49 reads row 0.
  size_t row = static_cast<size_t>(height_ - 1 - y);
  const uint8_t* p = rgba_.data() + (row * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

} // namespace eng
