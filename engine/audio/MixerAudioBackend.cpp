#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr float kPitchSteps = 1000.0f; // pitches closer than this share one conversion

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const char* driver, std::string* error) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER); // the named driver is for this opening only
  if (initialised != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(0);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend({format, channels, rate}));
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : converted_) Mix_FreeChunk(converted->chunk);
  converted_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::ChannelCountGrew(int count) { Mix_AllocateChannels(count); }

MixerAudioBackend::Key MixerAudioBackend::KeyOf(const SoundClip& clip, float pitch) {
  return {&clip, static_cast<int>(std::lround(pitch * kPitchSteps))};
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const SoundClip>& clip, float pitch) {
  Key key = KeyOf(*clip, pitch);
  if (auto it = converted_.find(key); it != converted_.end()) return it->second->chunk;
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  std::string error;
  converted->samples = SoundResampler::Convert(*clip, pitch, layout_, &error);
  if (converted->samples.empty()) {
    if (!error.empty()) Log::Warning("Sound: cannot convert \"" + clip->Name() + "\" (" + error + ")");
  } else {
    // The chunk only points at the samples, which live as long as the entry.
    converted->chunk = Mix_QuickLoad_RAW(converted->samples.data(), static_cast<Uint32>(converted->samples.size()));
  }
  Mix_Chunk* chunk = converted->chunk;
  converted_.emplace(key, std::move(converted));
  return chunk;
}

const std::vector<uint8_t>* MixerAudioBackend::CachedSamples(const SoundClip& clip, float pitch) const {
  auto it = converted_.find(KeyOf(clip, pitch));
  return it == converted_.end() ? nullptr : &it->second->samples;
}

void MixerAudioBackend::Prepare(const std::shared_ptr<const SoundClip>& clip, float pitch) {
  if (clip && pitch > 0.0f) ChunkFor(clip, pitch);
}

void MixerAudioBackend::Play(int channel, const std::shared_ptr<const SoundClip>& clip, float pitch, float volume, bool loop) {
  if (!ValidChannel(channel) || !clip || pitch <= 0.0f) return;
  Mix_HaltChannel(channel);
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  if (!chunk) return;
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Sound: cannot play \"" + clip->Name() + "\" (" + Mix_GetError() + ")");
    return;
  }
  if (paused_) Mix_Pause(channel);
}

void MixerAudioBackend::Stop(int channel) {
  if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const { return ValidChannel(channel) && Mix_Playing(channel) != 0; }

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (ValidChannel(channel)) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (ChannelCount() == 0) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

} // namespace eng
