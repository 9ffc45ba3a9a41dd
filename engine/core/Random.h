#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The random source of one engine (a component's GetRandom()), seedable so that runs and tests
// repeat exactly, and two engines side by side draw independently.
class Random {
public:
  static constexpr uint64_t kDefaultSeed = 12345;

  explicit Random(uint64_t seed = kDefaultSeed) : generator_(seed) {}
  void Seed(uint64_t seed) { generator_.seed(seed); }
  // A whole number from min to max, with max included or not as the caller says. An empty range
  // (max below min, or max excluded and equal to min) gives min.
  int Int(int min, int max, bool maxIncluded);
  int IntInclusive(int min, int max) { return Int(min, max, true); }
  int IntExclusive(int min, int max) { return Int(min, max, false); }
  // A real number from min to max, both ends included.
  float Real(float min, float max);
  // A real in 0..1, both ends included.
  float Value() { return Real(0.0f, 1.0f); }

private:
  std::mt19937_64 generator_;
};

} // namespace eng
