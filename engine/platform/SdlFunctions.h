#pragma once
#include <SDL.h>

#include <optional>

namespace eng {

class SharedLibrary;

// SDL's functions the engine calls, loaded the first time a window, a sound device, a game
// controller, a picture or the clipboard is needed: a headless run that draws nothing never loads
// SDL or the display, sound and input libraries it brings. SDL_image, SDL_mixer and SDL_ttf bring
// SDL with them, so code that has one of those loaded has SDL too.
struct SdlFunctions {
  static constexpr const char* kSoname = "libSDL2-2.0.so.0";

  decltype(&SDL_GetError) GetError = nullptr;
  decltype(&SDL_FreeSurface) FreeSurface = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_WasInit) WasInit = nullptr;
  decltype(&SDL_ConvertSurfaceFormat) ConvertSurfaceFormat = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormat) CreateRGBSurfaceWithFormat = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom = nullptr;
  decltype(&SDL_LockSurface) LockSurface = nullptr;
  decltype(&SDL_UnlockSurface) UnlockSurface = nullptr;
  decltype(&SDL_PumpEvents) PumpEvents = nullptr;
  decltype(&SDL_PeepEvents) PeepEvents = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
  decltype(&SDL_ResetHint) ResetHint = nullptr;
  decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
  decltype(&SDL_CreateWindow) CreateWindow = nullptr;
  decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
  decltype(&SDL_GetWindowSize) GetWindowSize = nullptr;
  decltype(&SDL_GetWindowID) GetWindowID = nullptr;
  decltype(&SDL_GetWindowFlags) GetWindowFlags = nullptr;
  decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen = nullptr;
  decltype(&SDL_CreateRenderer) CreateRenderer = nullptr;
  decltype(&SDL_CreateSoftwareRenderer) CreateSoftwareRenderer = nullptr;
  decltype(&SDL_DestroyRenderer) DestroyRenderer = nullptr;
  decltype(&SDL_GetRendererInfo) GetRendererInfo = nullptr;
  decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize = nullptr;
  decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor = nullptr;
  decltype(&SDL_SetRenderDrawBlendMode) SetRenderDrawBlendMode = nullptr;
  decltype(&SDL_RenderClear) RenderClear = nullptr;
  decltype(&SDL_RenderPresent) RenderPresent = nullptr;
  decltype(&SDL_RenderReadPixels) RenderReadPixels = nullptr;
  decltype(&SDL_RenderFillRectF) RenderFillRectF = nullptr;
  decltype(&SDL_RenderCopyF) RenderCopyF = nullptr;
  decltype(&SDL_RenderCopyExF) RenderCopyExF = nullptr;
  decltype(&SDL_CreateTexture) CreateTexture = nullptr;
  decltype(&SDL_DestroyTexture) DestroyTexture = nullptr;
  decltype(&SDL_UpdateTexture) UpdateTexture = nullptr;
  decltype(&SDL_SetTextureScaleMode) SetTextureScaleMode = nullptr;
  decltype(&SDL_SetTextureColorMod) SetTextureColorMod = nullptr;
  decltype(&SDL_SetTextureBlendMode) SetTextureBlendMode = nullptr;
  decltype(&SDL_SetTextureAlphaMod) SetTextureAlphaMod = nullptr;
  decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
  decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
  decltype(&SDL_GameControllerName) GameControllerName = nullptr;
  decltype(&SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
  decltype(&SDL_GameControllerGetAxis) GameControllerGetAxis = nullptr;
  decltype(&SDL_GameControllerGetButton) GameControllerGetButton = nullptr;
  decltype(&SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
  decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
  decltype(&SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&SDL_RWclose) RWclose = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
  decltype(&SDL_ConvertAudio) ConvertAudio = nullptr;
  decltype(&SDL_NewAudioStream) NewAudioStream = nullptr;
  decltype(&SDL_FreeAudioStream) FreeAudioStream = nullptr;
  decltype(&SDL_AudioStreamPut) AudioStreamPut = nullptr;
  decltype(&SDL_AudioStreamGet) AudioStreamGet = nullptr;
  decltype(&SDL_AudioStreamFlush) AudioStreamFlush = nullptr;
  decltype(&SDL_SetClipboardText) SetClipboardText = nullptr;
  decltype(&SDL_OpenURL) OpenURL = nullptr;

  // The functions, loaded on the first ask; null (after one error line) when SDL is missing.
  static const SdlFunctions* Get();
  // The functions, for code that runs only once SDL is known to be there (a window is open, a
  // picture or font library is loaded); stops the program with an error line when it is not.
  static const SdlFunctions& Loaded();
  // Every function from `library`, or nothing when any one is missing.
  static std::optional<SdlFunctions> LoadFrom(SharedLibrary& library);
};

// SDL's functions where they are known to be loaded: Sdl().CreateTexture(...).
inline const SdlFunctions& Sdl() { return SdlFunctions::Loaded(); }

} // namespace eng
