#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundResampler.h"
#include "engine/audio/SoundStream.h"

struct Mix_Chunk;

namespace eng {

struct SdlMixerFunctions;

// Plays through SDL_mixer, one mixer channel per source. A clip is read and converted to the
// device's layout when it first plays, once per pitch, and kept until the backend closes. A long
// clip (the music) is never held whole: it plays from its file as it sounds. SDL_mixer itself is
// loaded when the first device opens.
class MixerAudioBackend : public AudioBackend {
public:
  static constexpr double kStreamFromSeconds = 10.0;

  // Opens the sound device (SDL's chosen driver, or the named one); null with the reason in
  // *error when it cannot.
  static std::unique_ptr<MixerAudioBackend> Open(const char* driver, std::string* error);
  ~MixerAudioBackend() override;

  const char* Name() const override { return "SDL_mixer"; }

  void Prepare(const std::shared_ptr<const SoundClip>& clip, float pitch) override;
  void Play(int channel, const std::shared_ptr<const SoundClip>& clip, float pitch, float volume, bool loop) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;
  void SetPaused(bool paused) override;
  // Ends the channels whose streamed clip has sounded to its end.
  void Advance(double realSeconds) override;

  SampleLayout DeviceLayout() const { return layout_; }
  // Converted samples cached for one clip at one pitch (null until first played), for tests.
  const std::vector<uint8_t>* CachedSamples(const SoundClip& clip, float pitch) const;
  // The channel plays its clip from the file, for tests.
  bool IsStreaming(int channel) const;

protected:
  void ChannelCountGrew(int count) override;

private:
  struct Converted {
    std::shared_ptr<const SoundClip> clip; // keeps the key's clip alive
    std::vector<uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  using Key = std::pair<const SoundClip*, int>;

  MixerAudioBackend(const SdlMixerFunctions& mixer, SampleLayout layout);
  static Key KeyOf(const SoundClip& clip, float pitch);
  static bool PlaysFromFile(const SoundClip& clip);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const SoundClip>& clip, float pitch);
  bool PlayStreamed(int channel, const SoundClip& clip, float pitch, bool loop);
  // Stops the channel and lets its stream go, once the device thread is done with it.
  void Halt(int channel);
  void StartChannel(int channel, Mix_Chunk* chunk, int loops, float volume, const SoundClip& clip);

  const SdlMixerFunctions& mix_;
  SampleLayout layout_;
  std::map<Key, std::unique_ptr<Converted>> converted_;
  std::vector<std::unique_ptr<SoundStream>> streams_; // by channel
  // A streamed channel plays this silence round and round; the stream writes over it as it mixes.
  std::vector<uint8_t> silence_;
  Mix_Chunk* silentChunk_ = nullptr;
  bool paused_ = false;
};

} // namespace eng
