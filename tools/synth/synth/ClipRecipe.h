#pragma once

#include "LayerSpec.h"

#include <string>
#include <vector>

// Everything needed to render one game sound.
struct ClipRecipe {
  std::string name;
  std::vector<LayerSpec> layers;
  double loopSeconds = 0.0;  // > 0: the clip is a loop of exactly this length
  double peakDb = -3.0;      // the loudest sample is set to this level
  // A loop's file starts this far into the music, so the seam can fall just after a downbeat's
  // attack rather than in the hush before it, and both sides of the seam sound alike.
  // kSeamAuto: the renderer picks the point (within the first 0.1 s) where they match best.
  static constexpr double kSeamAuto = -1.0;
  double seamSeconds = 0.0;
};
