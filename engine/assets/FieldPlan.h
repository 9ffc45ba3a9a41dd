#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The values that one component entry of a file gives its fields, in the order the component's
// class visits them. It is found the first time the entry is read; later copies of the file take
// each value from it without looking its key up, and a resource it names was found then already.
struct FieldPlan {
  struct Step {
    const char* name;
    const nlohmann::json* value; // null when the entry leaves the field at its default
  };
  std::vector<Step> steps;
  bool complete = false;         // a whole reading of the entry succeeded
  bool resourcesChecked = false; // and that reading made sure the resources it names exist
};

} // namespace eng
