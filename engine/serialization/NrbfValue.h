#pragma once
#include "engine/serialization/NrbfPrimitive.h"
#include "engine/serialization/NrbfPrimitiveArray.h"

#include <memory>
#include <string>
#include <variant>

namespace eng {

class NrbfObject;
struct NrbfValueArray;

// A null member or element.
struct NrbfNull {
  bool operator==(const NrbfNull&) const = default;
};

// What a member or an array element holds. Objects and arrays of values are shared, so one object
// referenced from two places stays one object.
using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, std::string, NrbfPrimitiveArray,
                               std::shared_ptr<NrbfObject>, std::shared_ptr<NrbfValueArray>>;

} // namespace eng
