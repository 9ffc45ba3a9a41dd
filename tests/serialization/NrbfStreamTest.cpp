/*
 * Tests the NRBF reader and writer on their own, without the saved record. A graph of many value
 * kinds is written, read back and compared by structure, and hand-written records cover class and
 * null forms in other layouts. A table of small malformed streams, each made by a function that
 * writes after a shared header, checks which kind of error refuses it. The last tests cover
 * releasing a very long chain and the writer turning down a value that breaks its declared type.
 */
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfRecordWriter.h"
#include "engine/serialization/NrbfValueArray.h"
#include "engine/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using eng::NrbfError;
using eng::NrbfNull;
using eng::NrbfObject;
using eng::NrbfPrimitive;
using eng::NrbfPrimitiveArray;
using eng::NrbfPrimitiveType;
using eng::NrbfTypeInfo;
using eng::NrbfValue;
using eng::NrbfValueArray;

constexpr const char* kLibrary = "Tools, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Gives null when the root is some other kind of value, so callers assert on it before use.
std::shared_ptr<NrbfObject> RootOf(const NrbfValue& value) {
  auto object = std::get_if<std::shared_ptr<NrbfObject>>(&value);
  return object ? *object : nullptr;
}

// If the stream is read after all, the failure is recorded and Mismatch returned, a kind no case
// in the table expects.
NrbfError::Kind FailureOf(const std::vector<uint8_t>& bytes) {
  try {
    eng::NrbfReader::Read(bytes);
  } catch (const NrbfError& e) {
    return e.ErrorKind();
  }
  ADD_FAILURE() << "the stream was read";
  return NrbfError::Kind::Mismatch;
}

size_t Occurrences(const std::vector<uint8_t>& bytes, const std::string& text) {
  size_t count = 0;
  // Each search starts one byte past the last match, so overlapping matches count too. The step
  // runs only after a match, so it cannot pass the end.
  for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), text.begin(), text.end())) != bytes.end(); ++at) {
    ++count;
  }
  return count;
}

// A graph using every kind of value: what the writer must lay out and the reader give back whole.
std::shared_ptr<NrbfObject> RichGraph() {
  // Put into the graph three times, as first, as again and inside list, to show that sharing
  // survives the round trip.
  auto shared = std::make_shared<NrbfObject>("Point", kLibrary);
  shared->Add("x", NrbfPrimitive::Double(-2.5));
  // In UTF-8 the accented letters take two bytes each and the turtle four, so a length counted in
  // characters would cut the text short.
  shared->Add("name", std::string("żółw 🐢"));
  auto other = std::make_shared<NrbfObject>("Point", kLibrary);
  other->Add("x", NrbfPrimitive::Double(7.0));
  // A null says nothing about its type, so the type is given. It has to match the string declared
  // by the first Point for the two to share one class layout.
  other->Add("name", NrbfTypeInfo::String(), NrbfNull{});

  auto list = std::make_shared<NrbfValueArray>();
  list->elementType = NrbfTypeInfo::Object();
  // Runs of three, one and, after the resize, 300 nulls match the format's three null records: one
  // with a one-byte count, a single null, and one with a four-byte count, as 300 is over 255.
  list->elements = {NrbfValue(shared), NrbfNull{}, NrbfNull{}, NrbfNull{}, NrbfValue(NrbfPrimitive::Int16(-3)),
                    NrbfNull{}, NrbfValue(std::string("end"))};
  list->elements.resize(list->elements.size() + 300); // a long run of nulls: the four-byte count form

  auto names = std::make_shared<NrbfValueArray>();
  names->elementType = NrbfTypeInfo::String();
  // A length above 127 needs more than one byte in the seven-bits-per-byte prefix: 300 is written
  // as 0xAC 0x02.
  names->elements = {NrbfValue(std::string("a")), NrbfNull{}, NrbfValue(std::string(300, 'b'))};

  NrbfPrimitiveArray grid;
  grid.elementType = NrbfPrimitiveType::Single;
  // The element count must be the product of the lengths, here 2 * 3 = 6.
  grid.lengths = {2, 3};
  for (int i = 0; i < 6; ++i) grid.elements.push_back(NrbfPrimitive::Single(0.5f * static_cast<float>(i)));

  auto root = std::make_shared<NrbfObject>("Everything", kLibrary);
  root->Add("flag", NrbfPrimitive::Boolean(true));
  // The signed integers here are negative and the unsigned ones too big for the signed type of
  // their width, so a mix-up shows: 200 read as a signed byte would be -56, and 60000 as a signed
  // short -5536.
  root->Add("byte", NrbfPrimitive::Byte(200));
  root->Add("sbyte", NrbfPrimitive::SByte(-100));
  root->Add("letter", NrbfPrimitive::Char(U'ł'));
  root->Add("short", NrbfPrimitive::Int16(-30000));
  root->Add("ushort", NrbfPrimitive::UInt16(60000));
  root->Add("int", NrbfPrimitive::Int32(-2000000000));
  root->Add("uint", NrbfPrimitive::UInt32(4000000000u));
  root->Add("long", NrbfPrimitive::Int64(-9000000000000000000));
  root->Add("ulong", NrbfPrimitive::UInt64(18000000000000000000u));
  root->Add("single", NrbfPrimitive::Single(0.1f));
  root->Add("double", NrbfPrimitive::Double(1e300));
  root->Add("span", NrbfPrimitive::TimeSpan(-36000000000));
  root->Add("date", NrbfPrimitive::DateTime(0x48D3A2B3C4D5E6F7));
  root->Add("money", NrbfPrimitive::Decimal("12.345"));
  root->Add("text", std::string("hello"));
  root->Add("empty", std::string());
  root->Add("first", shared);
  root->Add("again", shared);
  root->Add("other", other);
  root->Add("list", list);
  root->Add("names", names);
  root->Add("grid", grid);
  root->Add("missing", NrbfTypeInfo::Object(), NrbfNull{});
  // Declared only as Object, so the value has to carry its own type in the stream, unlike the
  // primitives above.
  root->Add("boxed", NrbfTypeInfo::Object(), NrbfPrimitive::UInt16(9));
  return root;
}

