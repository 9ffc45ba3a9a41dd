#pragma once
#include "engine/serialization/NrbfPrimitive.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace eng {

// A cursor over untrusted stream bytes: every read is checked against the bytes left, and a read
// past the end throws the truncation error instead of reading out of bounds.
class NrbfByteReader {
public:
  explicit NrbfByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - position_; }
  size_t Position() const { return position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

  uint8_t ReadByte();
  uint8_t PeekByte() const;
  int32_t ReadInt32();
  // A count that must not be negative, named in the error when it is.
  int32_t ReadCount(const char* what);
  // A string prefixed by its UTF-8 byte length in 7-bit groups (at most five of them).
  std::string ReadLengthPrefixedString();
  NrbfPrimitive ReadPrimitive(NrbfPrimitiveType type);
  // Throws the truncation error unless count items of at least itemSize bytes can still follow:
  // what every length read from the stream goes through before anything is allocated for it.
  void RequireItems(int64_t count, int64_t itemSize, const char* what) const;

private:
  void Require(size_t count) const;
  uint64_t ReadLittleEndian(int byteCount);
  char32_t ReadUtf8Char();

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

} // namespace eng
