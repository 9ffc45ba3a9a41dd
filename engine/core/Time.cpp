#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {
struct Clocks {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float scale = 1.0f;
  double gameTime = 0.0;
  double realTime = 0.0;
  int64_t frame = 0;
  bool inFixed = false;
};
Clocks clocks;
} // namespace

float Time::DeltaTime() { return clocks.inFixed ? kFixedStep : clocks.delta; }
float Time::UnscaledDeltaTime() { return clocks.unscaledDelta; }
float Time::TimeScale() { return clocks.scale; }
void Time::SetTimeScale(float scale) { clocks.scale = std::max(0.0f, scale); }
double Time::GameTime() { return clocks.gameTime; }
double Time::RealTime() { return clocks.realTime; }
int64_t Time::FrameCount() { return clocks.frame; }
bool Time::InFixedStep() { return clocks.inFixed; }
void Time::SetInFixedStep(bool inFixed) { clocks.inFixed = inFixed; }

void Time::BeginFrame(float realSeconds) {
  // A stall must not move anything through a wall: both clocks advance by at most kMaxFrameTime.
  clocks.unscaledDelta = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  clocks.delta = std::min(clocks.unscaledDelta * clocks.scale, kMaxFrameTime);
  clocks.gameTime += clocks.delta;
  clocks.realTime += clocks.unscaledDelta;
  ++clocks.frame;
}

void Time::Reset() { clocks = Clocks{}; }

} // namespace eng
