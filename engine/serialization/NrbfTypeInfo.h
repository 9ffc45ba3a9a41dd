#pragma once
#include "engine/serialization/NrbfTypes.h"
#include "engine/serialization/NrbfValue.h"

#include <string>

namespace eng {

// The declared type of a member or of an array's elements, as a class record with types lists it.
struct NrbfTypeInfo {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32; // Primitive and PrimitiveArray only
  std::string className;                                      // SystemClass and Class only
  std::string libraryName;                                    // Class only

  static NrbfTypeInfo Primitive(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type, {}, {}}; }
  static NrbfTypeInfo PrimitiveArray(NrbfPrimitiveType type) {
    return {NrbfBinaryType::PrimitiveArray, type, {}, {}};
  }
  static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitiveType::Int32, {}, {}}; }
  static NrbfTypeInfo Object() { return {}; }
  // The declaration that fits a value best; a null value is declared as Object.
  static NrbfTypeInfo Infer(const NrbfValue& value);

  bool operator==(const NrbfTypeInfo&) const = default;
};

} // namespace eng
