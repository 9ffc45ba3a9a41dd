/*
 * Converts between plain int32 vectors and arrays of tagged primitives, leaving lengths empty for
 * the one-dimensional result.
 */
#include "engine/serialization/NrbfPrimitiveArray.h"

namespace eng {

NrbfPrimitiveArray NrbfPrimitiveArray::FromInt32(const std::vector<int32_t>& values) {
  NrbfPrimitiveArray array;
  array.elementType = NrbfPrimitiveType::Int32;
  array.elements.reserve(values.size());
  for (int32_t value : values) array.elements.push_back(NrbfPrimitive::Int32(value));
  return array;
}

std::optional<std::vector<int32_t>> NrbfPrimitiveArray::AsInt32() const {
  if (elementType != NrbfPrimitiveType::Int32) return std::nullopt;
  std::vector<int32_t> values;
  values.reserve(elements.size());
  // Relies on every element having the array's own type, since AsInt32 on any other gives an empty
  // optional.
  for (const NrbfPrimitive& element : elements) values.push_back(*element.AsInt32());
  return values;
}

} // namespace eng
