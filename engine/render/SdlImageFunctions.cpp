/*
 * Fills a table of SDL_image functions from the shared library and decodes pictures through it.
 * Decode asks for the table first, so a library that could not be loaded ends as an error text and
 * a null surface.
 */
#include "engine/render/SdlImageFunctions.h"

#include "engine/platform/SdlFunctions.h"
#include "engine/platform/SharedLibrary.h"

namespace eng {

const SdlImageFunctions* SdlImageFunctions::Get() {
  return SharedLibrary::LoadTable<SdlImageFunctions>(kSoname, "pictures cannot be decoded or saved");
}

std::optional<SdlImageFunctions> SdlImageFunctions::LoadFrom(SharedLibrary& library) {
  SdlImageFunctions functions;
  bool all = library.Bind(functions.Load, "IMG_Load") &&
             library.Bind(functions.LoadPNG_RW, "IMG_LoadPNG_RW") &&
             library.Bind(functions.SavePNG, "IMG_SavePNG");
  if (!all) return std::nullopt;
  return functions;
}

SDL_Surface* SdlImageFunctions::Decode(const std::filesystem::path& file, std::string& error) {
  const SdlImageFunctions* image = Get();
  if (!image) {
    error = std::string(kSoname) + " could not be loaded";
    return nullptr;
  }
  // The caller owns the returned surface and must free it.
  SDL_Surface* loaded = image->Load(file.string().c_str());
  if (!loaded) error = Sdl().GetError();
  return loaded;
}

} // namespace eng
