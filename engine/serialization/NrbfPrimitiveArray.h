#pragma once
#include "engine/serialization/NrbfPrimitive.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// An array whose elements are primitives of one type. A rectangular array keeps its elements in
// row-major order with the length of every dimension; a one-dimensional array leaves lengths empty.
struct NrbfPrimitiveArray {
  NrbfPrimitiveType elementType = NrbfPrimitiveType::Int32;
  std::vector<NrbfPrimitive> elements;
  std::vector<int32_t> lengths;

  static NrbfPrimitiveArray FromInt32(const std::vector<int32_t>& values);
  // The elements as 32-bit integers, or nothing when the array holds another type.
  std::optional<std::vector<int32_t>> AsInt32() const;

  bool operator==(const NrbfPrimitiveArray&) const = default;
};

} // namespace eng
