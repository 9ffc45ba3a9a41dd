#pragma once

#include "NoiseSource.h"
#include "Waveform.h"

#include <cstdint>
#include <vector>

// One voice's tone source. Band-limited edges on square and saw keep high notes clean;
// the pluck is a plucked string (a noise burst circulating in a damped delay line).
class Oscillator {
 public:
  Oscillator(Waveform wave, double duty, std::uint64_t seed, double sampleRate, double pluckFrequency,
             double pluckDamping);

  // phaseOffset in cycles (frequency or phase modulation).
  float next(double frequency, double phaseOffset);

 private:
  float pluck();

  Waveform wave_;
  double duty_;
  double sampleRate_;
  double phase_ = 0.0;
  float brown_ = 0.0f;
  NoiseSource noise_;
  std::vector<float> string_;
  std::size_t stringAt_ = 0;
  float damping_;
};
