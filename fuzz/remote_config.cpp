// The remote configuration file, read through the same path as a real fetch, and its values read
// back by key as the game reads them.
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/DesktopRemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto remote = std::make_unique<eng::DesktopRemoteConfig>(fuzz::WriteInput("remote_config.json", data, size));
  eng::RemoteConfigService& service = *remote;
  service.FetchConfigs();
  eng::MainThreadQueue::RunPending();
  for (const char* key : {"versionNumberPlayStore", "bandleNumberPlayStore", "versionNumberAppStore",
                          "bandleNumberAppStore", "showInfoPanelInTestMode"}) {
    (void)service.GetString(key);
    (void)service.GetInt(key);
    (void)service.GetBool(key);
  }
  return 0;
}
