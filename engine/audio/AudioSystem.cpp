#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ModalHold.h"
#include "engine/core/SceneSystems.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

// A device still opening is waited for and closed on this thread, where it was handed over.
AudioSystem::~AudioSystem() {
  if (opening_.valid()) opening_.get();
}

std::unique_ptr<AudioSystem> AudioSystem::CreateHeadless() {
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateForDevice() {
  auto system = CreateHeadless();
  system->opening_ = std::async(std::launch::async, OpenDevice);
  return system;
}

// The worker thread's part: SDL's own choice of driver (no hints are set here; the main thread may
// read them meanwhile).
AudioSystem::Opened AudioSystem::OpenDevice() {
  Opened opened;
  opened.device = MixerAudioBackend::Open(nullptr, &opened.error);
  if (SdlFunctions::Get()) Sdl().TLSCleanup(); // SDL's error text of this thread, which SDL does not free for threads it did not make
  return opened;
}

void AudioSystem::FinishOpening() {
  if (opening_.valid()) TakeOver(opening_.get());
}

void AudioSystem::TakeOver(Opened opened) {
  std::unique_ptr<AudioBackend> next = std::move(opened.device);
  if (!next) {
    std::string dummyError;
    // SDL's dummy driver opens at once, so it is tried here, where the driver hint may be set.
    if (auto dummy = MixerAudioBackend::Open("dummy", &dummyError)) {
      Log::Warning("Sound: no sound device (" + opened.error + "); playing to SDL's dummy audio driver");
      next = std::move(dummy);
    } else {
      Log::Warning("Sound: no sound device (" + opened.error + ") and no dummy driver (" + dummyError + "); sound is off");
      return;
    }
  }
  static_cast<const NullAudioBackend&>(*backend_).HandOverTo(*next);
  backend_ = std::move(next);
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
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeOver(opening_.get());
  // A service page (an advert) opening or closing pauses or resumes every sound once.
  if (ModalHold::IsHeld() != holdApplied_) {
    holdApplied_ = ModalHold::IsHeld();
    SetPaused(holdApplied_);
  }
  if (clock_) backend_->Advance(clock_->UnscaledDeltaTime());
}

} // namespace eng
