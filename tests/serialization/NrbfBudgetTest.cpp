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
                         ::testing::Values("one-string-referenced-2000-times.dat",
                                           "one-number-array-referenced-2000-times.dat",
                                           "one-class-copied-2000-times.dat", "ten-million-nulls.dat"),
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
  for (const eng::NrbfValue& element : array.elements) EXPECT_EQ(std::get<std::string>(element).size(), 1000u);
}

} // namespace
