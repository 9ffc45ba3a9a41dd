#pragma once
#include "engine/serialization/NrbfTypeInfo.h"
#include "engine/serialization/NrbfValue.h"

#include <cstdint>
#include <vector>

namespace eng {

// An array of objects, strings or nested arrays (anything but primitives), with the declared
// element type. Rectangular arrays keep row-major elements and every dimension's length.
struct NrbfValueArray {
  NrbfTypeInfo elementType;
  std::vector<NrbfValue> elements;
  std::vector<int32_t> lengths;
};

} // namespace eng
