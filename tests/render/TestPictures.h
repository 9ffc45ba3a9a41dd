#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Color.h"
#include "support/TempAssets.h"

namespace rendertest {

// Writes a picture resource (PNG) below the temp assets: the left half in one colour, the right
// half in another (one colour when both are the same), so flips show.
inline void WritePicture(const testsupport::TempAssets& assets, const std::string& resourcePath, int width, int height,
                         eng::Color left, eng::Color right) {
  auto file = assets.Root() / (resourcePath + ".png");
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  auto byte = [](float c) { return static_cast<Uint8>(c * 255.0f + 0.5f); };
  Uint32 leftPixel = SDL_MapRGBA(surface->format, byte(left.r), byte(left.g), byte(left.b), byte(left.a));
  Uint32 rightPixel = SDL_MapRGBA(surface->format, byte(right.r), byte(right.g), byte(right.b), byte(right.a));
  SDL_Rect leftHalf{0, 0, width / 2, height};
  SDL_Rect rightHalf{width / 2, 0, width - width / 2, height};
  SDL_FillRect(surface, &leftHalf, leftPixel);
  SDL_FillRect(surface, &rightHalf, rightPixel);
  IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  eng::Assets::Instance().ClearCache();
}

inline void WritePicture(const testsupport::TempAssets& assets, const std::string& resourcePath, int width, int height,
                         eng::Color color) {
  WritePicture(assets, resourcePath, width, height, color, color);
}

} // namespace rendertest