// Declared ahead because SameObject and SameValue call each other.
bool SameValue(const NrbfValue& a, const NrbfValue& b);

// Members are compared by position, so their order matters as well. The recursion has no guard
// against cycles and needs graphs without them.
bool SameObject(const NrbfObject& a, const NrbfObject& b) {
  if (a.ClassName() != b.ClassName() || a.LibraryName() != b.LibraryName()) return false;
  if (a.Members().size() != b.Members().size()) return false;
  for (size_t i = 0; i < a.Members().size(); ++i) {
    const auto& ma = a.Members()[i];
    const auto& mb = b.Members()[i];
    if (ma.name != mb.name || !(ma.type == mb.type) || !SameValue(ma.value, mb.value)) return false;
  }
  return true;
}

bool SameValue(const NrbfValue& a, const NrbfValue& b) {
  // Everything below relies on this: with equal indexes, b holds the same alternative as a and can
  // be read without another check.
  if (a.index() != b.index()) return false;
  if (auto oa = std::get_if<std::shared_ptr<NrbfObject>>(&a)) {
    return SameObject(**oa, *std::get<std::shared_ptr<NrbfObject>>(b));
  }
  if (auto va = std::get_if<std::shared_ptr<NrbfValueArray>>(&a)) {
    const auto& vb = std::get<std::shared_ptr<NrbfValueArray>>(b);
    if (!((*va)->elementType == vb->elementType) || (*va)->lengths != vb->lengths) return false;
    // The form with both end iterators also returns false when the element counts differ.
    return std::equal((*va)->elements.begin(), (*va)->elements.end(), vb->elements.begin(), vb->elements.end(),
                      SameValue);
  }
  // Texts and primitive arrays are compared by content through these pointers; what reaches the
  // last line is nulls and single primitives.
  if (a.Text()) return *a.Text() == *b.Text();
  if (a.Primitives()) return *a.Primitives() == *b.Primitives();
  return a == b;
}

TEST(NrbfStream, AGraphOfEveryKindOfValueComesBackWhole) {
  std::shared_ptr<NrbfObject> graph = RichGraph();
  std::vector<uint8_t> bytes = eng::NrbfWriter::Write(*graph);
  std::shared_ptr<NrbfObject> read = RootOf(eng::NrbfReader::Read(bytes));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(SameObject(*read, *graph));
  // One object referenced twice is one object after reading, written once.
  EXPECT_EQ(std::get<std::shared_ptr<NrbfObject>>(read->Find("first")->value),
            std::get<std::shared_ptr<NrbfObject>>(read->Find("again")->value));
  // The second object of class Point reuses the first one's metadata: the name stands in the three
  // member declarations of the root and in one class record.
  EXPECT_EQ(Occurrences(bytes, "Point"), 4u);
  // Classes refer to their library by number, so its name is written once however many objects
  // belong to it.
  EXPECT_EQ(Occurrences(bytes, kLibrary), 1u);
}

