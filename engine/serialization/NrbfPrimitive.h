#pragma once
#include "engine/serialization/NrbfTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace eng {

// One primitive value of a binary object stream with the type it was written as. Signed kinds
// (and the tick counts of TimeSpan and DateTime) are held as int64, unsigned kinds and Char (its code
// point) as uint64, Decimal as its invariant text.
class NrbfPrimitive {
public:
  using Storage = std::variant<bool, int64_t, uint64_t, float, double, std::string>;

  NrbfPrimitive() : NrbfPrimitive(NrbfPrimitiveType::Int32, int64_t{0}) {}

  static NrbfPrimitive Boolean(bool value) { return {NrbfPrimitiveType::Boolean, value}; }
  static NrbfPrimitive Byte(uint8_t value) { return {NrbfPrimitiveType::Byte, uint64_t{value}}; }
  static NrbfPrimitive SByte(int8_t value) { return {NrbfPrimitiveType::SByte, int64_t{value}}; }
  static NrbfPrimitive Char(char32_t codePoint) { return {NrbfPrimitiveType::Char, uint64_t{codePoint}}; }
  static NrbfPrimitive Int16(int16_t value) { return {NrbfPrimitiveType::Int16, int64_t{value}}; }
  static NrbfPrimitive UInt16(uint16_t value) { return {NrbfPrimitiveType::UInt16, uint64_t{value}}; }
  static NrbfPrimitive Int32(int32_t value) { return {NrbfPrimitiveType::Int32, int64_t{value}}; }
  static NrbfPrimitive UInt32(uint32_t value) { return {NrbfPrimitiveType::UInt32, uint64_t{value}}; }
  static NrbfPrimitive Int64(int64_t value) { return {NrbfPrimitiveType::Int64, value}; }
  static NrbfPrimitive UInt64(uint64_t value) { return {NrbfPrimitiveType::UInt64, value}; }
  static NrbfPrimitive Single(float value) { return {NrbfPrimitiveType::Single, value}; }
  static NrbfPrimitive Double(double value) { return {NrbfPrimitiveType::Double, value}; }
  static NrbfPrimitive TimeSpan(int64_t ticks) { return {NrbfPrimitiveType::TimeSpan, ticks}; }
  static NrbfPrimitive DateTime(int64_t rawBits) { return {NrbfPrimitiveType::DateTime, rawBits}; }
  static NrbfPrimitive Decimal(std::string text) { return {NrbfPrimitiveType::Decimal, std::move(text)}; }

  NrbfPrimitiveType Type() const { return type_; }
  const Storage& Value() const { return value_; }

  // The value when it was written as exactly that type; no conversions between kinds.
  std::optional<bool> AsBoolean() const {
    if (type_ != NrbfPrimitiveType::Boolean) return std::nullopt;
    return *std::get_if<bool>(&value_);
  }
  std::optional<int32_t> AsInt32() const {
    if (type_ != NrbfPrimitiveType::Int32) return std::nullopt;
    return static_cast<int32_t>(*std::get_if<int64_t>(&value_));
  }
  std::optional<float> AsSingle() const {
    if (type_ != NrbfPrimitiveType::Single) return std::nullopt;
    return *std::get_if<float>(&value_);
  }

  bool operator==(const NrbfPrimitive&) const = default;

private:
  NrbfPrimitive(NrbfPrimitiveType type, Storage value) : type_(type), value_(std::move(value)) {}

  NrbfPrimitiveType type_;
  Storage value_;
};

} // namespace eng
