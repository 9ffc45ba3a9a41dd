#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/AdvertSettings.h"

namespace eng {

struct ProgramOptions;

// Settings of the desktop platform layers (not game data), from platform.json in the data folder:
//   {"offline": false, "remoteConfigFile": "remote_config.json",
//    "adverts": {"offline": false, "loadFailure": false, "showFailure": ""}}
// A missing file means the defaults; a broken one is one warning and the defaults; a key of the
// wrong type is one warning and keeps its default. Command-line options win over the file.
struct PlatformSettings {
  static constexpr const char* kFileName = "platform.json";
  // A settings file is a few lines; anything much larger is not one.
  static constexpr size_t kMaxFileBytes = size_t{64} << 10;

  bool offline = false;
  std::string remoteConfigFile = "remote_config.json";
  AdvertSettings adverts;

  static PlatformSettings Load(const std::filesystem::path& file);
  static PlatformSettings Parse(std::string_view text, const std::string& shownName);
  void ApplyOptions(const ProgramOptions& options);

  // The remote configuration file: a relative name is inside the data folder.
  std::filesystem::path RemoteConfigPath() const;

  // The settings of this run.
  static const PlatformSettings& Current();
  static void SetCurrent(const PlatformSettings& settings);
};

} // namespace eng
