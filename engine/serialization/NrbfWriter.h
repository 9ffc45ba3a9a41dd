#pragma once
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfRecordWriter.h"

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

struct NrbfValueArray;

// Serializes an object graph the way .NET's binary object serializer lays it out: header, then the
// root object (id 1) preceded by its library (next id), strings inline, and every other object or
// array as a member reference whose record follows after the referring object, in the order first
// referenced. Objects shared by pointer are written once; later objects of an already written
// class reuse its metadata. Throws std::invalid_argument for a member whose value does not fit its
// declared type.
class NrbfWriter {
public:
  static std::vector<uint8_t> Write(const NrbfObject& root);

private:
  using Pending = std::variant<const NrbfObject*, const NrbfPrimitiveArray*, const NrbfValueArray*>;

  NrbfWriter() = default;
  int32_t NextId() { return nextId_++; }
  int32_t LibraryId(const std::string& name);
  void WriteQueuedRecords();
  void WriteObject(int32_t id, const NrbfObject& object);
  void WriteClassRecord(int32_t id, const NrbfObject& object);
  void WriteMemberValue(const NrbfMember& member);
  void WriteSlot(const NrbfValue& value);
  void WriteValueArray(int32_t id, const NrbfValueArray& array);
  void WriteElements(std::span<const NrbfValue> elements);
  template <typename Shared> void WriteSharedReference(const Shared& pointer);

  NrbfRecordWriter out_;
  int32_t nextId_ = 1;
  std::map<std::string, int32_t> libraryIds_;
  std::map<const void*, int32_t> sharedIds_;
  // The first object written of each class (by library and name): its id and the object itself.
  std::map<std::pair<std::string, std::string>, std::pair<int32_t, const NrbfObject*>> classMetadata_;
  std::deque<std::pair<int32_t, Pending>> queue_;
};

} // namespace eng
