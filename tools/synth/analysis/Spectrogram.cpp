/*
 * Cuts a mono signal into overlapping Hann-windowed frames, transforms each one and stores its
 * power per bin; the constructor does all the work, and the centroid is computed from the stored
 * frames.
 */
#include "Spectrogram.h"

#include "Fft.h"

#include <cmath>
#include <complex>
#include <numbers>

Spectrogram::Spectrogram(const std::vector<float>& mono, int sampleRate, int frameSize, int hop)
    : sampleRate_(sampleRate), frameSize_(frameSize) {
  const auto size = static_cast<std::size_t>(frameSize);
  std::vector<float> window(size);
  for (std::size_t i = 0; i < size; ++i) {
    window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / frameSize));
  }
  std::vector<std::complex<float>> buffer(size);
  // The last frames are zero-padded past the end: 1000 samples with a hop of 512 give frames at 0
  // and 512. An empty signal gives none.
  for (std::size_t start = 0; start < mono.size(); start += static_cast<std::size_t>(hop)) {
    for (std::size_t i = 0; i < size; ++i) {
      const float x = start + i < mono.size() ? mono[start + i] : 0.0f;
      buffer[i] = {x * window[i], 0.0f};
    }
    Fft::transform(buffer);
    // For real input the upper half of the transform mirrors the lower, so bins 0 to frameSize / 2
    // are enough.
    std::vector<float> bins(static_cast<std::size_t>(binCount()));
    for (std::size_t k = 0; k < bins.size(); ++k) {
      bins[k] = std::norm(buffer[k]);
    }
    power_.push_back(std::move(bins));
  }
}

double Spectrogram::centroidHz() const {
  double weighted = 0.0;
  double total = 0.0;
  for (const auto& bins : power_) {
    for (std::size_t k = 0; k < bins.size(); ++k) {
      weighted += static_cast<double>(k) * binHz() * bins[k];
      total += bins[k];
    }
  }
  return total > 0.0 ? weighted / total : 0.0;
}
