/*
 * Rescales a layer's times or its base frequency in place, leaving vibrato and tremolo rates
 * alone.
 */
#include "LayerSpec.h"

void LayerSpec::scaleTime(double factor) {
  for (auto& point : pitchPoints) point.first *= factor;
  // A negative value is a marker, not a time, and stays as it is.
  if (glideSeconds > 0.0) glideSeconds *= factor;
  vibratoDelay *= factor;
  vibratoDecay *= factor;
  envelope.attack *= factor;
  envelope.hold *= factor;
  envelope.decay *= factor;
  envelope.release *= factor;
  if (gateSeconds > 0.0) gateSeconds *= factor;
  startSeconds *= factor;
  repeatEvery *= factor;
  repeatJitter *= factor;
}

void LayerSpec::scalePitch(double factor) {
  frequency *= factor;
}
