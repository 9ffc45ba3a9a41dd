#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ModalHold.h"
#include "engine/core/SceneSystems.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::CreateHeadless() {
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateForDevice() {
  std::string error;
  if (auto device = MixerAudioBackend::Open(nullptr, &error)) return std::make_unique<AudioSystem>(std::move(device));
  std::string dummyError;
  if (auto dummy = MixerAudioBackend::Open("dummy", &dummyError)) {
    Log::Warning("Sound: no sound device (" + error + "); playing to SDL's dummy audio driver");
    return std::make_unique<AudioSystem>(std::move(dummy));
  }
  Log::Warning("Sound: no sound device (" + error + ") and no dummy driver (" + dummyError + "); sound is off");
  return CreateHeadless();
}

void AudioSystem::JoinScene(SceneSystems& systems) {
  systems.audio = this;
  clock_ = systems.time;
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

// Sounds run on real time: a paused game stops its own sources.
void AudioSystem::BeginFrame() {
  // A service page (an advert) opening or closing pauses or resumes every sound once.
  if (ModalHold::IsHeld() != holdApplied_) {
    holdApplied_ = ModalHold::IsHeld();
    SetPaused(holdApplied_);
  }
  if (clock_) backend_->Advance(clock_->UnscaledDeltaTime());
}

} // namespace eng
