#pragma once
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldPlan.h"

namespace eng {

// A parsed template or scene file: its resource path and its JSON. Included only by the loaders.
struct TemplateFile {
  std::string path;
  nlohmann::json json;
  // How each component entry of the file (by its place in json) is read, learnt while copies are
  // built; copies are built on the main thread only.
  mutable std::unordered_map<const nlohmann::json*, FieldPlan> fieldPlans;
};

} // namespace eng
