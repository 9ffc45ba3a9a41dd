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

void ClipRenderer::foldLoop(std::vector<float>& mix, double loopSeconds, double seamSeconds) const {
  const auto length = static_cast<std::size_t>(std::llround(loopSeconds * sampleRate_));
  const auto seam = static_cast<std::size_t>(std::llround(seamSeconds * sampleRate_)) % length;
  std::vector<float> loop(length, 0.0f);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    loop[(i + length - seam) % length] += mix[i];
  }
  mix = std::move(loop);
}

void ClipRenderer::finishOneShot(std::vector<float>& mix) const {
  std::size_t end = mix.size();
  while (end > 0 && std::fabs(mix[end - 1]) < kTailSilence) --end;
  mix.resize(end);
  const auto fade = std::min(mix.size(), static_cast<std::size_t>(kEndFadeSeconds * sampleRate_));
  for (std::size_t i = 0; i < fade; ++i) {
    mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

void ClipRenderer::normalise(std::vector<float>& mix, double peakDb) {
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0f) return;
  const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
  for (float& s : mix) s *= scale;
}
