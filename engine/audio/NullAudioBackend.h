#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing but keeps the rules of playing: a channel plays for its clip's length divided by
// its pitch on the real frame clock, forever when looping, and stands still while paused.
// Headless runs and tests use it.
class NullAudioBackend : public AudioBackend {
public:
  const char* Name() const override { return "null"; }

  void Play(int channel, const std::shared_ptr<const SoundClip>& clip, float pitch, float volume, bool loop) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Advance(double realSeconds) override;

  float Volume(int channel) const;
  // Gives another backend these channels with their volumes, pause, and the sounds still playing
  // (from their beginning).
  void HandOverTo(AudioBackend& next) const;

protected:
  void ChannelCountGrew(int count) override { channels_.resize(static_cast<size_t>(count)); }

private:
  struct Channel {
    std::shared_ptr<const SoundClip> clip;
    float pitch = 1.0f;
    double remaining = 0.0;
    float volume = 1.0f;
    bool playing = false;
    bool loop = false;
  };
  std::vector<Channel> channels_;
  bool paused_ = false;
};

} // namespace eng
