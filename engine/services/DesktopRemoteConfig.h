#pragma once
#include <cstddef>
#include <filesystem>

#include "engine/services/RemoteConfigService.h"

namespace eng {

// Reads the configuration from a JSON file of keys and values (remote_config.json in the data
// folder, or the file the platform settings name). A missing or broken file keeps the last good
// values and says so in the log.
class DesktopRemoteConfig final : public RemoteConfigService {
public:
  // A configuration is a handful of keys; a larger file is not one.
  static constexpr size_t kMaxFileBytes = size_t{64} << 10;

  explicit DesktopRemoteConfig(std::filesystem::path file);
  void FetchConfigs() override;

private:
  std::filesystem::path file_;
};

} // namespace eng
