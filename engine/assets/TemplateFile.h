#pragma once
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldPlan.h"

namespace eng {

// A parsed template or scene file: its resource path and its JSON. Included only by the loaders.
// How one component entry of a file is built: found on the first copy, taken by the later ones.
struct ComponentPlan {
  const ComponentRegistry::Factory* factory = nullptr; // null until the entry's class was found
  const std::string* type = nullptr;                   // the class's name as the entry writes it
  const nlohmann::json* enabled = nullptr;             // the entry's "enabled", when it has one
  FieldPlan fields;
};

struct TemplateFile {
  std::string path;
  nlohmann::json json;
  // How each component entry of the file (by its place in json) is built, learnt while copies are
  // built; copies are built on the main thread only.
  mutable std::unordered_map<const nlohmann::json*, ComponentPlan> componentPlans;
};

} // namespace eng
