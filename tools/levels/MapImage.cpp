#include "tools/levels/MapImage.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include <SDL.h>

#include "engine/platform/SdlFunctions.h"
#include "engine/render/PlainPng.h"
#include "engine/render/SdlImageFunctions.h"

namespace levels {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { eng::Sdl().FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
  throw MapImageError(path.string() + ": " + what);
}

} // namespace

MapImage::MapImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

MapImage MapImage::LoadPng(const std::filesystem::path& path) {
  // The level tool's own maps are plain PNGs, read without the picture library.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int width = 0, height = 0;
  std::vector<std::uint8_t> plain;
  if (in && eng::PlainPng::Decode(file, width, height, plain)) {
    MapImage image(width, height);
    for (std::size_t i = 0; i < image.pixels_.size(); ++i)
      image.pixels_[i] = Rgba{plain[i * 4], plain[i * 4 + 1], plain[i * 4 + 2], plain[i * 4 + 3]};
    return image;
  }
  std::string error;
  SurfacePtr loaded(eng::SdlImageFunctions::Decode(path, error));
  if (!loaded) Fail(path, "cannot be read as an image: " + error);
  // RGBA32 lays the channels out as bytes r, g, b, a whatever the machine's byte order.
  SurfacePtr rgba(eng::Sdl().ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) Fail(path, std::string("cannot be converted to RGBA: ") + eng::Sdl().GetError());
  MapImage image(rgba->w, rgba->h);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const auto* p = bytes + 4 * x;
      image.pixels_[static_cast<std::size_t>(row * rgba->w + x)] = Rgba{p[0], p[1], p[2], p[3]};
    }
  }
  return image;
}

void MapImage::SavePng(const std::filesystem::path& path) const {
  if (width_ <= 0 || height_ <= 0) Fail(path, "an empty picture cannot be written");
  // The picture library brings SDL with it.
  const eng::SdlImageFunctions* codec = eng::SdlImageFunctions::Get();
  if (!codec) Fail(path, std::string("cannot be written: ") + eng::SdlImageFunctions::kSoname + " could not be loaded");
  SurfacePtr surface(eng::Sdl().CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) Fail(path, std::string("cannot make a picture: ") + eng::Sdl().GetError());
  for (int row = 0; row < height_; ++row) {
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch;
    for (int x = 0; x < width_; ++x) {
      const Rgba& c = pixels_[static_cast<std::size_t>(row * width_ + x)];
      bytes[4 * x + 0] = c.r;
      bytes[4 * x + 1] = c.g;
      bytes[4 * x + 2] = c.b;
      bytes[4 * x + 3] = c.a;
    }
  }
  const std::filesystem::path temporary = path.string() + ".partial";
  if (codec->SavePNG(surface.get(), temporary.string().c_str()) != 0) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Fail(path, std::string("cannot be written: ") + eng::Sdl().GetError());
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) Fail(path, "cannot be written: " + renameError.message());
}

} // namespace levels
