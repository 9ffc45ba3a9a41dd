#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundResampler.h"

struct Mix_Chunk;

namespace eng {

// Plays through SDL_mixer, one mixer channel per source. A clip is converted to the device's
// layout once per pitch it is played at, and kept until the backend closes.
class MixerAudioBackend : public AudioBackend {
public:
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

  SampleLayout DeviceLayout() const { return layout_; }
  // Converted samples cached for one clip at one pitch (null until first played), for tests.
  const std::vector<uint8_t>* CachedSamples(const SoundClip& clip, float pitch) const;

protected:
  void ChannelCountGrew(int count) override;

private:
  struct Converted {
    std::shared_ptr<const SoundClip> clip; // keeps the key's clip alive
    std::vector<uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  using Key = std::pair<const SoundClip*, int>;

  explicit MixerAudioBackend(SampleLayout layout) : layout_(layout) {}
  static Key KeyOf(const SoundClip& clip, float pitch);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const SoundClip>& clip, float pitch);

  SampleLayout layout_;
  std::map<Key, std::unique_ptr<Converted>> converted_;
  bool paused_ = false;
};

} // namespace eng
