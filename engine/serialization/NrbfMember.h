#pragma once
#include "engine/serialization/NrbfTypeInfo.h"
#include "engine/serialization/NrbfValue.h"

#include <string>

namespace eng {

// One named field of an object with its declared type and value.
struct NrbfMember {
  std::string name;
  NrbfTypeInfo type;
  NrbfValue value;
};

} // namespace eng
