/*
 * Filters one sample at a time, carrying two integrator states between calls. Call tune before the
 * first process, since the initial zero coefficients keep the low-pass output at 0.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void StateVariableFilter::tune(double cutoffHz, double resonance) {
  // Staying below half the sample rate keeps tan finite and positive; 12000 Hz at 48000 gives g =
  // 1.
  const double cutoff = std::clamp(cutoffHz, 10.0, 0.49 * sampleRate_);
  const double g = std::tan(std::numbers::pi * cutoff / sampleRate_);
  k_ = 1.0 / std::max(resonance, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float StateVariableFilter::process(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (type_) {
    case FilterType::LowPass: return static_cast<float>(v2);
    case FilterType::HighPass: return static_cast<float>(x - k_ * v1 - v2);
    case FilterType::BandPass: return static_cast<float>(v1 * k_);  // unit gain at the centre
    case FilterType::None: return x;
  }
  return x;
}
