#pragma once
#include <SDL_image.h>

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class SharedLibrary;

// SDL_image's functions that decode and save pictures: loaded the first time a picture's pixels
// are needed, so runs that only read pictures' sizes from their headers never load the library.
struct SdlImageFunctions {
  static constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;

  // The functions, loaded on the first ask; null (after one error line) when the library or any of
  // them is missing.
  static const SdlImageFunctions* Get();
  // Every function from `library`, or nothing when any one is missing.
  static std::optional<SdlImageFunctions> LoadFrom(SharedLibrary& library);
  // The picture in `file`, decoded; null with the reason in `error` when it cannot be.
  static SDL_Surface* Decode(const std::filesystem::path& file, std::string& error);
};

} // namespace eng
