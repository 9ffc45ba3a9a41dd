// A saved file through decode, repair and re-encode: whatever it held, the repaired record must
// encode to a stream that reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzScratch.h"
#include "GameDataScript.h"
#include "engine/serialization/NrbfError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<GameDataScript> record;
  try {
    record = GameDataScript::Decode(std::span<const uint8_t>(data, size));
  } catch (const eng::NrbfError&) {
    return 0;
  }
  if (!record) return 0;
  record->Sanitize();
  std::vector<uint8_t> written = record->Encode();
  std::optional<GameDataScript> again = GameDataScript::Decode(written);
  if (!again || again->Encode() != written) std::abort(); // a repaired record that does not survive its own save
  return 0;
}