TEST(NrbfStream, ClassRecordsWithoutMemberTypesAreRead) {
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  out.WriteLibrary(2, kLibrary);
  // ClassWithMembers: like ClassWithMembersAndTypes without the type lists.
  out.WriteByte(3);
  out.WriteInt32(1);
  out.WriteLengthPrefixedString("Loose");
  // The count must equal the number of names that follow, and the values after the library id come
  // in the same order.
  out.WriteInt32(3);
  for (const char* name : {"count", "label", "inner"}) out.WriteLengthPrefixedString(name);
  out.WriteInt32(2);
  // With no type list in the class record, the value needs a record that names its own type.
  out.WriteMemberPrimitiveTyped(NrbfPrimitive::Int32(5));
  out.WriteObjectString(5, "five");
  // Object 6 is not yet known at this point, so the reader has to fill the member in later.
  out.WriteMemberReference(6);
  // SystemClassWithMembers, referred to from above and written after.
  out.WriteByte(2);
  out.WriteInt32(6);
  out.WriteLengthPrefixedString("System.Tuple");
  out.WriteInt32(1);
  out.WriteLengthPrefixedString("Item1");
  out.WriteMemberReference(5); // the string written above, by reference
  out.WriteMessageEnd();
  std::shared_ptr<NrbfObject> read = RootOf(eng::NrbfReader::Read(out.Bytes()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->LibraryName(), kLibrary);
  EXPECT_EQ(std::get<NrbfPrimitive>(read->Find("count")->value).AsInt32(), 5);
  EXPECT_EQ(*read->Find("label")->value.Text(), "five");
  auto inner = std::get<std::shared_ptr<NrbfObject>>(read->Find("inner")->value);
  EXPECT_TRUE(inner->IsSystemClass());
  EXPECT_EQ(*inner->Find("Item1")->value.Text(), "five");
}

TEST(NrbfStream, NullRunsFillClassMembersAndArrays) {
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  std::vector<eng::NrbfMember> members;
  for (const char* name : {"a", "b", "c"}) members.push_back({name, NrbfTypeInfo::Object(), NrbfNull{}});
  out.WriteSystemClassWithMembersAndTypes(1, "Holder", members);
  // One record covers two members, a and b, so the reference that follows belongs to c.
  out.WriteObjectNullMultiple(2);
  out.WriteMemberReference(2);
  // The length 4 is filled by two records: one boolean and a run of three nulls.
  out.WriteBinaryArrayHeader(2, eng::NrbfBinaryArrayType::SingleOffset, std::vector<int32_t>{4}, NrbfTypeInfo::Object());
  out.WriteMemberPrimitiveTyped(NrbfPrimitive::Boolean(true));
  out.WriteObjectNullMultiple(3);
  out.WriteMessageEnd();
  std::shared_ptr<NrbfObject> read = RootOf(eng::NrbfReader::Read(out.Bytes()));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(read->Find("a")->value));
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(read->Find("b")->value));
  auto array = std::get<std::shared_ptr<NrbfValueArray>>(read->Find("c")->value);
  ASSERT_EQ(array->elements.size(), 4u);
  EXPECT_EQ(std::get<NrbfPrimitive>(array->elements[0]).AsBoolean(), true);
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(array->elements[3]));
}

// ---- streams that must be refused ----

// Header, then a record that the case writes.
std::vector<uint8_t> Stream(const std::function<void(eng::NrbfRecordWriter&)>& body) {
  eng::NrbfRecordWriter out;
  // Names object 1 as the root, which is why the bodies below give their first object that id.
  out.WriteHeader(1);
  body(out);
  return out.TakeBytes();
}

// Claims 2^31-1 ints, about 8 GB, and supplies one. The data runs out first, so the error is
// Truncated, and the claimed length must not be allocated up front.
void HugeArrayOfInts(eng::NrbfRecordWriter& out) {
  out.WriteByte(15);
  out.WriteInt32(1);
  out.WriteInt32(0x7FFFFFFF);
  out.WriteByte(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
  out.WriteInt32(4);
}

void HugeString(eng::NrbfRecordWriter& out) {
  out.WriteByte(6);
  out.WriteInt32(1);
  for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) out.WriteByte(b); // 2^31-1 bytes
  out.WriteLengthPrefixedString("short");
}

