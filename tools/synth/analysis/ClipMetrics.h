#pragma once

#include "AudioClip.h"

// What the listing tool prints and the checks judge, measured on a clip's channel mix.
struct ClipMetrics {
  double seconds = 0.0;
  double peak = 0.0;  // largest |sample|, 1 = full scale
  double peakDb = -200.0;
  double rmsDb = -200.0;
  double centroidHz = 0.0;
  // Loop seam: the jump from the last sample to the first, against the jumps near the end.
  double seamStep = 0.0;
  double tailLargestStep = 0.0;
  double headRmsDb = -200.0;  // first 50 ms
  double tailRmsDb = -200.0;  // last 50 ms

  static ClipMetrics measure(const AudioClip& clip);
  static double toDb(double amplitude);
};
