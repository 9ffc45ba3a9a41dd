/*
 * Turns plays, stops and volume changes into SDL_mixer calls, keeping the mixer's channel count
 * equal to the base class's. Play halts the channel, then either takes a converted chunk from the
 * cache or registers a stream as an effect over a looping silent chunk, and StartChannel sets it
 * going. Streams are filled on the device's thread, so a registered one is let go only through
 * Halt. Advance has to keep being called to release streams that have run out.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/SdlMixerFunctions.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr float kPitchSteps = 1000.0f; // pitches closer than this share one conversion

constexpr int kSilentFrames = 1024;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Runs on the device's thread as the channel mixes: the stream's sound replaces the silence.
void StreamInto(int /*channel*/, void* buffer, int bytes, void* stream) {
  static_cast<SoundStream*>(stream)->Fill(static_cast<uint8_t*>(buffer), bytes);
}
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const char* driver, std::string* error) {
  const SdlMixerFunctions* mix = SdlMixerFunctions::Get();
  if (!mix) {
    if (error) *error = std::string(SdlMixerFunctions::kSoname) + " could not be loaded";
    return nullptr;
  }
  // Override priority lets the named driver win over one set in the environment.
  if (driver) Sdl().SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  int initialised = Sdl().InitSubSystem(SDL_INIT_AUDIO);
  if (driver) Sdl().ResetHint(SDL_HINT_AUDIODRIVER); // the named driver is for this opening only
  if (initialised != 0) {
    if (error) *error = Sdl().GetError();
    return nullptr;
  }
  if (mix->OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    if (error) *error = Sdl().GetError();
    // Each successful InitSubSystem needs its own QuitSubSystem; here no backend exists yet whose
    // destructor would do it.
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may settle on another layout than the one asked for, so clips are converted to what
  // it reports.
  mix->QuerySpec(&rate, &format, &channels);
  // The mixer opens with channels of its own; dropping them leaves ChannelCountGrew to set the
  // number.
  mix->AllocateChannels(0);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix, {format, channels, rate}));
}

MixerAudioBackend::MixerAudioBackend(const SdlMixerFunctions& mixer, SampleLayout layout)
    : mix_(mixer), layout_(layout) {
  // Bytes for one sample on every channel: 16-bit stereo gives 16 / 8 * 2 = 4, so the silence
  // takes 1024 * 4 = 4096 bytes.
  int frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
  // Unsigned 8-bit samples rest at 0x80, not at zero.
  silence_.assign(static_cast<size_t>(kSilentFrames) * static_cast<size_t>(frameBytes), layout.format == AUDIO_U8 ? 0x80 : 0);
  silentChunk_ = mix_.QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
}

// Channels stop and streams go first, then the chunks, and the device closes last, so nothing is
// freed while it may still be mixed.
MixerAudioBackend::~MixerAudioBackend() {
  mix_.HaltChannel(-1);
  for (int channel = 0; channel < static_cast<int>(streams_.size()); ++channel) Halt(channel);
  for (auto& [key, converted] : converted_) mix_.FreeChunk(converted->chunk);
  converted_.clear();
  mix_.FreeChunk(silentChunk_);
  mix_.CloseAudio();
  Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::ChannelCountGrew(int count) {
  mix_.AllocateChannels(count);
  // Growing moves only the pointers; the streams keep the addresses the device thread was given.
  streams_.resize(static_cast<size_t>(count));
}

bool MixerAudioBackend::PlaysFromFile(const SoundClip& clip) {
  return clip.CanStream() && clip.LengthSeconds() >= kStreamFromSeconds;
}

void MixerAudioBackend::Halt(int channel) {
  mix_.HaltChannel(channel);
  auto& stream = streams_[static_cast<size_t>(channel)];
  if (!stream) return;
  // Both take the device's lock: once they return, the device thread no longer reads the stream.
  mix_.UnregisterAllEffects(channel);
  stream.reset();
}

MixerAudioBackend::Key MixerAudioBackend::KeyOf(const SoundClip& clip, float pitch) {
  // Pitch 1.0004 rounds to 1000 and shares the entry of 1.0, while 1.001 gets 1001 and its own.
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
    converted->chunk = mix_.QuickLoad_RAW(converted->samples.data(), static_cast<Uint32>(converted->samples.size()));
  }
  Mix_Chunk* chunk = converted->chunk;
  // A failed conversion is stored too, with a null chunk, so later plays stay silent without
  // converting or warning again.
  converted_.emplace(key, std::move(converted));
  return chunk;
}

