/*
 * Renders layers at one sample rate and loop length, both fixed at construction; mix is const and
 * adds to the caller's buffer.
 */
#pragma once

#include "Envelope.h"
#include "LayerSpec.h"

#include <vector>

// Mixes a layer, with all its repeats, into a buffer that grows to hold it.
class LayerRenderer {
 public:
  static constexpr double kLoopCrossfadeSeconds = 0.05;

  LayerRenderer(double sampleRate, double loopSeconds) : sampleRate_(sampleRate), loopSeconds_(loopSeconds) {}

  void mix(const LayerSpec& layer, std::vector<float>& out) const;

 private:
  // One repeat, ready to render: start is in seconds, gain already includes the layer's gain, and
  // pitch is a factor on its frequency.
  struct Strike {
    double start;
    double gain;
    double pitch;
    std::uint64_t seed;
  };

  void mixStrike(const LayerSpec& layer, const Strike& strike, std::vector<float>& out) const;
  double seconds(const LayerSpec& layer) const;
  double levelAt(const LayerSpec& layer, const Envelope& envelope, double t) const;
  double frequencyAt(const LayerSpec& layer, double t, double layerSeconds) const;

  double sampleRate_;
  double loopSeconds_;
};
