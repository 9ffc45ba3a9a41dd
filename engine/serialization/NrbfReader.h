#pragma once
#include "engine/serialization/NrbfByteReader.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfValue.h"
#include "engine/serialization/NrbfValueArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Reads a whole binary object stream (untrusted bytes) and returns its root value with every member
// reference resolved. Accepts whatever record layout the format allows: objects and arrays inline
// or after their referrer in any order, general array records, class records with or without types,
// ClassWithId, null runs. Throws NrbfError for a cut stream (truncation text) and for anything that
// breaks the format (invalid-format text); lengths are checked against the bytes left before
// anything is allocated for them, and what the whole graph takes in memory is held to a budget in
// proportion to the stream's size: a string or array the stream refers to many times is built and
// counted once, and every reference shares it. Reference cycles and nesting deeper than kMaxNesting
// are refused.
class NrbfReader {
public:
  static constexpr int kMaxNesting = 256;

  static NrbfValue Read(std::span<const uint8_t> bytes);
  // The same, also giving what the decoded graph was counted to take against the budget.
  static NrbfValue Read(std::span<const uint8_t> bytes, int64_t& decodedBytes);

private:
  struct ClassLayout {
    std::string className;
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<NrbfTypeInfo> memberTypes;
    bool typed = true;
    int64_t memberBytes = 0; // what one object's members take before their values
  };
  // One slot (member or element) read from its record: a value, a reference to resolve later, or
  // the first of a run of nulls.
  struct Slot {
    NrbfValue value;
    int32_t referenceId = 0;
    bool isReference = false;
    int64_t furtherNulls = 0;
  };
  struct Fixup {
    NrbfObject* object = nullptr;
    NrbfValueArray* array = nullptr;
    size_t index = 0;
    int32_t id = 0;
  };

  explicit NrbfReader(std::span<const uint8_t> bytes);
  ~NrbfReader();

  NrbfValue ReadStream();
  void ReadHeader();
  void ReadLibrary();
  // Reads an object, string or array record, files it under its id and returns the id.
  int32_t ReadDefinition(NrbfRecordType type, int depth);
  void Define(int32_t id, NrbfValue value);
  Slot ReadSlot(int depth);

  void ReadClassRecord(NrbfRecordType type, int depth, int32_t& id);
  std::shared_ptr<const ClassLayout> ReadClassLayout(NrbfRecordType type, int32_t& id);
  void ReadClassInfo(ClassLayout& layout, int32_t& id);
  void ReadMemberTypes(ClassLayout& layout);
  NrbfTypeInfo ReadAdditionalTypeInfo(NrbfBinaryType type);
  std::string LibraryName(int32_t libraryId) const;
  void ReadMembers(NrbfObject& object, const ClassLayout& layout, int depth);

  NrbfPrimitiveArray ReadPrimitiveElements(NrbfPrimitiveType type, int64_t count);
  void ReadArraySinglePrimitive(int32_t& id);
  void ReadArraySingleValues(NrbfRecordType type, int depth, int32_t& id);
  void ReadBinaryArray(int depth, int32_t& id);
  void ReadValueElements(NrbfValueArray& array, int64_t count, int depth);

  // Counts memory the decoded graph takes against the budget the stream's size allows; beyond it
  // the stream is refused as damaged.
  void ChargeBytes(int64_t bytes);
  void ResolveReferences();
  NrbfValue TakeDefinition(int32_t id);
  void CheckGraphShape(const NrbfValue& root);

  NrbfByteReader in_;
  int32_t rootId_ = 0;
  int64_t byteBudget_;
  int64_t chargedBytes_ = 0;
  std::map<int32_t, std::string> libraries_;
  std::map<int32_t, std::shared_ptr<const ClassLayout>> layouts_;
  std::map<int32_t, NrbfValue> definitions_;
  std::vector<Fixup> fixups_;
  std::vector<std::shared_ptr<NrbfObject>> allObjects_;
  std::vector<std::shared_ptr<NrbfValueArray>> allArrays_;
  // What the returned root reaches; everything else is unlinked before it is freed, so no chain of
  // objects can free itself recursively.
  std::set<const void*> reachable_;
};

} // namespace eng
