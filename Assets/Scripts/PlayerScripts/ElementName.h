#pragma once
#include <string>
#include <string_view>

// Level elements are recognised by a part of their name (copies keep the template's name).
struct ElementName {
  static bool Contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }
};
