#include "engine/services/DesktopRemoteConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopRemoteConfig::FetchConfigs() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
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
    else if (v.is_number_integer()) values[it.key()] = v.get<long long>();
    else if (v.is_number()) values[it.key()] = v.get<double>();
  }
  Complete({true, file_.string()}, &values);
}

} // namespace eng
