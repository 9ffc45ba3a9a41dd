#pragma once

#include <cstddef>
#include <vector>

// Samples of one sound in memory: interleaved floats in -1..1.
struct AudioClip {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
  // The channels averaged, for measuring.
  std::vector<float> mono() const;
};
