#pragma once
#include "engine/serialization/NrbfMember.h"
#include "engine/serialization/NrbfPrimitiveArray.h"
#include "engine/serialization/NrbfTypes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

// Writes the records of a binary object stream one by one, exactly as asked: the caller chooses ids
// and order. NrbfWriter builds whole streams on top; tests use this to build unusual but valid ones.
class NrbfRecordWriter {
public:
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

  void WriteByte(uint8_t value) { bytes_.push_back(value); }
  void WriteInt32(int32_t value);
  void WriteLengthPrefixedString(std::string_view text);
  // The value alone, as members of primitive type and elements of primitive arrays are written.
  void WritePrimitive(const NrbfPrimitive& value);

  void WriteHeader(int32_t rootId, int32_t headerId = -1);
  void WriteLibrary(int32_t libraryId, std::string_view name);
  // A class record with its member names and types; memberLibraryIds gives, member by member, the
  // library of a member declared as Class and is not read for the others. The member values follow.
  void WriteClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                     std::span<const NrbfMember> members, int32_t libraryId,
                                     std::span<const int32_t> memberLibraryIds = {});
  void WriteSystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                           std::span<const NrbfMember> members);
  // Another object of a class already written: only its member values follow.
  void WriteClassWithId(int32_t objectId, int32_t metadataId);
  void WriteObjectString(int32_t objectId, std::string_view text);
  void WriteMemberPrimitiveTyped(const NrbfPrimitive& value);
  void WriteMemberReference(int32_t idRef);
  void WriteObjectNull();
  // A run of nulls in an array, in the short form when it fits in one byte.
  void WriteObjectNullMultiple(int32_t count);
  void WriteArraySinglePrimitive(int32_t objectId, const NrbfPrimitiveArray& array);
  // A general array record of primitives: one-dimensional, or rectangular when lengths has more.
  void WriteBinaryArrayOfPrimitives(int32_t objectId, const NrbfPrimitiveArray& array);
  // The head of a general array record; its elements follow as records (or plain primitives).
  void WriteBinaryArrayHeader(int32_t objectId, NrbfBinaryArrayType arrayType, std::span<const int32_t> lengths,
                              const NrbfTypeInfo& elementType, int32_t elementLibraryId = 0);
  void WriteArraySingleObjectHeader(int32_t objectId, int32_t length);
  void WriteArraySingleStringHeader(int32_t objectId, int32_t length);
  void WriteMessageEnd();

private:
  void WriteRecordType(NrbfRecordType type) { WriteByte(static_cast<uint8_t>(type)); }
  void WriteLittleEndian(uint64_t value, int byteCount);
  void WriteUtf8Char(char32_t codePoint);
  void WriteClassInfo(int32_t objectId, std::string_view className, std::span<const NrbfMember> members);
  void WriteMemberTypeInfo(std::span<const NrbfMember> members, std::span<const int32_t> memberLibraryIds);
  void WriteAdditionalTypeInfo(const NrbfTypeInfo& type, int32_t libraryId);
  void WritePrimitiveElements(const NrbfPrimitiveArray& array);

  std::vector<uint8_t> bytes_;
};

} // namespace eng
