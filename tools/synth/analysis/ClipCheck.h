#pragma once

#include "ClipMetrics.h"

#include <string>
#include <vector>

// The rules every game sound meets; each broken rule is one readable line.
class ClipCheck {
 public:
  static constexpr double kSilentRmsDb = -45.0;
  static constexpr double kFullScale = 32767.0 / 32768.0;
  static constexpr double kLoopEdgeRmsToleranceDb = 3.0;

  static std::vector<std::string> problems(const std::string& clipName, const ClipMetrics& metrics);
};
