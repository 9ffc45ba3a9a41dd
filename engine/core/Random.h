#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The game's one random source, seedable so that runs and tests repeat exactly.
class Random {
public:
  static void Seed(uint64_t seed);
  // A whole number from min to max, with max included or not as the caller says. An empty range
  // (max below min, or max excluded and equal to min) gives min.
  static int Int(int min, int max, bool maxIncluded);
  static int IntInclusive(int min, int max) { return Int(min, max, true); }
  static int IntExclusive(int min, int max) { return Int(min, max, false); }
  // A real number from min to max, both ends included.
  static float Real(float min, float max);
  // A real in 0..1, both ends included.
  static float Value() { return Real(0.0f, 1.0f); }

private:
  static std::mt19937_64& Generator();
};

} // namespace eng
