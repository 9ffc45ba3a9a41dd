/*
 * Turns a track's keys into the values for one moment, which Animator hands to the bound setter.
 * The search needs keys sorted by time, as the loader enforces.
 */
#include "engine/render/AnimationTrack.h"

#include <algorithm>

namespace eng {

void AnimationTrack::Sample(float time, std::vector<float>& out) const {
  out.clear();
  if (keys.empty()) return;
  // Keys sharing a time make a jump: upper_bound passes them all, so the last one counts.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  if (after == keys.begin()) {
    out = keys.front().values;
    return;
  }
  const Key& from = *(after - 1);
  if (after == keys.end() || stepped) {
    out = from.values;
    return;
  }
  const Key& to = *after;
  float span = to.time - from.time;
  float t = span > 0 ? (time - from.time) / span : 1.0f;
  out.resize(from.values.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = from.values[i] + (to.values[i] - from.values[i]) * t;
}

} // namespace eng
