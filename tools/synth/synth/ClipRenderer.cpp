/*
 * Renders a recipe to finished samples. The layers are mixed first; the mix is then either folded
 * into a loop of exact length or trimmed and faded as a one-shot. Setting the peak comes last,
 * because folding adds samples on top of each other and so changes the loudest one. The methods
 * pass one buffer along and leave the renderer itself unchanged.
 */
#include "ClipRenderer.h"

#include "LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace {

constexpr float kTailSilence = 1e-4f;     // about -80 dBFS
constexpr double kEndFadeSeconds = 0.004;  // so a trimmed tail never ends on a click
// Layers are mixed in this many fixed groups, summed in order: the same samples on any machine,
// however many threads share the groups.
constexpr std::size_t kMixGroups = 8;
constexpr std::size_t kLayersWorthThreads = 64;
constexpr double kSeamWindowSeconds = 0.05;
constexpr double kSeamSearchSeconds = 0.1;

void addInto(std::vector<float>& total, const std::vector<float>& part) {
  if (total.size() < part.size()) total.resize(part.size(), 0.0f);
  for (std::size_t i = 0; i < part.size(); ++i) total[i] += part[i];
}

}  // namespace

AudioClip ClipRenderer::render(const ClipRecipe& recipe) const {
  std::vector<float> mix = mixLayers(recipe);
  if (recipe.loopSeconds > 0.0) {
    foldLoop(mix, recipe.loopSeconds, recipe.seamSeconds);
  } else {
    finishOneShot(mix);
  }
  // A one-shot is empty here if it has no layers or if every sample was below the tail threshold.
  // A silent loop keeps its length and passes.
  if (mix.empty()) {
    throw std::runtime_error(recipe.name + ": the recipe makes no sound");
  }
  normalise(mix, recipe.peakDb);
  AudioClip clip;
  clip.sampleRate = sampleRate_;
  clip.samples = std::move(mix);
  return clip;
}

std::vector<float> ClipRenderer::mixLayers(const ClipRecipe& recipe) const {
  const LayerRenderer renderer(sampleRate_, recipe.loopSeconds);
  std::vector<std::vector<float>> groups(kMixGroups);
  // Group 0 takes layers 0, 8, 16 and so on, group 1 takes 1, 9, 17. Each call writes only its own
  // buffer, so the threads need no lock.
  const auto mixGroup = [&](std::size_t group) {
    for (std::size_t i = group; i < recipe.layers.size(); i += kMixGroups) renderer.mix(recipe.layers[i], groups[group]);
  };
  if (recipe.layers.size() < kLayersWorthThreads) {
    for (std::size_t g = 0; g < kMixGroups; ++g) mixGroup(g);
  } else {
    std::vector<std::thread> workers;
    for (std::size_t g = 0; g < kMixGroups; ++g) workers.emplace_back(mixGroup, g);
    for (std::thread& worker : workers) worker.join();
  }
  std::vector<float> mix;
  for (const auto& group : groups) addInto(mix, group);
  return mix;
}

// Adds whatever rings on past the loop's end to its start. At 44100 Hz a 2 s loop has 88200
// samples, so sample 90000 of the mix is added to sample 1800.
void ClipRenderer::foldLoop(std::vector<float>& mix, double loopSeconds, double seamSeconds) const {
  const auto length = static_cast<std::size_t>(std::llround(loopSeconds * sampleRate_));
  std::vector<float> loop(length, 0.0f);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    loop[i % length] += mix[i];
  }
  const std::size_t seam = seamSeconds == ClipRecipe::kSeamAuto
                               ? bestSeam(loop)
                               : static_cast<std::size_t>(std::llround(seamSeconds * sampleRate_)) % length;
  // Rotating changes where the file starts but not the order of samples round the loop, nor its
  // length.
  std::rotate(loop.begin(), loop.begin() + static_cast<long>(seam), loop.end());
  mix = std::move(loop);
}

std::size_t ClipRenderer::bestSeam(const std::vector<float>& loop) const {
  // Energy of the 50 ms before and after each candidate start, read round the loop.
  const std::size_t n = loop.size();
  const auto window = std::min(n / 2, static_cast<std::size_t>(kSeamWindowSeconds * sampleRate_));
  const auto last = std::min(n, static_cast<std::size_t>(kSeamSearchSeconds * sampleRate_));
  std::vector<double> energy(n + 1, 0.0);  // running sum of squares
  for (std::size_t i = 0; i < n; ++i) energy[i + 1] = energy[i] + static_cast<double>(loop[i]) * loop[i];
  // With n = 100, 20 samples from 90 are energy[100] - energy[90] plus energy[10]. The count must
  // not exceed n, which the window's limit of n / 2 ensures.
  const auto sumOver = [&](std::size_t from, std::size_t count) {  // from may wrap round
    from %= n;
    if (from + count <= n) return energy[from + count] - energy[from];
    return (energy[n] - energy[from]) + energy[from + count - n];
  };
  // The jump into the start must also be no larger than the jumps in the 10 ms before it.
  const auto tail = std::min(n - 1, static_cast<std::size_t>(0.01 * sampleRate_));
  const auto jumpsSmoothly = [&](std::size_t start) {
    const auto at = [&](std::size_t i) { return loop[i % n]; };
    // Adding n keeps the unsigned index from dropping below zero when start is 0; the modulo takes
    // it off again.
    const float into = std::fabs(at(start + n) - at(start + n - 1));
    float largest = 0.0f;
    for (std::size_t i = start + n - tail; i < start + n - 1; ++i) largest = std::max(largest, std::fabs(at(i) - at(i - 1)));
    return into <= largest;
  };
  // The loop keeps its original start if no candidate passes the jump test.
  std::size_t best = 0;
  double bestGap = 1e300;
  const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(0.0005 * sampleRate_));
  for (std::size_t start = 0; start < last; start += step) {
    // The tiny addend keeps silence out of the division and the logarithm. The absolute value
    // treats a rise and a drop of the same ratio alike.
    const double after = sumOver(start, window) + 1e-12;
    const double before = sumOver(start + n - window, window) + 1e-12;
    const double gap = std::fabs(std::log(after / before));
    if (gap < bestGap && jumpsSmoothly(start)) {
      bestGap = gap;
      best = start;
    }
  }
  return best;
}

void ClipRenderer::finishOneShot(std::vector<float>& mix) const {
  std::size_t end = mix.size();
  while (end > 0 && std::fabs(mix[end - 1]) < kTailSilence) --end;
  mix.resize(end);
  // At 44100 Hz the fade covers 176 samples, or the whole clip if that is shorter. It runs
  // backwards from the last sample, which is multiplied by 0.
  const auto fade = std::min(mix.size(), static_cast<std::size_t>(kEndFadeSeconds * sampleRate_));
  for (std::size_t i = 0; i < fade; ++i) {
    mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

void ClipRenderer::normalise(std::vector<float>& mix, double peakDb) {
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0f) return;
  // A peakDb of -3 means about 0.708 of full scale, so a mix that peaks at 0.5 is multiplied by
  // about 1.416.
  const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
  for (float& s : mix) s *= scale;
}