// The fifth byte adds four more one bits to the 28 before it, giving 2^32-1. That does not fit an
// int, so the length itself is Invalid, whereas the largest int in HugeString is a legal length
// with too few bytes behind it.
void StringLengthPastInt(eng::NrbfRecordWriter& out) {
  out.WriteByte(6);
  out.WriteInt32(1);
  for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) out.WriteByte(b);
}

// Announces 2^31-1 member names but holds one, so reading the names runs out of data.
void HugeMemberCount(eng::NrbfRecordWriter& out) {
  out.WriteByte(4);
  out.WriteInt32(1);
  out.WriteLengthPrefixedString("Wide");
  out.WriteInt32(0x7FFFFFFF);
  out.WriteLengthPrefixedString("only");
}

void NegativeArrayLength(eng::NrbfRecordWriter& out) {
  out.WriteByte(15);
  out.WriteInt32(1);
  out.WriteInt32(-1);
  out.WriteByte(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
  out.WriteMessageEnd();
}

// The null run matches the array length, so nothing is cut off: a few complete bytes ask for
// 2^31-1 elements, and the refusal is Invalid.
void HugeArrayOfNulls(eng::NrbfRecordWriter& out) {
  out.WriteArraySingleObjectHeader(1, 0x7FFFFFFF);
  out.WriteObjectNullMultiple(0x7FFFFFFF);
  out.WriteMessageEnd();
}

// 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits. The array would then look empty and the
// message end below would make the stream seem complete.
void RectangularOverflow(eng::NrbfRecordWriter& out) {
  std::vector<int32_t> lengths{0x10000, 0x10000};
  out.WriteBinaryArrayHeader(1, eng::NrbfBinaryArrayType::Rectangular, lengths,
                             NrbfTypeInfo::Primitive(NrbfPrimitiveType::Byte));
  out.WriteMessageEnd();
}

// The run of three goes one past the two elements.
void NullRunPastTheArray(eng::NrbfRecordWriter& out) {
  out.WriteArraySingleObjectHeader(1, 2);
  out.WriteObjectNullMultiple(3);
  out.WriteMessageEnd();
}

// The run's first null suits the string label, but its second falls on count, an Int32 that cannot
// be null.
void NullRunOverAPrimitiveMember(eng::NrbfRecordWriter& out) {
  std::vector<eng::NrbfMember> members = {{"label", NrbfTypeInfo::String(), NrbfNull{}},
                                          {"count", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), NrbfNull{}}};
  out.WriteSystemClassWithMembersAndTypes(1, "Pair", members);
  out.WriteObjectNullMultiple(2);
  out.WriteMessageEnd();
}

void UnknownRecord(eng::NrbfRecordWriter& out) { out.WriteByte(0x42); }

// The message end is present, so the unresolved id 99 is Invalid rather than a sign of a cut
// stream.
void ReferenceNeverDefined(eng::NrbfRecordWriter& out) {
  out.WriteArraySingleObjectHeader(1, 1);
  out.WriteMemberReference(99);
  out.WriteMessageEnd();
}

void TwoObjectsWithOneId(eng::NrbfRecordWriter& out) {
  out.WriteObjectString(1, "a");
  out.WriteObjectString(1, "b");
  out.WriteMessageEnd();
}

// Arrays 1 and 2 hold each other. Both ids resolve, so only the ring is at fault; built with
// shared pointers, it would keep itself alive for good.
void ObjectsInACycle(eng::NrbfRecordWriter& out) {
  out.WriteArraySingleObjectHeader(1, 1);
  out.WriteMemberReference(2);
  out.WriteArraySingleObjectHeader(2, 1);
  out.WriteMemberReference(1);
  out.WriteMessageEnd();
}

// The records lie flat in the stream and the depth of 5000 appears only when references are
// followed, each array holding the next. Array 5001 is empty and ends the chain.
void DeeplyNestedArrays(eng::NrbfRecordWriter& out) {
  for (int32_t id = 1; id <= 5000; ++id) {
    out.WriteArraySingleObjectHeader(id, 1);
    out.WriteMemberReference(id + 1);
  }
  out.WriteArraySingleObjectHeader(5001, 0);
  out.WriteMessageEnd();
}

// Here the nesting is in the stream itself: each array's only element is the next array record, so
// the depth is met during parsing. The null fills the innermost one.
void DeeplyInlinedArrays(eng::NrbfRecordWriter& out) {
  for (int32_t id = 1; id <= 5000; ++id) out.WriteArraySingleObjectHeader(id, 1);
  out.WriteObjectNull();
  out.WriteMessageEnd();
}

