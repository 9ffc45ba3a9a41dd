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

using NrbfText = std::shared_ptr<const std::string>;
using NrbfPrimitives = std::shared_ptr<const NrbfPrimitiveArray>;

using NrbfValueStorage = std::variant<NrbfNull, NrbfPrimitive, NrbfText, NrbfPrimitives,
                                      std::shared_ptr<NrbfObject>, std::shared_ptr<NrbfValueArray>>;

// What a member or an array element holds. Everything but primitives is shared: one object referenced
// from two places stays one object, and a string or primitive array a stream refers to many times is
// held once however many members name it. Strings and primitive arrays are never changed in place.
struct NrbfValue : NrbfValueStorage {
  using NrbfValueStorage::NrbfValueStorage;
  NrbfValue() = default;
  NrbfValue(std::string text) : NrbfValueStorage(std::make_shared<const std::string>(std::move(text))) {}
  NrbfValue(NrbfPrimitiveArray array)
      : NrbfValueStorage(std::make_shared<const NrbfPrimitiveArray>(std::move(array))) {}

  // The string or primitive array held, or null when the value holds something else.
  const std::string* Text() const {
    const auto* text = std::get_if<NrbfText>(this);
    return text ? text->get() : nullptr;
  }
  const NrbfPrimitiveArray* Primitives() const {
    const auto* array = std::get_if<NrbfPrimitives>(this);
    return array ? array->get() : nullptr;
  }
};

} // namespace eng
