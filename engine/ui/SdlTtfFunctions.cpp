/*
 * Binds SDL_ttf's entry points by name at run time as an all-or-nothing table, so a caller holding
 * a table needs no null check per function.
 */
#include "engine/ui/SdlTtfFunctions.h"

#include "engine/platform/SharedLibrary.h"

namespace eng {

const SdlTtfFunctions* SdlTtfFunctions::Get() {
  return SharedLibrary::LoadTable<SdlTtfFunctions>(kSoname, "interface labels show no text");
}

std::optional<SdlTtfFunctions> SdlTtfFunctions::LoadFrom(SharedLibrary& library) {
  SdlTtfFunctions functions;
  // The chain stops at the first name that fails to bind, and the partly filled table is dropped.
  // A function added to the struct must be added here too, or it stays null.
  bool all = library.Bind(functions.Init, "TTF_Init") &&
             library.Bind(functions.WasInit, "TTF_WasInit") &&
             library.Bind(functions.Quit, "TTF_Quit") &&
             library.Bind(functions.OpenFont, "TTF_OpenFont") &&
             library.Bind(functions.CloseFont, "TTF_CloseFont") &&
             library.Bind(functions.SetFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
             library.Bind(functions.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped") &&
             library.Bind(functions.SetFontOutline, "TTF_SetFontOutline");
  if (!all) return std::nullopt;
  return functions;
}

} // namespace eng
