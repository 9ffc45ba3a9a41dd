/*
 * Loads a PNG into memory and writes one back, turning read and write failures into a
 * MapImageError that starts with the path. Pixels move between file order and pixels_ without a
 * flip, since both keep the top row first; only Index in the header turns the level's upward y
 * into a row. Reading goes through the engine's PixelImage, while writing fills an SDL surface for
 * the picture library's encoder, which is loaded before SDL is called.
 */
#include "tools/levels/MapImage.h"

#include <memory>
#include <optional>
#include <system_error>

#include <SDL.h>

#include "engine/platform/SdlFunctions.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SdlImageFunctions.h"

namespace levels {
namespace {

// Lets SurfacePtr free the surface on leaving SavePng, also when Fail throws.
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
  // The engine's reader: the level tool's own plain maps without the picture library, any other
  // PNG through it.
  std::string error;
  const std::optional<eng::PixelImage> picture = eng::PixelImage::LoadFile(path, error);
  if (!picture) {
    // The engine's message names the file too; ours names it once, in front.
    const std::string named = "cannot read the image \"" + path.string() + "\": ";
    // rfind with position 0 is a starts-with test, so a message of another form is kept whole.
    if (error.rfind(named, 0) == 0) error.erase(0, named.size());
    Fail(path, "cannot be read as an image: " + error);
  }
  MapImage image(picture->Width(), picture->Height());
  const std::vector<std::uint8_t>& rgba = picture->RgbaTopDown();
  for (std::size_t i = 0; i < image.pixels_.size(); ++i)
    image.pixels_[i] = Rgba{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
  return image;
}

void MapImage::SavePng(const std::filesystem::path& path) const {
  if (width_ <= 0 || height_ <= 0) Fail(path, "an empty picture cannot be written");
  // The picture library brings SDL with it.
  const eng::SdlImageFunctions* codec = eng::SdlImageFunctions::Get();
  if (!codec) Fail(path, std::string("cannot be written: ") + eng::SdlImageFunctions::kSoname + " could not be loaded");
  // RGBA32 fixes the byte order in memory as r, g, b, a on any machine, which the byte writes
  // below rely on.
  SurfacePtr surface(eng::Sdl().CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) Fail(path, std::string("cannot make a picture: ") + eng::Sdl().GetError());
  for (int row = 0; row < height_; ++row) {
    // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width_ * 4.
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
    // The error code overload keeps a failed cleanup from throwing in place of the write error.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Fail(path, std::string("cannot be written: ") + eng::Sdl().GetError());
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) Fail(path, "cannot be written: " + renameError.message());
}

} // namespace levels
