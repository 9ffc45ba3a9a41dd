#pragma once
#include <map>
#include <string>
#include <string_view>

namespace eng {

// Values the game reports for the closing line of a headless run ("status", "cheese", ...).
class RunReport {
public:
  static void Set(std::string_view key, std::string value);
  // The value, or "-" when nothing reported it.
  static std::string Get(std::string_view key);
  static void Clear();
};

} // namespace eng
