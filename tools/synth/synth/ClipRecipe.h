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
  // A loop's file starts this far into the music, so the seam falls just after a downbeat's attack
  // rather than in the hush before it (both sides of the seam then sound alike).
  double seamSeconds = 0.0;
};
