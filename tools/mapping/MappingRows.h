#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/LevelLegend.h"

namespace mapping {

// A generator frame that cannot be completed; the message is one line naming the fault.
class MappingError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Completes the level generator's template: the frame names each mapping row by its legend kind
// and lists its templates; the colour and the element name come from the legend, so a map colour
// is written in one place only. The map images are listed by resource path.
class MappingRows {
public:
  static nlohmann::ordered_json Complete(const nlohmann::ordered_json& frame, const levels::LevelLegend& legend,
                                 const std::vector<std::string>& maps);

private:
  static nlohmann::ordered_json& GeneratorComponent(nlohmann::ordered_json& frame);
  static nlohmann::ordered_json CompleteRow(const nlohmann::ordered_json& row, size_t index, const levels::LevelLegend& legend);
};

} // namespace mapping