const std::vector<uint8_t>* MixerAudioBackend::CachedSamples(const SoundClip& clip, float pitch) const {
  auto it = converted_.find(KeyOf(clip, pitch));
  return it == converted_.end() ? nullptr : &it->second->samples;
}

void MixerAudioBackend::Prepare(const std::shared_ptr<const SoundClip>& clip, float pitch) {
  if (clip && pitch > 0.0f && !PlaysFromFile(*clip)) ChunkFor(clip, pitch);
}

void MixerAudioBackend::Play(int channel, const std::shared_ptr<const SoundClip>& clip, float pitch, float volume, bool loop) {
  if (!ValidChannel(channel) || !clip || pitch <= 0.0f) return;
  Halt(channel);
  if (PlaysFromFile(*clip)) {
    // The silence loops forever whatever the caller asked; the stream itself handles looping.
    if (PlayStreamed(channel, *clip, pitch, loop)) StartChannel(channel, silentChunk_, -1, volume, *clip);
    return;
  }
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  // The mixer counts repeats after the first pass: 0 plays once, -1 without end.
  if (chunk) StartChannel(channel, chunk, loop ? -1 : 0, volume, *clip);
}

bool MixerAudioBackend::PlayStreamed(int channel, const SoundClip& clip, float pitch, bool loop) {
  std::string error;
  auto stream = SoundStream::Open(clip, pitch, layout_, loop, &error);
  if (!stream) {
    Log::Warning("Sound: cannot play \"" + clip.Name() + "\" (" + error + ")");
    return false;
  }
  // Registered while the channel is quiet, so its first mix already carries the stream.
  if (mix_.RegisterEffect(channel, StreamInto, nullptr, stream.get()) == 0) {
    Log::Warning("Sound: cannot play \"" + clip.Name() + "\" (" + Sdl().GetError() + ")");
    return false;
  }
  // The effect holds a bare pointer, so the channel's slot must own the stream until Halt; on the
  // failures above it is freed on return.
  streams_[static_cast<size_t>(channel)] = std::move(stream);
  return true;
}

void MixerAudioBackend::StartChannel(int channel, Mix_Chunk* chunk, int loops, float volume, const SoundClip& clip) {
  mix_.Volume(channel, MixerVolume(volume));
  if (mix_.PlayChannelTimed(channel, chunk, loops, -1) < 0) {
    Log::Warning("Sound: cannot play \"" + clip.Name() + "\" (" + Sdl().GetError() + ")");
    Halt(channel);
    return;
  }
  // Has to follow the start, which sets the channel running even during a pause.
  if (paused_) mix_.Pause(channel);
}

void MixerAudioBackend::Stop(int channel) {
  if (ValidChannel(channel)) Halt(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
  if (!ValidChannel(channel) || mix_.Playing(channel) == 0) return false;
  const auto& stream = streams_[static_cast<size_t>(channel)];
  // The looping silence keeps the mixer's channel busy after the sound is over, so the stream
  // decides.
  return !stream || !stream->Finished();
}

bool MixerAudioBackend::IsStreaming(int channel) const {
  return ValidChannel(channel) && streams_[static_cast<size_t>(channel)] != nullptr;
}

void MixerAudioBackend::Advance(double /*realSeconds*/) {
  for (int channel = 0; channel < static_cast<int>(streams_.size()); ++channel) {
    const auto& stream = streams_[static_cast<size_t>(channel)];
    if (stream && stream->Finished()) Halt(channel);
  }
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (ValidChannel(channel)) mix_.Volume(channel, MixerVolume(volume));
}

void MixerAudioBackend::SetPaused(bool paused) {
  // Kept even with no channels yet, since StartChannel reads it for later sounds.
  paused_ = paused;
  if (ChannelCount() == 0) return;
  if (paused)
    mix_.Pause(-1);
  else
    mix_.Resume(-1);
}

} // namespace eng
