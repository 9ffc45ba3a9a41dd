/*
 * Keeps reported values as strings in one process-wide map, built on first use; setting a key
 * again replaces its earlier value.
 */
#include "engine/core/RunReport.h"

namespace eng {
namespace {
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}
} // namespace

void RunReport::Set(std::string_view key, std::string value) { Values()[std::string(key)] = std::move(value); }

std::string RunReport::Get(std::string_view key) {
  auto it = Values().find(key);
  return it == Values().end() ? "-" : it->second;
}

void RunReport::Clear() { Values().clear(); }

} // namespace eng
