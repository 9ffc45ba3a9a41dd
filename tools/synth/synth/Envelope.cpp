/*
 * Gives a sound's gain at time t: attack, hold, decay and sustain up to the gate, then a fall to
 * zero over the release.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace {

// With a curve of 3 the halfway value is 0.125, with 1 it is 0.5.
double falling(double x, double curve) {
  return std::pow(1.0 - std::clamp(x, 0.0, 1.0), curve);
}

}  // namespace

Envelope::Envelope(const EnvelopeShape& shape, double gateSeconds)
    : shape_(shape), gate_(gateSeconds >= 0.0 ? gateSeconds : shape.attack + shape.hold + shape.decay) {}

double Envelope::beforeRelease(double t) const {
  if (t < shape_.attack) return t / shape_.attack;
  t -= shape_.attack;
  if (t < shape_.hold) return 1.0;
  t -= shape_.hold;
  if (t < shape_.decay) return shape_.sustain + (1.0 - shape_.sustain) * falling(t / shape_.decay, shape_.curve);
  return shape_.sustain;
}

double Envelope::level(double t) const {
  if (t < 0.0) return 0.0;
  if (t < gate_) return beforeRelease(t);
  if (shape_.release <= 0.0) return 0.0;
  // Starts from the level reached at the gate, so closing it during the attack or decay causes no
  // jump.
  return beforeRelease(gate_) * falling((t - gate_) / shape_.release, shape_.curve);
}
