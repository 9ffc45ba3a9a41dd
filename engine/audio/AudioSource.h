#pragma once
#include <memory>
#include <string>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;
class SoundClip;

// Plays one clip on its own channel: volume 0..1, pitch (speed and tone; 2 is an octave up and
// half as long), loop, and play when enabled. Playing again restarts from the beginning. A clip
// that cannot be found or read leaves the source silent.
class AudioSource : public Component {
public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool IsPlaying() const;

  const SoundRef& Clip() const { return clip_; }
  void SetClip(const SoundRef& clip);
  // The clip's name, the last part of its path ("FX-GAME-Walking").
  std::string ClipName() const;
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // Takes effect at the next Play.
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

private:
  void ResolveClip();
  bool Connected() const { return system_ != nullptr && channel_ >= 0; }

  SoundRef clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;

  AudioSystem* system_ = nullptr;
  int channel_ = -1;
  std::shared_ptr<const SoundClip> samples_; // once it first played
  bool mayPlay_ = false;                     // false once its clip is known to be missing or broken
};

} // namespace eng
