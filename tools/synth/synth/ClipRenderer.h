#pragma once

#include "AudioClip.h"
#include "ClipRecipe.h"

// Turns a recipe into samples: mixes its layers, folds a loop's overhang onto its start so the
// loop repeats without a seam, trims a one-shot's silent tail, and sets the peak level.
class ClipRenderer {
 public:
  explicit ClipRenderer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

  AudioClip render(const ClipRecipe& recipe) const;

 private:
  std::vector<float> mixLayers(const ClipRecipe& recipe) const;
  void foldLoop(std::vector<float>& mix, double loopSeconds, double seamSeconds) const;
  std::size_t bestSeam(const std::vector<float>& loop) const;
  void finishOneShot(std::vector<float>& mix) const;
  static void normalise(std::vector<float>& mix, double peakDb);

  int sampleRate_;
};
