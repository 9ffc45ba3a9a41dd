// The binary object stream reader over any bytes: it may refuse them, never crash, hang or run away.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    eng::NrbfReader::Read(std::span<const uint8_t>(data, size));
  } catch (const eng::NrbfError&) {
    // A refused stream is the expected answer to most inputs.
  }
  return 0;
}
