#pragma once
#include <SDL_ttf.h>

#include <optional>

namespace eng {

class SharedLibrary;

// SDL_ttf's functions that draw text: loaded when text is first drawn, so runs that draw no text
// never load the library.
struct SdlTtfFunctions {
  static constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_WasInit) WasInit = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFont) OpenFont = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
  decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;

  // The functions, loaded on the first ask; null (after one error line) when the library or any of
  // them is missing.
  static const SdlTtfFunctions* Get();
  // Every function from `library`, or nothing when any one is missing.
  static std::optional<SdlTtfFunctions> LoadFrom(SharedLibrary& library);
};

} // namespace eng
