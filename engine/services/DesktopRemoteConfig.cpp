#include "engine/services/DesktopRemoteConfig.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

// A JSON whole number above the signed 64-bit range would wrap around when kept as one (so
// 18446744073709551615 would read as -1); such a number is kept as a real instead.
bool IsSignedWholeNumber(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
  return v.is_number_integer();
}

} // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopRemoteConfig::FetchConfigs() {
  std::ifstream in(file_, std::ios::binary);
  std::error_code ec;
  if (!in || !std::filesystem::is_regular_file(file_, ec)) { // a folder opens as an empty stream
    Log::Warning("Remote configuration fetch failed: cannot read " + file_.string() + "; keeping the last values");
    Complete({false, file_.string()}, nullptr);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("Remote configuration fetch failed: " + file_.string() + " is not a JSON object; keeping the last values");
    Complete({false, file_.string()}, nullptr);
    return;
  }
  std::map<std::string, Value> values;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const auto& v = it.value();
    if (v.is_string()) values[it.key()] = v.get<std::string>();
    else if (v.is_boolean()) values[it.key()] = v.get<bool>();
    else if (IsSignedWholeNumber(v)) values[it.key()] = v.get<long long>();
    else if (v.is_number()) values[it.key()] = v.get<double>();
  }
  Complete({true, file_.string()}, &values);
}

} // namespace eng
