#include "engine/services/DesktopRemoteConfig.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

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
  // Checked to be a small regular file before it is opened: a FIFO or a device here must not hang the start.
  FileReadResult read = ReadWholeFile(file_, kMaxFileBytes);
  if (!read.ok) {
    Log::Warning("Remote configuration fetch failed: cannot read " + file_.string() + "; keeping the last values");
    Complete({false, file_.string()}, nullptr);
    return;
  }
  std::string problem;
  std::optional<nlohmann::json> parsed =
      ParseJsonText(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), problem);
  if (!parsed || !parsed->is_object()) {
    if (parsed) problem = "not a JSON object";
    Log::Warning("Remote configuration fetch failed: " + file_.string() + " is " + (parsed ? "" : "not JSON: ") +
                 problem + "; keeping the last values");
    Complete({false, file_.string()}, nullptr);
    return;
  }
  const nlohmann::json& json = *parsed;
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
