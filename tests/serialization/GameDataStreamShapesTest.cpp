/*
 * Writes the saved record as NRBF streams by hand and checks that GameDataScript::Decode accepts
 * other valid layouts. MembersOf turns a record into typed members, and StreamIn writes them as a
 * StreamShape asks, with the arrays either inside the class record or referenced by id and written
 * after it. The same member list, written with the stock choices, must reproduce mid_game.dat, and
 * an array declared with another element type must be refused.
 */
#include "SaveFileFixtures.h"

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfRecordWriter.h"

#include <algorithm>

namespace {

using eng::NrbfMember;
using eng::NrbfPrimitive;
using eng::NrbfPrimitiveArray;
using eng::NrbfPrimitiveType;
using eng::NrbfTypeInfo;

// Ways a valid stream may lay out the same record, other than the one the stock serializer picks.
struct StreamShape {
  // Becomes the test's name suffix, so it may hold only characters GoogleTest accepts there, such
  // as letters and digits.
  const char* name;
  // Acts only on arrays written after the class record; with arraysInline there are none to
  // reorder.
  bool arraysInReverseOrder;
  bool arraysAsBinaryArrays;
  bool arraysInline;
  bool membersInReverseOrder;
};

// Both arrays must hold a value, since they are dereferenced here. Tests below rely on this order:
// the arrays at indexes 0 and 1, then the primitives, as in the reference file.
std::vector<NrbfMember> MembersOf(const GameDataScript& d) {
  auto ints = NrbfTypeInfo::PrimitiveArray(NrbfPrimitiveType::Int32);
  auto primitive = [](NrbfPrimitive value) { return NrbfTypeInfo::Primitive(value.Type()); };
  std::vector<NrbfMember> members = {
      {"_levelsStatusArrayData", ints, NrbfPrimitiveArray::FromInt32(*d._levelsStatusArrayData)},
      {"_episodesStatusArrayData", ints, NrbfPrimitiveArray::FromInt32(*d._episodesStatusArrayData)},
  };
  // The declared type is taken from the value itself, so the two cannot disagree.
  auto add = [&](const char* name, NrbfPrimitive value) { members.push_back({name, primitive(value), value}); };
  add("_playerLivesCounter", NrbfPrimitive::Int32(d._playerLivesCounter));
  add("_wasGameRatedInGooglePlayStore", NrbfPrimitive::Boolean(d._wasGameRatedInGooglePlayStore));
  add("_wasRemoveAdsPurchased", NrbfPrimitive::Boolean(d._wasRemoveAdsPurchased));
  add("_joystickType", NrbfPrimitive::Int32(d._joystickType));
  add("_controlsRunningBuffor", NrbfPrimitive::Single(d._controlsRunningBuffor));
  add("_musicVolume", NrbfPrimitive::Single(d._musicVolume));
  add("_soundEffectsVolume", NrbfPrimitive::Single(d._soundEffectsVolume));
  add("_interstitialAdPauseCounter", NrbfPrimitive::Int32(d._interstitialAdPauseCounter));
  return members;
}

void WriteArray(eng::NrbfRecordWriter& out, int32_t id, const NrbfPrimitiveArray& array, const StreamShape& shape) {
  if (shape.arraysAsBinaryArrays) {
    out.WriteBinaryArrayOfPrimitives(id, array);
  } else {
    out.WriteArraySinglePrimitive(id, array);
  }
}

std::vector<uint8_t> StreamIn(const StreamShape& shape, const GameDataScript& record) {
  std::vector<NrbfMember> members = MembersOf(record);
  // Reversed before the class record is written, because values carry no names in the stream: the
  // reader pairs them with the declared members by position.
  if (shape.membersInReverseOrder) std::reverse(members.begin(), members.end());
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  // Both the id 7 and the library name differ from the stock ones, so Decode has to recognise the
  // record without them.
  out.WriteLibrary(7, "Some Other Build, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
  out.WriteClassWithMembersAndTypes(1, GameDataScript::kClassName, members, 7);
  // Holds pointers obtained from members, so that vector must stay unchanged until the arrays are
  // written.
  std::vector<std::pair<int32_t, const NrbfPrimitiveArray*>> deferred;
  // Starts at 10 to keep clear of id 1 of the record and id 7 of the library.
  int32_t nextId = 10;
  for (const NrbfMember& member : members) {
    if (const NrbfPrimitiveArray* array = member.value.Primitives()) {
      int32_t id = nextId++;
      if (shape.arraysInline) {
        WriteArray(out, id, *array, shape);
      } else {
        // Stands in the member's place and points forward to the array record written after the
        // class record.
        out.WriteMemberReference(id);
        deferred.emplace_back(id, array);
      }
    } else {
      // Written bare, without a type tag, as the class record already declares the type.
      out.WritePrimitive(std::get<NrbfPrimitive>(member.value));
    }
  }
  // Each array keeps its id, so the references still resolve: 11 is written before 10.
  if (shape.arraysInReverseOrder) std::reverse(deferred.begin(), deferred.end());
  for (auto [id, array] : deferred) WriteArray(out, id, *array, shape);
  out.WriteMessageEnd();
  return out.TakeBytes();
}

class OtherStreamLayout : public ::testing::TestWithParam<StreamShape> {};

TEST_P(OtherStreamLayout, YieldsTheSameRecord) {
  GameDataScript record = RecordFromJson(ReadSaveFixtureJson("mid_game.json"));
  std::optional<GameDataScript> read = GameDataScript::Decode(StreamIn(GetParam(), record));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, record);
}

INSTANTIATE_TEST_SUITE_P(
    ValidStreams, OtherStreamLayout,
    ::testing::Values(StreamShape{"ArraysInTheOtherOrder", true, false, false, false},
                      StreamShape{"ArraysAsGeneralArrayRecords", false, true, false, false},
                      StreamShape{"GeneralArrayRecordsInTheOtherOrder", true, true, false, false},
                      StreamShape{"ArraysInsideTheClassRecord", false, false, true, false},
                      StreamShape{"MembersInAnotherOrder", false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileShapes, TheStockLayoutBuiltByHandIsTheReferenceFile) {
  // Guards the hand-built streams above: with the stock choices they are byte for byte the file.
  GameDataScript record = RecordFromJson(ReadSaveFixtureJson("mid_game.json"));
  std::vector<NrbfMember> members = MembersOf(record);
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  out.WriteLibrary(2, GameDataScript::kLibraryName);
  out.WriteClassWithMembersAndTypes(1, GameDataScript::kClassName, members, 2);
  out.WriteMemberReference(3);
  out.WriteMemberReference(4);
  // Starts at 2 because the two arrays are stood for by the references 3 and 4 above; their
  // records follow in that order.
  for (size_t i = 2; i < members.size(); ++i) out.WritePrimitive(std::get<NrbfPrimitive>(members[i].value));
  out.WriteArraySinglePrimitive(3, *members[0].value.Primitives());
  out.WriteArraySinglePrimitive(4, *members[1].value.Primitives());
  out.WriteMessageEnd();
  EXPECT_EQ(out.Bytes(), ReadSaveFixture("mid_game.dat"));
}

TEST(SaveFileShapes, AnArrayOfAnotherElementTypeIsRefused) {
  GameDataScript record = NewPlayerRecord();
  std::vector<NrbfMember> members = MembersOf(record);
  NrbfPrimitiveArray bytes;
  bytes.elementType = NrbfPrimitiveType::Byte;
  bytes.elements = {NrbfPrimitive::Byte(4), NrbfPrimitive::Byte(0)};
  // The declaration is changed along with the data, so the stream agrees with itself and only the
  // element type is wrong for the record. The Int32 numbers still in members[0].value are not
  // written; bytes takes their place.
  members[0].type = NrbfTypeInfo::PrimitiveArray(NrbfPrimitiveType::Byte);
  eng::NrbfRecordWriter out;
  out.WriteHeader(1);
  out.WriteLibrary(2, GameDataScript::kLibraryName);
  out.WriteClassWithMembersAndTypes(1, GameDataScript::kClassName, members, 2);
  out.WriteArraySinglePrimitive(3, bytes);
  out.WriteArraySinglePrimitive(4, *members[1].value.Primitives());
  for (size_t i = 2; i < members.size(); ++i) out.WritePrimitive(std::get<NrbfPrimitive>(members[i].value));
  out.WriteMessageEnd();
  EXPECT_THROW(GameDataScript::Decode(out.Bytes()), eng::NrbfError);
}

} // namespace
