/*
 * Measures a clip's mono mix for level, spectral centroid and loop seam. An empty clip returns
 * early with the defaults, because the seam needs a first and a last sample.
 */
#include "ClipMetrics.h"

#include "Spectrogram.h"

#include <algorithm>
#include <cmath>

namespace {

double rmsOf(const std::vector<float>& x, std::size_t begin, std::size_t end) {
  if (end <= begin) return 0.0;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

double largestStep(const std::vector<float>& x, std::size_t begin, std::size_t end) {
  double largest = 0.0;
  // Starts at 1 at the earliest, since each step looks back one sample; a later begin also counts
  // the step into the range.
  for (std::size_t i = std::max<std::size_t>(begin, 1); i < end; ++i) {
    largest = std::max(largest, static_cast<double>(std::fabs(x[i] - x[i - 1])));
  }
  return largest;
}

}  // namespace

double ClipMetrics::toDb(double amplitude) {
  // The floor joins the curve, as 1e-10 is -200 dB, and keeps log10 away from zero.
  return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0;
}

ClipMetrics ClipMetrics::measure(const AudioClip& clip) {
  const std::vector<float> x = clip.mono();
  ClipMetrics m;
  m.seconds = clip.seconds();
  if (x.empty()) return m;
  for (float s : x) m.peak = std::max(m.peak, static_cast<double>(std::fabs(s)));
  m.peakDb = toDb(m.peak);
  m.rmsDb = toDb(rmsOf(x, 0, x.size()));
  m.centroidHz = Spectrogram(x, clip.sampleRate).centroidHz();

  const std::size_t n = x.size();
  const auto window = [&](double seconds) {
    // Capped at n so that n - window(...) cannot wrap below zero; 0.050 s at 44100 Hz is 2205
    // samples.
    return std::min(n, static_cast<std::size_t>(seconds * clip.sampleRate));
  };
  m.seamStep = std::fabs(x.front() - x.back());
  m.tailLargestStep = largestStep(x, n - window(0.010), n);
  m.headRmsDb = toDb(rmsOf(x, 0, window(0.050)));
  m.tailRmsDb = toDb(rmsOf(x, n - window(0.050), n));
  return m;
}
