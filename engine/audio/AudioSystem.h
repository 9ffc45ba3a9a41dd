#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class Time;

// Owns the sound output and the clips of the run. Headless runs and tests play to the null
// backend; otherwise the sound device, or SDL's dummy driver when no device opens.
class AudioSystem : public EngineSystem {
public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  static std::unique_ptr<AudioSystem> CreateHeadless();
  static std::unique_ptr<AudioSystem> CreateForDevice();

  AudioBackend& Backend() { return *backend_; }
  SoundLibrary& Clips() { return clips_; }

  // Adverts freeze every sound where it is, and let it go on afterwards.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  void JoinScene(SceneSystems& systems) override;
  void BeginFrame() override;

private:
  std::unique_ptr<AudioBackend> backend_;
  SoundLibrary clips_;
  const Time* clock_ = nullptr;
  bool paused_ = false;
  bool holdApplied_ = false;
};

} // namespace eng
