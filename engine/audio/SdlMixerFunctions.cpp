/*
 * Fills a table of function pointers from SDL_mixer at run time, so calls go through the table and
 * not through linked symbols. Get passes the library's name and a message to the shared loader,
 * and LoadFrom binds the functions by name from the library it is given.
 */
#include "engine/audio/SdlMixerFunctions.h"

#include "engine/platform/SharedLibrary.h"

namespace eng {

const SdlMixerFunctions* SdlMixerFunctions::Get() {
  return SharedLibrary::LoadTable<SdlMixerFunctions>(kSoname, "sound is off");
}

std::optional<SdlMixerFunctions> SdlMixerFunctions::LoadFrom(SharedLibrary& library) {
  SdlMixerFunctions functions;
  // The chain stops at the first name that does not bind, leaving the pointers after it null.
  bool all = library.Bind(functions.OpenAudio, "Mix_OpenAudio") &&
             library.Bind(functions.QuerySpec, "Mix_QuerySpec") &&
             library.Bind(functions.AllocateChannels, "Mix_AllocateChannels") &&
             library.Bind(functions.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
             library.Bind(functions.FreeChunk, "Mix_FreeChunk") &&
             library.Bind(functions.CloseAudio, "Mix_CloseAudio") &&
             library.Bind(functions.PlayChannelTimed, "Mix_PlayChannelTimed") &&
             library.Bind(functions.HaltChannel, "Mix_HaltChannel") &&
             library.Bind(functions.Volume, "Mix_Volume") &&
             library.Bind(functions.Pause, "Mix_Pause") &&
             library.Bind(functions.Resume, "Mix_Resume") &&
             library.Bind(functions.Playing, "Mix_Playing") &&
             library.Bind(functions.RegisterEffect, "Mix_RegisterEffect") &&
             library.Bind(functions.UnregisterAllEffects, "Mix_UnregisterAllEffects");
  // A partly filled table is dropped here, so whoever receives one need not test its pointers
  // singly.
  if (!all) return std::nullopt;
  return functions;
}

} // namespace eng
