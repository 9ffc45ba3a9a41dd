/*
 * Sets up an engine without a window and drives it by hand, one fixed-length frame at a time. The
 * constructor swaps process-wide state (log output, platform settings, browser) before adding the
 * input and audio systems, and the destructor puts the browser back and turns log output on. Input
 * calls only queue events on the engine's input, so a gesture needs a Step after each stage for
 * the frame to see it.
 */
#include "engine/testing/Harness.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/PlatformSettings.h"

namespace eng {

Harness::Harness(float frameSeconds, uint64_t seed) : engine_(std::make_unique<Engine>()), frameSeconds_(frameSeconds) {
  Log::SetStandardErrorEnabled(false);
  engine_->SetLoadsCompleteNextFrame(true);
  engine_->GetRandom().Seed(seed);
  PlatformSettings::SetCurrent({});
  // The replaced browser is kept so that the destructor can restore it.
  previousBrowser_ = OpenUrl::SetBrowser(OpenUrl::LoggingBrowser());
  engine_->AddSystem(std::make_unique<InputSystem>(engine_->GetScene()));
  engine_->AddSystem(AudioSystem::CreateHeadless());
}

Harness::~Harness() {
  // The engine goes first, so whatever it does while shutting down still meets the logging browser
  // and the silenced error output.
  engine_.reset();
  OpenUrl::SetBrowser(std::move(previousBrowser_));
  Log::SetStandardErrorEnabled(true);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(frameSeconds_);
}

void Harness::StepSeconds(double seconds) {
  // The small tolerance stops rounding from costing an extra frame when the summed frame times
  // land a hair below the target.
  double end = engine_->GetTime().RealTime() + seconds - Time::kTolerance;
  while (engine_->GetTime().RealTime() < end) engine_->Frame(frameSeconds_);
}

bool Harness::LoadScene(const std::string& name, std::string* error) { return engine_->LoadSceneNow(name, error); }

void Harness::PressTouch(Vector2 screenPoint, int fingerId) { engine_->GetInput().PressPointer(fingerId, screenPoint); }
void Harness::MoveTouch(Vector2 screenPoint, int fingerId) { engine_->GetInput().MovePointer(fingerId, screenPoint); }
void Harness::ReleaseTouch(Vector2 screenPoint, int fingerId) { engine_->GetInput().ReleasePointer(fingerId, screenPoint); }

void Harness::Tap(Vector2 screenPoint, int fingerId) {
  PressTouch(screenPoint, fingerId);
  Step();
  ReleaseTouch(screenPoint, fingerId);
  Step();
}

// Takes frames + 2 steps in all. From x 0 to 100 in 4 frames, the moves land on 25, 50, 75 and
// 100; with 0 frames there is no move and the release happens at the end point.
void Harness::Drag(Vector2 from, Vector2 to, int frames, int fingerId) {
  PressTouch(from, fingerId);
  Step();
  for (int i = 1; i <= frames; ++i) {
    MoveTouch(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), fingerId);
    Step();
  }
  ReleaseTouch(to, fingerId);
  Step();
}

void Harness::PressKey(Key key) { engine_->GetInput().PressKey(key); }
void Harness::ReleaseKey(Key key) { engine_->GetInput().ReleaseKey(key); }
void Harness::Back() { engine_->GetInput().PressBack(); }
void Harness::Focus(bool focused) { engine_->GetInput().SetFocus(focused); }

} // namespace eng
