#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// A parsed template or scene file: its resource path and its JSON. Included only by the loaders.
struct TemplateFile {
  std::string path;
  nlohmann::json json;
};

} // namespace eng
