/*
 * Appends the records of a binary object stream to bytes_, with integers in little-endian order.
 * Most methods write one record, starting with its type byte, and the rest supply the shared
 * pieces inside records. The caller chooses the ids and the order: header first, each library
 * before the classes that name it, member values right after their class record, elements right
 * after an array header, and MessageEnd last. NrbfReader reads the same layouts back.
 */
#include "engine/serialization/NrbfRecordWriter.h"

#include <bit>
#include <stdexcept>

namespace eng {

// Lowest byte first, and bytes above byteCount are dropped: 0x1234 with a count of 2 gives 34 12.
// Sign-extended negatives therefore come out right at any width, so -2 in two bytes is FE FF.
void NrbfRecordWriter::WriteLittleEndian(uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void NrbfRecordWriter::WriteInt32(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }

// The prefix counts bytes, not characters, in 7-bit groups with the lowest first; the high bit
// says that another group follows. A length of 300 becomes AC 02. The size limit of 31 bits keeps
// the prefix within five groups.
void NrbfRecordWriter::WriteLengthPrefixedString(std::string_view text) {
  if (text.size() > 0x7FFFFFFFu) throw std::length_error("string too long for a binary object stream");
  auto length = static_cast<uint32_t>(text.size());
  // Runs at least once, so an empty string still writes its single zero byte.
  do {
    uint8_t group = length & 0x7Fu;
    length >>= 7;
    WriteByte(length != 0 ? static_cast<uint8_t>(group | 0x80u) : group);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// Writes one to four bytes, with no length in front because the lead byte tells it. For example,
// U+20AC takes the third branch and gives E2 82 AC.
void NrbfRecordWriter::WriteUtf8Char(char32_t codePoint) {
  if (codePoint < 0x80) {
    WriteByte(static_cast<uint8_t>(codePoint));
  } else if (codePoint < 0x800) {
    WriteByte(static_cast<uint8_t>(0xC0 | (codePoint >> 6)));
    WriteByte(static_cast<uint8_t>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    WriteByte(static_cast<uint8_t>(0xE0 | (codePoint >> 12)));
    WriteByte(static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)));
    WriteByte(static_cast<uint8_t>(0x80 | (codePoint & 0x3F)));
  } else {
    WriteByte(static_cast<uint8_t>(0xF0 | (codePoint >> 18)));
    WriteByte(static_cast<uint8_t>(0x80 | ((codePoint >> 12) & 0x3F)));
    WriteByte(static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)));
    WriteByte(static_cast<uint8_t>(0x80 | (codePoint & 0x3F)));
  }
}

// Writes the bare value without its type, which the reader must already know from a declaration or
// a preceding type byte. Each case opens the variant alternative that NrbfPrimitive's factories
// store for that type; any other alternative would make std::get throw.
void NrbfRecordWriter::WritePrimitive(const NrbfPrimitive& value) {
  const NrbfPrimitive::Storage& v = value.Value();
  switch (value.Type()) {
  case NrbfPrimitiveType::Boolean: WriteByte(std::get<bool>(v) ? 1 : 0); return;
  case NrbfPrimitiveType::Byte: WriteLittleEndian(std::get<uint64_t>(v), 1); return;
  case NrbfPrimitiveType::SByte: WriteLittleEndian(static_cast<uint64_t>(std::get<int64_t>(v)), 1); return;
  case NrbfPrimitiveType::Char: WriteUtf8Char(static_cast<char32_t>(std::get<uint64_t>(v))); return;
  case NrbfPrimitiveType::Int16: WriteLittleEndian(static_cast<uint64_t>(std::get<int64_t>(v)), 2); return;
  case NrbfPrimitiveType::UInt16: WriteLittleEndian(std::get<uint64_t>(v), 2); return;
  case NrbfPrimitiveType::Int32: WriteLittleEndian(static_cast<uint64_t>(std::get<int64_t>(v)), 4); return;
  case NrbfPrimitiveType::UInt32: WriteLittleEndian(std::get<uint64_t>(v), 4); return;
  case NrbfPrimitiveType::Int64:
  case NrbfPrimitiveType::TimeSpan:
  case NrbfPrimitiveType::DateTime: WriteLittleEndian(static_cast<uint64_t>(std::get<int64_t>(v)), 8); return;
  case NrbfPrimitiveType::UInt64: WriteLittleEndian(std::get<uint64_t>(v), 8); return;
  // Copies the bit pattern, so negative zero and NaN payloads are kept.
  case NrbfPrimitiveType::Single: WriteLittleEndian(std::bit_cast<uint32_t>(std::get<float>(v)), 4); return;
  case NrbfPrimitiveType::Double: WriteLittleEndian(std::bit_cast<uint64_t>(std::get<double>(v)), 8); return;
  case NrbfPrimitiveType::Decimal: WriteLengthPrefixedString(std::get<std::string>(v)); return;
  case NrbfPrimitiveType::Null:
  case NrbfPrimitiveType::String: break;
  }
  // Null and String have no bare form; they are written as records of their own.
  throw std::invalid_argument("not a primitive value type");
}

// rootId names the object the reader returns, and it may be defined anywhere later in the stream.
// NrbfReader accepts only version 1.0.
void NrbfRecordWriter::WriteHeader(int32_t rootId, int32_t headerId) {
  WriteRecordType(NrbfRecordType::SerializedStreamHeader);
  WriteInt32(rootId);
  WriteInt32(headerId);
  WriteInt32(1); // major version
  WriteInt32(0); // minor version
}

void NrbfRecordWriter::WriteLibrary(int32_t libraryId, std::string_view name) {
  WriteRecordType(NrbfRecordType::BinaryLibrary);
  WriteInt32(libraryId);
  WriteLengthPrefixedString(name);
}

// The opening shared by both class records. It holds the member names only; types follow through
// WriteMemberTypeInfo, and values come after the whole record.
void NrbfRecordWriter::WriteClassInfo(int32_t objectId, std::string_view className,
                                      std::span<const NrbfMember> members) {
  WriteInt32(objectId);
  WriteLengthPrefixedString(className);
  WriteInt32(static_cast<int32_t>(members.size()));
  for (const NrbfMember& member : members) WriteLengthPrefixedString(member.name);
}

// Must stay in step with NrbfReader::ReadAdditionalTypeInfo. The library id is used for the Class
// kind alone.
void NrbfRecordWriter::WriteAdditionalTypeInfo(const NrbfTypeInfo& type, int32_t libraryId) {
  switch (type.binaryType) {
  case NrbfBinaryType::Primitive:
  case NrbfBinaryType::PrimitiveArray: WriteByte(static_cast<uint8_t>(type.primitiveType)); break;
  case NrbfBinaryType::SystemClass: WriteLengthPrefixedString(type.className); break;
  case NrbfBinaryType::Class:
    WriteLengthPrefixedString(type.className);
    WriteInt32(libraryId);
    break;
  case NrbfBinaryType::String:
  case NrbfBinaryType::Object:
  case NrbfBinaryType::ObjectArray:
  case NrbfBinaryType::StringArray: break;
  }
}

// All kind bytes come first and then all the extras, as the reader expects, so the two loops
// cannot be merged. memberLibraryIds runs parallel to members and may be shorter; missing ids are
// written as 0, which matters only for members of kind Class.
void NrbfRecordWriter::WriteMemberTypeInfo(std::span<const NrbfMember> members,
                                           std::span<const int32_t> memberLibraryIds) {
  for (const NrbfMember& member : members) WriteByte(static_cast<uint8_t>(member.type.binaryType));
  for (size_t i = 0; i < members.size(); ++i) {
    int32_t libraryId = i < memberLibraryIds.size() ? memberLibraryIds[i] : 0;
    WriteAdditionalTypeInfo(members[i].type, libraryId);
  }
}

void NrbfRecordWriter::WriteClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                                     std::span<const NrbfMember> members, int32_t libraryId,
                                                     std::span<const int32_t> memberLibraryIds) {
  WriteRecordType(NrbfRecordType::ClassWithMembersAndTypes);
  WriteClassInfo(objectId, className, members);
  WriteMemberTypeInfo(members, memberLibraryIds);
  // The class's own library id closes the record, after the member types.
  WriteInt32(libraryId);
}

