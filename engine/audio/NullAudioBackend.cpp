/*
 * Keeps a countdown for each channel in place of real output. Play sets the seconds left, Advance
 * takes real time off them and clears the playing flag at the end, and IsPlaying reports that
 * flag. HandOverTo reads the same state to set up another backend.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Time.h"

namespace eng {

void NullAudioBackend::Play(int channel, const std::shared_ptr<const SoundClip>& clip, float pitch, float volume, bool loop) {
  if (!ValidChannel(channel) || !clip || pitch <= 0.0f) return;
  Channel& c = channels_[static_cast<size_t>(channel)];
  c.clip = clip;
  c.pitch = pitch;
  // A 3 second clip at pitch 1.5 gets 2 seconds. The pitch check above keeps this from dividing by
  // zero.
  c.remaining = clip->LengthSeconds() / pitch;
  c.volume = volume;
  c.loop = loop;
  // A clip without length counts as playing only when it loops.
  c.playing = loop || c.remaining > Time::kTolerance;
}

void NullAudioBackend::Stop(int channel) {
  if (ValidChannel(channel)) channels_[static_cast<size_t>(channel)].playing = false;
}

bool NullAudioBackend::IsPlaying(int channel) const {
  return ValidChannel(channel) && channels_[static_cast<size_t>(channel)].playing;
}

void NullAudioBackend::SetVolume(int channel, float volume) {
  if (ValidChannel(channel)) channels_[static_cast<size_t>(channel)].volume = volume;
}

float NullAudioBackend::Volume(int channel) const {
  return ValidChannel(channel) ? channels_[static_cast<size_t>(channel)].volume : 0.0f;
}

void NullAudioBackend::HandOverTo(AudioBackend& next) const {
  next.AdoptChannelsOf(*this);
  next.SetPaused(paused_);
  for (int channel = 0; channel < ChannelCount(); ++channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    // Silent channels hand over their volume too, since Play below runs only for those still
    // sounding.
    next.SetVolume(channel, c.volume);
    if (c.playing && c.clip) next.Play(channel, c.clip, c.pitch, c.volume, c.loop);
  }
}

void NullAudioBackend::Advance(double realSeconds) {
  if (paused_) return;
  for (Channel& c : channels_) {
    // A looping channel has no countdown, so time alone does not end it.
    if (!c.playing || c.loop) continue;
    c.remaining -= realSeconds;
    if (c.remaining <= Time::kTolerance) c.playing = false;
  }
}

} // namespace eng
