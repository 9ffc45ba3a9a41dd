/*
 * Decodes values from a byte buffer, moving position_ forward as it goes. Reads check that enough
 * bytes remain before touching them and throw NrbfError otherwise: Truncated when the data runs
 * out, Invalid when the bytes present make no sense. ReadPrimitive sits on top and picks the
 * reader for a type. After a throw partway through a longer value, the position stays where
 * reading stopped.
 */
#include "engine/serialization/NrbfByteReader.h"

#include "engine/serialization/NrbfError.h"

#include <bit>

namespace eng {

// Comparing with what remains, instead of adding count to position_, keeps a huge count from
// wrapping around.
void NrbfByteReader::Require(size_t count) const {
  if (count > Remaining()) {
    throw NrbfError(NrbfError::Kind::Truncated,
                    "needed " + std::to_string(count) + " bytes at offset " + std::to_string(position_) +
                        ", " + std::to_string(Remaining()) + " left");
  }
}

// Lets a caller reject an impossible count before reserving room for it. With 10 bytes left and
// 4-byte items, 10 / 4 gives 2, so a count of 3 throws. itemSize must be above zero; a count of
// zero passes.
void NrbfByteReader::RequireItems(int64_t count, int64_t itemSize, const char* what) const {
  if (count < 0) throw NrbfError(NrbfError::Kind::Invalid, std::string("negative ") + what);
  // Divide rather than multiply, so no count can overflow the comparison.
  if (count > 0 && static_cast<uint64_t>(count) > Remaining() / static_cast<uint64_t>(itemSize)) {
    throw NrbfError(NrbfError::Kind::Truncated, std::string(what) + " of " + std::to_string(count) +
                                                    " does not fit in the " + std::to_string(Remaining()) +
                                                    " bytes left");
  }
}

uint8_t NrbfByteReader::ReadByte() {
  Require(1);
  return bytes_[position_++];
}

uint8_t NrbfByteReader::PeekByte() const {
  Require(1);
  return bytes_[position_];
}

// The first byte is the lowest: 34 12 in hex gives 0x1234. byteCount may be at most 8, the width
// of the result. The position moves only after the check, so a short buffer leaves it unchanged.
uint64_t NrbfByteReader::ReadLittleEndian(int byteCount) {
  Require(static_cast<size_t>(byteCount));
  uint64_t value = 0;
  for (int i = 0; i < byteCount; ++i) value |= uint64_t{bytes_[position_ + i]} << (8 * i);
  position_ += static_cast<size_t>(byteCount);
  return value;
}

// Going through uint32_t keeps the 32-bit pattern, so FF FF FF FF becomes -1.
int32_t NrbfByteReader::ReadInt32() { return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4))); }

int32_t NrbfByteReader::ReadCount(const char* what) {
  int32_t count = ReadInt32();
  if (count < 0) throw NrbfError(NrbfError::Kind::Invalid, std::string("negative ") + what);
  return count;
}

// The length comes in groups of seven bits, lowest first, with the high bit set while more follow.
// For example, AC 02 in hex gives 44 + (2 << 7) = 300. The length counts bytes, not characters.
std::string NrbfByteReader::ReadLengthPrefixedString() {
  uint32_t length = 0;
  for (int group = 0;; ++group) {
    uint8_t byte = ReadByte();
    // The fifth group has room for three bits (28 to 30). A continuation bit also exceeds 0x07, so
    // this test ends the loop after five bytes at the latest.
    if (group == 4 && byte > 0x07) throw NrbfError(NrbfError::Kind::Invalid, "string length over 2^31");
    length |= uint32_t{byte & 0x7Fu} << (7 * group);
    if ((byte & 0x80) == 0) break;
  }
  // Checked before the string is built, so a false length cannot cause a large allocation.
  RequireItems(length, 1, "string length");
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
  position_ += length;
  return text;
}

// The lead byte tells how many bytes follow, and each of those adds six bits. For example, E2 82
// AC starts with 2, then becomes 0x82, then 0x20AC. A continuation byte in lead position matches
// no case and throws.
char32_t NrbfByteReader::ReadUtf8Char() {
  uint8_t lead = ReadByte();
  if (lead < 0x80) return lead;
  int continuation = 0;
  char32_t codePoint = 0;
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3;
    codePoint = lead & 0x07;
  } else {
    throw NrbfError(NrbfError::Kind::Invalid, "bad UTF-8 lead byte in a Char");
  }
  for (int i = 0; i < continuation; ++i) {
    uint8_t byte = ReadByte();
    if ((byte & 0xC0) != 0x80) throw NrbfError(NrbfError::Kind::Invalid, "bad UTF-8 byte in a Char");
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return codePoint;
}

NrbfPrimitive NrbfByteReader::ReadPrimitive(NrbfPrimitiveType type) {
  switch (type) {
  case NrbfPrimitiveType::Boolean: return NrbfPrimitive::Boolean(ReadByte() != 0);
  case NrbfPrimitiveType::Byte: return NrbfPrimitive::Byte(ReadByte());
  case NrbfPrimitiveType::SByte: return NrbfPrimitive::SByte(static_cast<int8_t>(ReadByte()));
  case NrbfPrimitiveType::Char: return NrbfPrimitive::Char(ReadUtf8Char());
  case NrbfPrimitiveType::Int16: return NrbfPrimitive::Int16(static_cast<int16_t>(ReadLittleEndian(2)));
  case NrbfPrimitiveType::UInt16: return NrbfPrimitive::UInt16(static_cast<uint16_t>(ReadLittleEndian(2)));
  case NrbfPrimitiveType::Int32: return NrbfPrimitive::Int32(ReadInt32());
  case NrbfPrimitiveType::UInt32: return NrbfPrimitive::UInt32(static_cast<uint32_t>(ReadLittleEndian(4)));
  case NrbfPrimitiveType::Int64: return NrbfPrimitive::Int64(static_cast<int64_t>(ReadLittleEndian(8)));
  case NrbfPrimitiveType::UInt64: return NrbfPrimitive::UInt64(ReadLittleEndian(8));
  case NrbfPrimitiveType::Single:
    // Copies the bit pattern; a numeric cast would convert the integer's value instead.
    return NrbfPrimitive::Single(std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(4))));
  case NrbfPrimitiveType::Double: return NrbfPrimitive::Double(std::bit_cast<double>(ReadLittleEndian(8)));
  // TimeSpan and DateTime are passed on as the raw 64 bits, with no interpretation here.
  case NrbfPrimitiveType::TimeSpan: return NrbfPrimitive::TimeSpan(static_cast<int64_t>(ReadLittleEndian(8)));
  case NrbfPrimitiveType::DateTime: return NrbfPrimitive::DateTime(static_cast<int64_t>(ReadLittleEndian(8)));
  case NrbfPrimitiveType::Decimal: return NrbfPrimitive::Decimal(ReadLengthPrefixedString());
  // Null and String have no reader here, so they reach the throw below, as does a type value
  // outside the enumeration.
  case NrbfPrimitiveType::Null:
  case NrbfPrimitiveType::String: break;
  }
  throw NrbfError(NrbfError::Kind::Invalid, "not a primitive value type");
}

} // namespace eng
