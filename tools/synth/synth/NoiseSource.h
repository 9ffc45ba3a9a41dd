#pragma once

#include <cstdint>

// Seeded white noise in -1..1, the same sequence for the same seed on every machine.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

  float next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 40;
    return static_cast<float>(bits) / static_cast<float>(1u << 23) - 1.0f;
  }
  // Uniform in [low, high).
  double between(double low, double high) { return low + (high - low) * (next() * 0.5 + 0.5); }

 private:
  std::uint64_t state_;
};
