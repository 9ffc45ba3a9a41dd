// platform.json as anyone with access to the data folder may leave it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzScratch.h"
#include "engine/platform/PlatformSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::PlatformSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "platform.json");
  return 0;
}
