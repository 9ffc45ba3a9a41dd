#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::SetTimeScale(float scale) { scale_ = std::max(0.0f, scale); }

void Time::BeginFrame(float realSeconds) {
  // A stall must not move anything through a wall: both clocks advance by at most kMaxFrameTime.
  unscaledDelta_ = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  delta_ = held_ ? 0.0f : std::min(unscaledDelta_ * scale_, kMaxFrameTime);
  gameTime_ += delta_;
  realTime_ += unscaledDelta_;
  ++frame_;
}

} // namespace eng
