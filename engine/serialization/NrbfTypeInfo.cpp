/*
 * Picks the declared type for a value by testing each kind it can hold in turn, building class and
 * array declarations with two local helpers.
 */
#include "engine/serialization/NrbfTypeInfo.h"

#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfValueArray.h"

namespace eng {
namespace {

NrbfTypeInfo ClassTypeOf(const NrbfObject& object) {
  NrbfTypeInfo type;
  type.binaryType = object.IsSystemClass() ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class;
  type.className = object.ClassName();
  type.libraryName = object.LibraryName();
  return type;
}

// Element classes are not carried over: an array whose elements are declared as Class is still
// declared as ObjectArray, and its own record states the element type.
NrbfTypeInfo ArrayTypeOf(const NrbfValueArray& array) {
  bool ofStrings = array.elementType.binaryType == NrbfBinaryType::String;
  NrbfTypeInfo type;
  type.binaryType = ofStrings ? NrbfBinaryType::StringArray : NrbfBinaryType::ObjectArray;
  return type;
}

} // namespace

// Empty object or array pointers fail the inner checks and fall through to Object, as does
// NrbfNull.
NrbfTypeInfo NrbfTypeInfo::Infer(const NrbfValue& value) {
  if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) return Primitive(primitive->Type());
  if (value.Text()) return String();
  if (const NrbfPrimitiveArray* array = value.Primitives()) return PrimitiveArray(array->elementType);
  if (const auto* object = std::get_if<std::shared_ptr<NrbfObject>>(&value)) {
    if (*object) return ClassTypeOf(**object);
  }
  if (const auto* array = std::get_if<std::shared_ptr<NrbfValueArray>>(&value)) {
    if (*array) return ArrayTypeOf(**array);
  }
  return Object();
}

} // namespace eng