// Asks to reuse the class layout of object 77, which the stream does not define.
void UnknownClassMetadata(eng::NrbfRecordWriter& out) {
  out.WriteClassWithId(1, 77);
  out.WriteMessageEnd();
}

// The root string is complete, but a stream without its end record still counts as Truncated.
void NoMessageEnd(eng::NrbfRecordWriter& out) { out.WriteObjectString(1, "dangling"); }

struct HostileCase {
  const char* name;
  // A plain function pointer, which Stream wraps in a std::function.
  void (*body)(eng::NrbfRecordWriter&);
  NrbfError::Kind expected;
};

class HostileStream : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStream, IsRefusedCleanly) { EXPECT_EQ(FailureOf(Stream(GetParam().body)), GetParam().expected); }

// Truncated is expected where the bytes run out before what was announced: three of the huge
// claims and the absent end record. The other cases are Invalid.
INSTANTIATE_TEST_SUITE_P(
    Refused, HostileStream,
    ::testing::Values(HostileCase{"HugeArrayOfInts", HugeArrayOfInts, NrbfError::Kind::Truncated},
                      HostileCase{"HugeString", HugeString, NrbfError::Kind::Truncated},
                      HostileCase{"StringLengthPastInt", StringLengthPastInt, NrbfError::Kind::Invalid},
                      HostileCase{"HugeMemberCount", HugeMemberCount, NrbfError::Kind::Truncated},
                      HostileCase{"NegativeArrayLength", NegativeArrayLength, NrbfError::Kind::Invalid},
                      HostileCase{"HugeArrayOfNulls", HugeArrayOfNulls, NrbfError::Kind::Invalid},
                      HostileCase{"RectangularOverflow", RectangularOverflow, NrbfError::Kind::Invalid},
                      HostileCase{"NullRunPastTheArray", NullRunPastTheArray, NrbfError::Kind::Invalid},
                      HostileCase{"NullRunOverAPrimitiveMember", NullRunOverAPrimitiveMember,
                                  NrbfError::Kind::Invalid},
                      HostileCase{"UnknownRecord", UnknownRecord, NrbfError::Kind::Invalid},
                      HostileCase{"ReferenceNeverDefined", ReferenceNeverDefined, NrbfError::Kind::Invalid},
                      HostileCase{"TwoObjectsWithOneId", TwoObjectsWithOneId, NrbfError::Kind::Invalid},
                      HostileCase{"ObjectsInACycle", ObjectsInACycle, NrbfError::Kind::Invalid},
                      HostileCase{"DeeplyNestedArrays", DeeplyNestedArrays, NrbfError::Kind::Invalid},
                      HostileCase{"DeeplyInlinedArrays", DeeplyInlinedArrays, NrbfError::Kind::Invalid},
                      HostileCase{"UnknownClassMetadata", UnknownClassMetadata, NrbfError::Kind::Invalid},
                      HostileCase{"NoMessageEnd", NoMessageEnd, NrbfError::Kind::Truncated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfStream, ALongChainOffTheRootIsFreedWithoutDeepRecursion) {
  // 100000 arrays linked one to the next, none reachable from the root: a naive release of the
  // chain would recurse once per link.
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  // The root is a lone string, so none of the arrays below belongs to the value Read returns.
  out.WriteObjectString(1, "root");
  for (int32_t id = 2; id <= 100000; ++id) {
    out.WriteArraySingleObjectHeader(id, 1);
    // Array 3 refers to 2, 4 to 3 and so on up to 100000. Array 2 would refer to the root string,
    // so it takes 100001 instead, the empty array that closes the chain.
    out.WriteMemberReference(id - 1 > 1 ? id - 1 : 100001);
  }
  out.WriteArraySingleObjectHeader(100001, 0);
  out.WriteMessageEnd();
  NrbfValue root = eng::NrbfReader::Read(out.Bytes());
  EXPECT_EQ(*root.Text(), "root");
}

TEST(NrbfStream, AMemberThatBreaksItsDeclaredTypeIsNotWritten) {
  NrbfObject object("Bad", kLibrary);
  // Add has to accept the mismatch, since only the Write below is expected to throw. The type is
  // std::invalid_argument, not NrbfError, as the fault is in the caller's object and not in a
  // stream.
  object.Add("count", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), std::string("not a number"));
  EXPECT_THROW(eng::NrbfWriter::Write(object), std::invalid_argument);
}

} // namespace
