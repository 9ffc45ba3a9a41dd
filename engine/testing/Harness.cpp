#include "engine/testing/Harness.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace eng {

Harness::Harness(float frameSeconds, uint64_t seed) : engine_(std::make_unique<Engine>()), frameSeconds_(frameSeconds) {
  Log::SetStandardErrorEnabled(false);
  engine_->SetLoadsCompleteNextFrame(true);
  Random::Seed(seed);
}

Harness::~Harness() {
  engine_.reset();
  Log::SetStandardErrorEnabled(true);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(frameSeconds_);
}

void Harness::StepSeconds(double seconds) {
  double end = Time::RealTime() + seconds - Time::kTolerance;
  while (Time::RealTime() < end) engine_->Frame(frameSeconds_);
}

bool Harness::LoadScene(const std::string& name, std::string* error) { return engine_->LoadSceneNow(name, error); }

} // namespace eng
