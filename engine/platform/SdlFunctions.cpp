#include "engine/platform/SdlFunctions.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace eng {

const SdlFunctions* SdlFunctions::Get() {
  return SharedLibrary::LoadTable<SdlFunctions>(kSoname, "no window, sound, controller or picture can open");
}

const SdlFunctions& SdlFunctions::Loaded() {
  const SdlFunctions* functions = Get();
  if (!functions) {
    Log::Error("SDL is needed here but could not be loaded; the program stops");
    std::abort();
  }
  return *functions;
}

std::optional<SdlFunctions> SdlFunctions::LoadFrom(SharedLibrary& library) {
  SdlFunctions functions;
  bool all = library.Bind(functions.GetError, "SDL_GetError") &&
             library.Bind(functions.FreeSurface, "SDL_FreeSurface") &&
             library.Bind(functions.QuitSubSystem, "SDL_QuitSubSystem") &&
             library.Bind(functions.InitSubSystem, "SDL_InitSubSystem") &&
             library.Bind(functions.WasInit, "SDL_WasInit") &&
             library.Bind(functions.ConvertSurfaceFormat, "SDL_ConvertSurfaceFormat") &&
             library.Bind(functions.CreateRGBSurfaceWithFormat, "SDL_CreateRGBSurfaceWithFormat") &&
             library.Bind(functions.CreateRGBSurfaceWithFormatFrom, "SDL_CreateRGBSurfaceWithFormatFrom") &&
             library.Bind(functions.LockSurface, "SDL_LockSurface") &&
             library.Bind(functions.UnlockSurface, "SDL_UnlockSurface") &&
             library.Bind(functions.PumpEvents, "SDL_PumpEvents") &&
             library.Bind(functions.PeepEvents, "SDL_PeepEvents") &&
             library.Bind(functions.SetHint, "SDL_SetHint") &&
             library.Bind(functions.SetHintWithPriority, "SDL_SetHintWithPriority") &&
             library.Bind(functions.ResetHint, "SDL_ResetHint") &&
             library.Bind(functions.TLSCleanup, "SDL_TLSCleanup") &&
             library.Bind(functions.CreateWindow, "SDL_CreateWindow") &&
             library.Bind(functions.DestroyWindow, "SDL_DestroyWindow") &&
             library.Bind(functions.GetWindowSize, "SDL_GetWindowSize") &&
             library.Bind(functions.GetWindowID, "SDL_GetWindowID") &&
             library.Bind(functions.GetWindowFlags, "SDL_GetWindowFlags") &&
             library.Bind(functions.SetWindowFullscreen, "SDL_SetWindowFullscreen") &&
             library.Bind(functions.CreateRenderer, "SDL_CreateRenderer") &&
             library.Bind(functions.CreateSoftwareRenderer, "SDL_CreateSoftwareRenderer") &&
             library.Bind(functions.DestroyRenderer, "SDL_DestroyRenderer") &&
             library.Bind(functions.GetRendererInfo, "SDL_GetRendererInfo") &&
             library.Bind(functions.GetRendererOutputSize, "SDL_GetRendererOutputSize") &&
             library.Bind(functions.SetRenderDrawColor, "SDL_SetRenderDrawColor") &&
             library.Bind(functions.SetRenderDrawBlendMode, "SDL_SetRenderDrawBlendMode") &&
             library.Bind(functions.RenderClear, "SDL_RenderClear") &&
             library.Bind(functions.RenderPresent, "SDL_RenderPresent") &&
             library.Bind(functions.RenderReadPixels, "SDL_RenderReadPixels") &&
             library.Bind(functions.RenderFillRectF, "SDL_RenderFillRectF") &&
             library.Bind(functions.RenderCopyF, "SDL_RenderCopyF") &&
             library.Bind(functions.RenderCopyExF, "SDL_RenderCopyExF") &&
             library.Bind(functions.CreateTexture, "SDL_CreateTexture") &&
             library.Bind(functions.DestroyTexture, "SDL_DestroyTexture") &&
             library.Bind(functions.UpdateTexture, "SDL_UpdateTexture") &&
             library.Bind(functions.SetTextureScaleMode, "SDL_SetTextureScaleMode") &&
             library.Bind(functions.SetTextureColorMod, "SDL_SetTextureColorMod") &&
             library.Bind(functions.SetTextureBlendMode, "SDL_SetTextureBlendMode") &&
             library.Bind(functions.SetTextureAlphaMod, "SDL_SetTextureAlphaMod") &&
             library.Bind(functions.GameControllerOpen, "SDL_GameControllerOpen") &&
             library.Bind(functions.GameControllerClose, "SDL_GameControllerClose") &&
             library.Bind(functions.GameControllerName, "SDL_GameControllerName") &&
             library.Bind(functions.GameControllerGetJoystick, "SDL_GameControllerGetJoystick") &&
             library.Bind(functions.GameControllerGetAxis, "SDL_GameControllerGetAxis") &&
             library.Bind(functions.GameControllerGetButton, "SDL_GameControllerGetButton") &&
             library.Bind(functions.JoystickInstanceID, "SDL_JoystickInstanceID") &&
             library.Bind(functions.RWFromConstMem, "SDL_RWFromConstMem") &&
             library.Bind(functions.RWFromFile, "SDL_RWFromFile") &&
             library.Bind(functions.RWclose, "SDL_RWclose") &&
             library.Bind(functions.LoadWAV_RW, "SDL_LoadWAV_RW") &&
             library.Bind(functions.FreeWAV, "SDL_FreeWAV") &&
             library.Bind(functions.BuildAudioCVT, "SDL_BuildAudioCVT") &&
             library.Bind(functions.ConvertAudio, "SDL_ConvertAudio") &&
             library.Bind(functions.NewAudioStream, "SDL_NewAudioStream") &&
             library.Bind(functions.FreeAudioStream, "SDL_FreeAudioStream") &&
             library.Bind(functions.AudioStreamPut, "SDL_AudioStreamPut") &&
             library.Bind(functions.AudioStreamGet, "SDL_AudioStreamGet") &&
             library.Bind(functions.AudioStreamFlush, "SDL_AudioStreamFlush") &&
             library.Bind(functions.SetClipboardText, "SDL_SetClipboardText") &&
             library.Bind(functions.OpenURL, "SDL_OpenURL");
  if (!all) return std::nullopt;
  return functions;
}

} // namespace eng
