#pragma once

#include "LayerSpec.h"

#include <nlohmann/json.hpp>

#include <string>

// Reads one layer of a recipe. A layer inside an instrument is tuned relative to the note it
// plays ("ratio", default 1); a layer of its own needs "freq" (Hz) or "note".
class LayerParser {
 public:
  // baseFrequency <= 0: the layer is not played from a note.
  static LayerSpec parse(const nlohmann::json& value, const std::string& where, double baseFrequency);
};
