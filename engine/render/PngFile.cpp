/*
 * Saves RGBA pixels as a PNG through the SDL image library. Write checks the buffer against the
 * size, makes the folder, wraps the pixels in a surface and saves that.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>

#include "engine/platform/SdlFunctions.h"
#include "engine/render/SdlImageFunctions.h"

namespace eng {

bool PngFile::Write(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height,
                    std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no picture to write to \"" + file.string() + "\"";
    return false;
  }
  const SdlImageFunctions* image = SdlImageFunctions::Get();
  if (!image) {
    error = "cannot write \"" + file.string() + "\": " + SdlImageFunctions::kSoname + " could not be loaded";
    return false;
  }
  std::error_code ec;
  // With ec passed, trouble making the folder does not throw; it is not reported here, and the
  // save that follows decides the outcome.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The surface borrows rgba's memory instead of copying it, so freeing it leaves the pixels with
  // the caller.
  SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot hold the picture: ") + Sdl().GetError();
    return false;
  }
  int result = image->SavePNG(surface, file.string().c_str());
  Sdl().FreeSurface(surface);
  if (result != 0) {
    error = "cannot write \"" + file.string() + "\": " + Sdl().GetError();
    return false;
  }
  return true;
}

} // namespace eng
