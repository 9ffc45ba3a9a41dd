#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/Assets.h"

namespace eng {

PixelImage::PixelImage(int width, int height, std::vector<uint8_t> rgbaTopDown)
    : width_(width), height_(height), rgba_(std::move(rgbaTopDown)) {}

std::optional<PixelImage> PixelImage::LoadFile(const std::filesystem::path& file, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    error = "cannot read the image \"" + file.string() + "\": " + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert the image \"" + file.string() + "\": " + SDL_GetError();
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) std::memcpy(bytes.data() + row * static_cast<size_t>(y), pixels + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
  PixelImage image(rgba->w, rgba->h, std::move(bytes));
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<PixelImage> PixelImage::LoadResource(std::string_view resourcePath, std::string& error) {
  auto file = Assets::Instance().Locate(ResourceKind::Map, resourcePath);
  if (!file) {
    error = "no map image \"" + std::string(resourcePath) + "\" among the resources";
    return std::nullopt;
  }
  return LoadFile(*file, error);
}

Color PixelImage::GetPixel(int x, int y) const {
  if (width_ <= 0 || height_ <= 0) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t row = static_cast<size_t>(height_ - 1 - y);
  const uint8_t* p = rgba_.data() + (row * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

} // namespace eng
