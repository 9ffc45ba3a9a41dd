#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// A number from a file or a caller, kept in its range; not-a-number becomes the fallback.
float Clamped(float value, float low, float high, float fallback) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
} // namespace

ENG_REGISTER_COMPONENT(AudioSource);

void AudioSource::Fields(FieldVisitor& f) {
  f.Field("clip", clip_);
  f.Field("volume", volume_);
  f.Field("pitch", pitch_);
  f.Field("loop", loop_);
  f.Field("playOnAwake", playOnAwake_);
}

void AudioSource::Awake() {
  SetVolume(volume_);
  SetPitch(pitch_);
  system_ = GetAudio();
  if (!system_) {
    static bool told = false;
    if (!told) Log::Warning("Sound: no audio system is running; audio sources stay silent");
    told = true;
    return;
  }
  channel_ = system_->Backend().AcquireChannel();
  ResolveClip();
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (Connected()) system_->Backend().ReleaseChannel(channel_);
  channel_ = -1;
  system_ = nullptr;
}

// A missing file is said as the source is set up; the file itself is read when it first plays,
// since most of a level's sources never do.
void AudioSource::ResolveClip() {
  samples_ = nullptr;
  mayPlay_ = system_ && system_->Clips().Find(clip_.path);
}

void AudioSource::Play() {
  if (!Connected() || !mayPlay_) return;
  if (!samples_) samples_ = system_->Clips().Get(clip_.path);
  mayPlay_ = samples_ != nullptr;
  if (!samples_) return;
  system_->Backend().Play(channel_, samples_, pitch_, volume_, loop_);
}

void AudioSource::Stop() {
  if (Connected()) system_->Backend().Stop(channel_);
}

bool AudioSource::IsPlaying() const { return Connected() && system_->Backend().IsPlaying(channel_); }

void AudioSource::SetClip(const SoundRef& clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
  ResolveClip();
}

std::string AudioSource::ClipName() const { return SoundLibrary::NameOf(clip_.path); }

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f, 0.0f);
  if (Connected()) system_->Backend().SetVolume(channel_, volume_);
}

void AudioSource::SetPitch(float pitch) { pitch_ = Clamped(pitch, kMinPitch, kMaxPitch, 1.0f); }

} // namespace eng