// Has no library id at the end, so the reader leaves the library name empty, and that is what
// IsSystemClass tests.
void NrbfRecordWriter::WriteSystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                                           std::span<const NrbfMember> members) {
  WriteRecordType(NrbfRecordType::SystemClassWithMembersAndTypes);
  WriteClassInfo(objectId, className, members);
  WriteMemberTypeInfo(members, {});
}

// metadataId is the id of an earlier object whose record spelled out the class. The member values
// that follow must match that layout in order and type.
void NrbfRecordWriter::WriteClassWithId(int32_t objectId, int32_t metadataId) {
  WriteRecordType(NrbfRecordType::ClassWithId);
  WriteInt32(objectId);
  WriteInt32(metadataId);
}

void NrbfRecordWriter::WriteObjectString(int32_t objectId, std::string_view text) {
  WriteRecordType(NrbfRecordType::BinaryObjectString);
  WriteInt32(objectId);
  WriteLengthPrefixedString(text);
}

// For a primitive in a slot that is not declared as one, such as an Object member, so the type
// travels with the value. Members declared primitive take WritePrimitive alone.
void NrbfRecordWriter::WriteMemberPrimitiveTyped(const NrbfPrimitive& value) {
  WriteRecordType(NrbfRecordType::MemberPrimitiveTyped);
  WriteByte(static_cast<uint8_t>(value.Type()));
  WritePrimitive(value);
}

