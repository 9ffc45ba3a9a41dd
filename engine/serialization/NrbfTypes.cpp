/*
 * Turns raw stream bytes into enum values, giving nullopt for a byte outside the accepted range,
 * and gives the least number of bytes a primitive of each type can take.
 */
#include "engine/serialization/NrbfTypes.h"

namespace eng {

// The cast happens after the bound check, so a caller gets no value above ArraySingleString. The
// other conversions follow the same pattern, and adding an enumerator past the last one means
// moving the bound.
std::optional<NrbfRecordType> NrbfRecordTypeFromByte(uint8_t value) {
  if (value > static_cast<uint8_t>(NrbfRecordType::ArraySingleString)) return std::nullopt;
  return static_cast<NrbfRecordType>(value);
}

std::optional<NrbfBinaryType> NrbfBinaryTypeFromByte(uint8_t value) {
  if (value > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) return std::nullopt;
  return static_cast<NrbfBinaryType>(value);
}

// This range has a hole and a lower bound as well: 4 is refused although it lies between accepted
// values.
std::optional<NrbfPrimitiveType> NrbfPrimitiveTypeFromByte(uint8_t value) {
  constexpr uint8_t unused = 4;
  if (value < static_cast<uint8_t>(NrbfPrimitiveType::Boolean) || value == unused ||
      value > static_cast<uint8_t>(NrbfPrimitiveType::UInt64)) {
    return std::nullopt;
  }
  return static_cast<NrbfPrimitiveType>(value);
}

std::optional<NrbfBinaryArrayType> NrbfBinaryArrayTypeFromByte(uint8_t value) {
  if (value > static_cast<uint8_t>(NrbfBinaryArrayType::RectangularOffset)) return std::nullopt;
  return static_cast<NrbfBinaryArrayType>(value);
}

// A lower bound, not the exact size: a Char may take more than its one byte.
int NrbfMinimumPrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
  case NrbfPrimitiveType::Boolean:
  case NrbfPrimitiveType::Byte:
  case NrbfPrimitiveType::SByte:
  case NrbfPrimitiveType::Char:     // one UTF-8 byte at least
  case NrbfPrimitiveType::Decimal:  // a length-prefixed text, at least its length byte
    return 1;
  case NrbfPrimitiveType::Int16:
  case NrbfPrimitiveType::UInt16:
    return 2;
  case NrbfPrimitiveType::Int32:
  case NrbfPrimitiveType::UInt32:
  case NrbfPrimitiveType::Single:
    return 4;
  case NrbfPrimitiveType::Int64:
  case NrbfPrimitiveType::UInt64:
  case NrbfPrimitiveType::Double:
  case NrbfPrimitiveType::TimeSpan:
  case NrbfPrimitiveType::DateTime:
    return 8;
  case NrbfPrimitiveType::Null:
  case NrbfPrimitiveType::String:
    return 1;
  }
  return 1;
}

} // namespace eng
