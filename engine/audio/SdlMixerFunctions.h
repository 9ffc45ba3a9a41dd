#pragma once
#include <SDL_mixer.h>

#include <optional>

namespace eng {

class SharedLibrary;

// SDL_mixer's functions that play sound: loaded when a sound device first opens, so runs without
// sound never load the library.
struct SdlMixerFunctions {
  static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;

  // The functions, loaded on the first ask; null (after one error line) when the library or any of
  // them is missing.
  static const SdlMixerFunctions* Get();
  // Every function from `library`, or nothing when any one is missing.
  static std::optional<SdlMixerFunctions> LoadFrom(SharedLibrary& library);
};

} // namespace eng
