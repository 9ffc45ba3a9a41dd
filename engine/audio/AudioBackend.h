#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace eng {

// Where sources play: one channel per audio source, so a sound plays at most once at a time.
// Pitch and loop take effect when a channel starts playing; volume at once.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual const char* Name() const = 0;

  // The lowest free channel; the channel count grows with the number of sources.
  int AcquireChannel();
  void ReleaseChannel(int channel);
  int ChannelCount() const { return static_cast<int>(inUse_.size()); }
  // Takes over another backend's channels, numbers and all (the sound device, once it is open,
  // takes over from the stand-in that played meanwhile).
  void AdoptChannelsOf(const AudioBackend& other);

  // Readies a clip for playing at a pitch ahead of time, so the first play costs nothing.
  virtual void Prepare(const std::shared_ptr<const SoundClip>& /*clip*/, float /*pitch*/) {}
  virtual void Play(int channel, const std::shared_ptr<const SoundClip>& clip, float pitch, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  // Freezes every channel where it is (adverts); new sounds wait too.
  virtual void SetPaused(bool paused) = 0;
  // Once a frame with the real time that passed.
  virtual void Advance(double /*realSeconds*/) {}

protected:
  virtual void ChannelCountGrew(int /*count*/) {}
  bool ValidChannel(int channel) const { return channel >= 0 && channel < ChannelCount(); }

private:
  std::vector<bool> inUse_;
};

} // namespace eng
