/*
 * Produces one sample per call from a phase counted in cycles, or from noise or a plucked string.
 * The constructor fills the string for a pluck; next advances the phase and picks the waveform.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace {

// Smooths the jump of a naive edge over one sample on each side.
double polyBlep(double t, double dt) {
  // Returns -1 at the edge and nears +1 just before it. Subtracted from a saw, this brings both
  // ends of the jump to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double x) { return x - std::floor(x); }

}  // namespace

Oscillator::Oscillator(Waveform wave, double duty, std::uint64_t seed, double sampleRate, double pluckFrequency,
                       double pluckDamping)
    : wave_(wave), duty_(duty), sampleRate_(sampleRate), noise_(seed), damping_(static_cast<float>(pluckDamping)) {
  if (wave_ == Waveform::Pluck) {
    // One period in samples: 440 Hz at 48000 gives 109. The 20 Hz floor bounds the memory, and
    // pluck needs two samples to average.
    const auto length = static_cast<std::size_t>(std::max(2.0, std::round(sampleRate / std::max(pluckFrequency, 20.0))));
    string_.resize(length);
    float previous = 0.0f;
    for (float& s : string_) {
      previous = 0.5f * (previous + noise_.next());  // a softened burst: a warmer pluck
      s = previous;
    }
  }
}

float Oscillator::pluck() {
  const std::size_t nextIndex = (stringAt_ + 1) % string_.size();
  const float out = string_[stringAt_];
  // Averaging neighbours dulls the high partials on each pass round the string; damping below 1
  // makes the rest die away too.
  string_[stringAt_] = damping_ * 0.5f * (string_[stringAt_] + string_[nextIndex]);
  stringAt_ = nextIndex;
  return out;
}

float Oscillator::next(double frequency, double phaseOffset) {
  const double dt = std::min(frequency / sampleRate_, 0.5);
  // The offset shifts only this reading and never enters phase_, so modulation cannot make the
  // pitch drift.
  const double t = wrap(phase_ + phaseOffset);
  phase_ = wrap(phase_ + dt);
  switch (wave_) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
    case Waveform::Triangle:
      return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
    case Waveform::Square: {
      double v = t < duty_ ? 1.0 : -1.0;
      // The rising edge lies at 0 and the falling one at duty_. The second call shifts the phase
      // so that t = duty_ lands on 0.
      v += polyBlep(t, dt) - polyBlep(wrap(t + 1.0 - duty_), dt);
      return static_cast<float>(v - (2.0 * duty_ - 1.0));  // a narrow pulse averages off zero; centre it
    }
    case Waveform::Saw:
      return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, dt));
    case Waveform::Noise:
      return noise_.next();
    case Waveform::Brown:
      brown_ = 0.98f * brown_ + 0.12f * noise_.next();  // leaky sum: a deep rumble
      return brown_;
    case Waveform::Pluck:
      return pluck();
  }
  return 0.0f;
}
