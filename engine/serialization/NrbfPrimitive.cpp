/*
 * Typed access to a stored primitive: the type tag is tested before the variant is opened, and
 * Int32 is narrowed from the int64 that the factories store it as.
 */
#include "engine/serialization/NrbfPrimitive.h"

namespace eng {

std::optional<bool> NrbfPrimitive::AsBoolean() const {
  if (type_ != NrbfPrimitiveType::Boolean) return std::nullopt;
  return std::get<bool>(value_);
}

std::optional<int32_t> NrbfPrimitive::AsInt32() const {
  if (type_ != NrbfPrimitiveType::Int32) return std::nullopt;
  return static_cast<int32_t>(std::get<int64_t>(value_));
}

std::optional<float> NrbfPrimitive::AsSingle() const {
  if (type_ != NrbfPrimitiveType::Single) return std::nullopt;
  return std::get<float>(value_);
}

} // namespace eng
