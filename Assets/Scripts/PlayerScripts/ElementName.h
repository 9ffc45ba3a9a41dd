#pragma once
#include <string>
#include <string_view>

// Level elements are recognised by a part of their name (copies keep the template's name).
struct ElementName {
  static bool Contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }
  // A wood or an iron box, which the mouse pushes about.
  static bool IsBox(const std::string& name) { return name.rfind("Wall Wood", 0) == 0 || name.rfind("Wall Iron", 0) == 0; }
};