// The target may be written before or after this record, since references are resolved at the end
// of reading.
void NrbfRecordWriter::WriteMemberReference(int32_t idRef) {
  WriteRecordType(NrbfRecordType::MemberReference);
  WriteInt32(idRef);
}

void NrbfRecordWriter::WriteObjectNull() { WriteRecordType(NrbfRecordType::ObjectNull); }

// Takes the two-byte form up to a count of 255 and the five-byte form from 256 on. The count must
// be at least 1, as the reader refuses an empty run.
void NrbfRecordWriter::WriteObjectNullMultiple(int32_t count) {
  if (count <= 0xFF) {
    WriteRecordType(NrbfRecordType::ObjectNullMultiple256);
    WriteByte(static_cast<uint8_t>(count));
  } else {
    WriteRecordType(NrbfRecordType::ObjectNullMultiple);
    WriteInt32(count);
  }
}

// Elements stand back to back with no type of their own. Each must be of the array's elementType,
// because the reader decodes them all by that one type.
void NrbfRecordWriter::WritePrimitiveElements(const NrbfPrimitiveArray& array) {
  for (const NrbfPrimitive& element : array.elements) WritePrimitive(element);
}

// This record has room for a single length, so the dimensions in array.lengths are not written.
void NrbfRecordWriter::WriteArraySinglePrimitive(int32_t objectId, const NrbfPrimitiveArray& array) {
  WriteRecordType(NrbfRecordType::ArraySinglePrimitive);
  WriteInt32(objectId);
  WriteInt32(static_cast<int32_t>(array.elements.size()));
  WriteByte(static_cast<uint8_t>(array.elementType));
  WritePrimitiveElements(array);
}

// Two or more lengths make the array rectangular: lengths 2 and 3 are written as rank 2, then six
// elements in row-major order. The product of the lengths must equal the element count, since the
// reader works the count out from them.
void NrbfRecordWriter::WriteBinaryArrayOfPrimitives(int32_t objectId, const NrbfPrimitiveArray& array) {
  bool rectangular = array.lengths.size() > 1;
  // A named vector, because the span passed below only points into it.
  std::vector<int32_t> single{static_cast<int32_t>(array.elements.size())};
  WriteBinaryArrayHeader(objectId, rectangular ? NrbfBinaryArrayType::Rectangular : NrbfBinaryArrayType::Single,
                         rectangular ? std::span<const int32_t>(array.lengths) : std::span<const int32_t>(single),
                         NrbfTypeInfo::Primitive(array.elementType));
  WritePrimitiveElements(array);
}

// The rank is taken from the number of lengths. The caller writes the elements next: bare values
// for a primitive element type, records for any other.
void NrbfRecordWriter::WriteBinaryArrayHeader(int32_t objectId, NrbfBinaryArrayType arrayType,
                                              std::span<const int32_t> lengths, const NrbfTypeInfo& elementType,
                                              int32_t elementLibraryId) {
  WriteRecordType(NrbfRecordType::BinaryArray);
  WriteInt32(objectId);
  WriteByte(static_cast<uint8_t>(arrayType));
  WriteInt32(static_cast<int32_t>(lengths.size()));
  for (int32_t length : lengths) WriteInt32(length);
  bool withOffsets = arrayType == NrbfBinaryArrayType::SingleOffset ||
                     arrayType == NrbfBinaryArrayType::JaggedOffset ||
                     arrayType == NrbfBinaryArrayType::RectangularOffset;
  if (withOffsets) {
    for (size_t i = 0; i < lengths.size(); ++i) WriteInt32(0); // zero lower bounds
  }
  WriteByte(static_cast<uint8_t>(elementType.binaryType));
  WriteAdditionalTypeInfo(elementType, elementLibraryId);
}

// The caller follows with records that fill exactly length slots, where a run of nulls fills as
// many as it counts.
void NrbfRecordWriter::WriteArraySingleObjectHeader(int32_t objectId, int32_t length) {
  WriteRecordType(NrbfRecordType::ArraySingleObject);
  WriteInt32(objectId);
  WriteInt32(length);
}

void NrbfRecordWriter::WriteArraySingleStringHeader(int32_t objectId, int32_t length) {
  WriteRecordType(NrbfRecordType::ArraySingleString);
  WriteInt32(objectId);
  WriteInt32(length);
}

// The reader stops at this byte, so nothing written after it would be read.
void NrbfRecordWriter::WriteMessageEnd() { WriteRecordType(NrbfRecordType::MessageEnd); }

} // namespace eng
