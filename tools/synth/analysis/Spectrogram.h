#pragma once

#include <vector>

// Short-time power spectra of a mono signal (Hann windows), for the centroid and the contact sheet.
class Spectrogram {
 public:
  Spectrogram(const std::vector<float>& mono, int sampleRate, int frameSize = 1024, int hop = 512);

  int frameCount() const { return static_cast<int>(power_.size()); }
  int binCount() const { return frameSize_ / 2 + 1; }
  double binHz() const { return static_cast<double>(sampleRate_) / frameSize_; }
  const std::vector<float>& frame(int index) const { return power_[static_cast<std::size_t>(index)]; }
  // Power-weighted mean frequency over the whole signal; 0 for silence.
  double centroidHz() const;

 private:
  int sampleRate_;
  int frameSize_;
  std::vector<std::vector<float>> power_;
};
