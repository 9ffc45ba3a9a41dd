/*
 * Averages interleaved channels into one, so two channels at 0.5 and -0.1 give 0.2; a clip with at
 * most one channel is copied unchanged.
 */
#include "AudioClip.h"

std::vector<float> AudioClip::mono() const {
  if (channels <= 1) {
    return samples;
  }
  std::vector<float> mixed(frames());
  for (std::size_t frame = 0; frame < mixed.size(); ++frame) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c) {
      sum += samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    }
    mixed[frame] = sum / static_cast<float>(channels);
  }
  return mixed;
}
