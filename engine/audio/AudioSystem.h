#pragma once
#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class MixerAudioBackend;
class Time;

// Owns the sound output and the clips of the run. Headless runs and tests play to the null
// backend; otherwise the sound device, or SDL's dummy driver when no device opens.
class AudioSystem : public EngineSystem {
public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  static std::unique_ptr<AudioSystem> CreateHeadless();
  // Looking for a sound device can take a while (drivers that find nothing), so it opens on a
  // worker thread: until then sources play to the null backend, and the device takes over their
  // channels, volumes and the sounds still playing at the start of the frame after it opened.
  static std::unique_ptr<AudioSystem> CreateForDevice();
  // Waits until the device is open (or known not to open) and playing (tests).
  void FinishOpening();
  bool Opening() const { return opening_.valid(); }

  AudioBackend& Backend() { return *backend_; }
  SoundLibrary& Clips() { return clips_; }

  // Adverts freeze every sound where it is, and let it go on afterwards.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  void JoinScene(SceneSystems& systems) override;
  void BeginFrame() override;

private:
  struct Opened {
    std::unique_ptr<MixerAudioBackend> device;
    std::string error;
  };
  static Opened OpenDevice();
  void TakeOver(Opened opened);

  std::unique_ptr<AudioBackend> backend_;
  std::future<Opened> opening_;
  SoundLibrary clips_;
  const Time* clock_ = nullptr;
  bool paused_ = false;
  bool holdApplied_ = false;
};

} // namespace eng
