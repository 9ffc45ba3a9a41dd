#include "engine/core/Random.h"

namespace eng {

int Random::Int(int min, int max, bool maxIncluded) {
  int64_t hi = maxIncluded ? int64_t{max} : int64_t{max} - 1;
  if (hi < min) return min;
  uint64_t span = static_cast<uint64_t>(hi - min) + 1;
  // Rejection sampling keeps every value equally likely (no modulo bias).
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = generator_();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Real(float min, float max) {
  if (max < min) return min;
  // 2^24 + 1 evenly spaced values, so both ends can come out.
  constexpr uint64_t steps = (uint64_t{1} << 24);
  uint64_t r = generator_() % (steps + 1);
  float t = static_cast<float>(static_cast<double>(r) / static_cast<double>(steps));
  return min + (max - min) * t;
}

} // namespace eng
