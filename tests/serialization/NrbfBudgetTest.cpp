// Saved files that are small on the disk but would be huge in memory if every reference to a shared
// string, array or class layout were built in full.
#include "engine/platform/AtomicFile.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfRecordWriter.h"
#include "engine/serialization/NrbfValueArray.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::vector<uint8_t> ReadFixture(const std::string& name) {
  eng::FileReadResult file = eng::ReadWholeFile(std::string(CRUMBTRAIL_AREA_DATA "/") + name);
  EXPECT_TRUE(file.ok) << file.error;
  return file.bytes;
}

class SmallFileHugeGraph : public ::testing::TestWithParam<const char*> {};

TEST_P(SmallFileHugeGraph, IsRefusedAsDamagedBeforeItIsBuilt) {
  std::vector<uint8_t> bytes = ReadFixture(GetParam());
  ASSERT_LT(bytes.size(), 40u * 1024);
  try {
    eng::NrbfReader::Read(bytes);
    FAIL() << GetParam() << " was read";
  } catch (const eng::NrbfError& e) {
    EXPECT_EQ(e.ErrorKind(), eng::NrbfError::Kind::Invalid);
    EXPECT_EQ(std::string(e.what()), eng::NrbfError::kInvalidText);
    EXPECT_EQ(e.Detail(), "the stream decodes to more than a stream of its size can hold");
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SmallFileHugeGraph,
                         ::testing::Values("one-class-copied-2000-times.dat", "ten-million-nulls.dat"),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The same small files with one string or number array referenced 2000 times: every reference shares
// the one copy, so they take about what the file holds and are read.
class SmallFileSharedRecord : public ::testing::TestWithParam<const char*> {};

TEST_P(SmallFileSharedRecord, IsReadWithOneSharedCopy) {
  std::vector<uint8_t> bytes = ReadFixture(GetParam());
  int64_t decodedBytes = 0;
  eng::NrbfValue root = eng::NrbfReader::Read(bytes, decodedBytes);
  // A copy per reference would be 2000 copies of a 10,000-byte record: about 20 MB.
  EXPECT_LT(decodedBytes, int64_t(1) << 20) << GetParam();
  EXPECT_FALSE(std::holds_alternative<eng::NrbfNull>(root));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SmallFileSharedRecord,
                         ::testing::Values("one-string-referenced-2000-times.dat",
                                           "one-number-array-referenced-2000-times.dat"),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(NrbfBudget, AStringSharedByAFewMembersIsReadIntoEach) {
  // The honest form of the same stream: a handful of references to one string.
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  out.WriteArraySingleObjectHeader(1, 4);
  out.WriteObjectString(2, std::string(1000, 'x'));
  for (int i = 0; i < 3; ++i) out.WriteMemberReference(2);
  out.WriteMessageEnd();
  eng::NrbfValue root = eng::NrbfReader::Read(out.Bytes());
  const auto& array = *std::get<std::shared_ptr<eng::NrbfValueArray>>(root);
  ASSERT_EQ(array.elements.size(), 4u);
  for (const eng::NrbfValue& element : array.elements) EXPECT_EQ(element.Text()->size(), 1000u);
}

TEST(NrbfBudget, AStringAndANumberArrayReferencedTenThousandTimesAreBuiltAndCountedOnce) {
  // Built once per reference, these would take far more than the stream's budget; shared, the graph
  // takes what the file holds plus one slot per reference.
  constexpr int kReferences = 10000;
  const std::string text(1000, 'x');
  std::vector<int32_t> numbers(256);
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int32_t>(i * 7);
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  out.WriteArraySingleObjectHeader(1, 2 + 2 * kReferences);
  out.WriteObjectString(2, text);
  out.WriteArraySinglePrimitive(3, eng::NrbfPrimitiveArray::FromInt32(numbers));
  for (int i = 0; i < kReferences; ++i) {
    out.WriteMemberReference(2);
    out.WriteMemberReference(3);
  }
  out.WriteMessageEnd();
  int64_t decodedBytes = 0;
  eng::NrbfValue root = eng::NrbfReader::Read(out.Bytes(), decodedBytes);
  const auto& array = *std::get<std::shared_ptr<eng::NrbfValueArray>>(root);
  ASSERT_EQ(array.elements.size(), 2u + 2 * kReferences);
  EXPECT_EQ(decodedBytes, static_cast<int64_t>(array.elements.size() * sizeof(eng::NrbfValue) + text.size() +
                                               numbers.size() * sizeof(eng::NrbfPrimitive)));
  const std::string* sharedText = array.elements[0].Text();
  const eng::NrbfPrimitiveArray* sharedNumbers = array.elements[1].Primitives();
  ASSERT_NE(sharedText, nullptr);
  ASSERT_NE(sharedNumbers, nullptr);
  EXPECT_EQ(*sharedText, text);
  EXPECT_EQ(sharedNumbers->AsInt32(), numbers);
  for (size_t i = 2; i < array.elements.size(); i += 2) {
    ASSERT_EQ(array.elements[i].Text(), sharedText) << i;
    ASSERT_EQ(array.elements[i + 1].Primitives(), sharedNumbers) << i;
  }
}

} // namespace
