/*
 * Walks an object graph breadth first and emits it through NrbfRecordWriter. WriteObject writes a
 * class record or a back reference to an earlier one, then the member values; WriteSlot writes
 * strings and nulls in place but queues objects and arrays and leaves a reference.
 * WriteQueuedRecords drains that queue, which grows as queued objects name further ones. The queue
 * and the id maps hold raw pointers into the graph, so the graph must stay alive and unchanged
 * until Write returns.
 */
#include "engine/serialization/NrbfWriter.h"

#include "engine/serialization/NrbfValueArray.h"

#include <stdexcept>

namespace eng {
namespace {

// Order counts: members are compared position by position, because an object written by metadata
// id carries bare values that are read against the earlier object's member list.
bool SameLayout(const NrbfObject& a, const NrbfObject& b) {
  if (a.Members().size() != b.Members().size()) return false;
  for (size_t i = 0; i < a.Members().size(); ++i) {
    if (a.Members()[i].name != b.Members()[i].name || !(a.Members()[i].type == b.Members()[i].type)) return false;
  }
  return true;
}

// An empty object or array pointer counts as null like NrbfNull, which keeps WriteSharedReference
// from queueing a pointer that would later be dereferenced.
bool IsNull(const NrbfValue& value) {
  if (std::holds_alternative<NrbfNull>(value)) return true;
  if (const auto* object = std::get_if<std::shared_ptr<NrbfObject>>(&value)) return *object == nullptr;
  if (const auto* array = std::get_if<std::shared_ptr<NrbfValueArray>>(&value)) return *array == nullptr;
  return false;
}

} // namespace

// The root takes id 1 before anything else asks for one, since the header must name it first. If a
// member is refused, the exception discards the local writer and its partial bytes.
std::vector<uint8_t> NrbfWriter::Write(const NrbfObject& root) {
  NrbfWriter writer;
  int32_t rootId = writer.NextId();
  writer.out_.WriteHeader(rootId);
  writer.WriteObject(rootId, root);
  writer.WriteQueuedRecords();
  writer.out_.WriteMessageEnd();
  return writer.out_.TakeBytes();
}

// May append a library record to the output, so it must be called between records and not while
// one is half written.
int32_t NrbfWriter::LibraryId(const std::string& name) {
  auto found = libraryIds_.find(name);
  if (found != libraryIds_.end()) return found->second;
  int32_t id = NextId();
  libraryIds_.emplace(name, id);
  out_.WriteLibrary(id, name);
  return id;
}

void NrbfWriter::WriteQueuedRecords() {
  while (!queue_.empty()) {
    // Copied out before the pop, because writing the record can append to the queue.
    auto [id, pending] = queue_.front();
    queue_.pop_front();
    if (const auto* object = std::get_if<const NrbfObject*>(&pending)) {
      WriteObject(id, **object);
    } else if (const auto* primitives = std::get_if<const NrbfPrimitiveArray*>(&pending)) {
      if ((*primitives)->lengths.size() > 1) {
        out_.WriteBinaryArrayOfPrimitives(id, **primitives);
      } else {
        out_.WriteArraySinglePrimitive(id, **primitives);
      }
    } else {
      WriteValueArray(id, *std::get<const NrbfValueArray*>(pending));
    }
  }
}

void NrbfWriter::WriteObject(int32_t id, const NrbfObject& object) {
  auto key = std::make_pair(object.LibraryName(), object.ClassName());
  auto known = classMetadata_.find(key);
  // A class seen with another layout gets a full record again, but try_emplace keeps the first
  // object as the metadata. With layouts A, B, A, the third object refers back to the first.
  if (known != classMetadata_.end() && SameLayout(*known->second.second, object)) {
    out_.WriteClassWithId(id, known->second.first);
  } else {
    WriteClassRecord(id, object);
    classMetadata_.try_emplace(key, id, &object);
  }
  for (const NrbfMember& member : object.Members()) WriteMemberValue(member);
}

void NrbfWriter::WriteClassRecord(int32_t id, const NrbfObject& object) {
  // Libraries get their ids (and records) before the class record that names them.
  std::vector<int32_t> memberLibraryIds;
  // One entry per member, so that indexes match the member list; 0 fills the places of members not
  // declared as Class.
  for (const NrbfMember& member : object.Members()) {
    bool ofLibraryClass = member.type.binaryType == NrbfBinaryType::Class;
    memberLibraryIds.push_back(ofLibraryClass ? LibraryId(member.type.libraryName) : 0);
  }
  if (object.IsSystemClass()) {
    out_.WriteSystemClassWithMembersAndTypes(id, object.ClassName(), object.Members());
  } else {
    int32_t libraryId = LibraryId(object.LibraryName());
    out_.WriteClassWithMembersAndTypes(id, object.ClassName(), object.Members(), libraryId, memberLibraryIds);
  }
}

void NrbfWriter::WriteMemberValue(const NrbfMember& member) {
  if (member.type.binaryType != NrbfBinaryType::Primitive) {
    WriteSlot(member.value);
    return;
  }
  const auto* primitive = std::get_if<NrbfPrimitive>(&member.value);
  // A declared primitive is written as a bare value with no record type or tag, so a value of
  // another type would be misread and could shift what follows. Null is refused here too.
  if (primitive == nullptr || primitive->Type() != member.type.primitiveType) {
    throw std::invalid_argument("member " + member.name + " does not hold the primitive type it declares");
  }
  out_.WritePrimitive(*primitive);
}

template <typename Shared> void NrbfWriter::WriteSharedReference(const Shared& pointer) {
  // The 0 is a placeholder, replaced at once when the pointer is new. Registering the pointer
  // before its record is written lets two queued objects that name each other be written once
  // each, the later mention reusing the id.
  auto [found, isNew] = sharedIds_.try_emplace(pointer.get(), 0);
  if (isNew) {
    found->second = NextId();
    queue_.emplace_back(found->second, pointer.get());
  }
  out_.WriteMemberReference(found->second);
}

// The null test must come first, as the later branches assume a pointer that can be followed.
// Strings and primitive arrays take a new id at each slot and bypass sharedIds_.
void NrbfWriter::WriteSlot(const NrbfValue& value) {
  if (IsNull(value)) {
    out_.WriteObjectNull();
  } else if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) {
    // Here the declared type is not primitive, so the value carries its own type along.
    out_.WriteMemberPrimitiveTyped(*primitive);
  } else if (const std::string* text = value.Text()) {
    out_.WriteObjectString(NextId(), *text);
  } else if (const NrbfPrimitiveArray* primitives = value.Primitives()) {
    int32_t id = NextId();
    queue_.emplace_back(id, primitives);
    out_.WriteMemberReference(id);
  } else if (const auto* object = std::get_if<std::shared_ptr<NrbfObject>>(&value)) {
    WriteSharedReference(*object);
  } else {
    WriteSharedReference(std::get<std::shared_ptr<NrbfValueArray>>(value));
  }
}

void NrbfWriter::WriteValueArray(int32_t id, const NrbfValueArray& array) {
  const NrbfTypeInfo& type = array.elementType;
  if (type.binaryType == NrbfBinaryType::Primitive) {
    throw std::invalid_argument("an array of primitives belongs in NrbfPrimitiveArray");
  }
  // For a one-dimensional array the length comes from the elements themselves, not from the
  // lengths field.
  auto length = static_cast<int32_t>(array.elements.size());
  bool single = array.lengths.size() <= 1;
  if (single && type.binaryType == NrbfBinaryType::Object) {
    out_.WriteArraySingleObjectHeader(id, length);
  } else if (single && type.binaryType == NrbfBinaryType::String) {
    out_.WriteArraySingleStringHeader(id, length);
  } else {
    // The library record has to be out before the array header starts. Lengths of {2, 3} give a
    // rectangular header, which needs six elements to follow in row-major order.
    int32_t libraryId = type.binaryType == NrbfBinaryType::Class ? LibraryId(type.libraryName) : 0;
    std::vector<int32_t> lengths = single ? std::vector<int32_t>{length} : array.lengths;
    auto arrayType = single ? NrbfBinaryArrayType::Single : NrbfBinaryArrayType::Rectangular;
    out_.WriteBinaryArrayHeader(id, arrayType, lengths, type, libraryId);
  }
  WriteElements(array.elements);
}

// Joins neighbouring nulls into one record. For a, null, null, null, b it writes a, a run of 3,
// then b, with i going 0, 1, 4, 5.
void NrbfWriter::WriteElements(std::span<const NrbfValue> elements) {
  size_t i = 0;
  while (i < elements.size()) {
    size_t runEnd = i;
    while (runEnd < elements.size() && IsNull(elements[runEnd])) ++runEnd;
    size_t nulls = runEnd - i;
    if (nulls == 1) {
      out_.WriteObjectNull();
    } else if (nulls > 1) {
      out_.WriteObjectNullMultiple(static_cast<int32_t>(nulls));
    } else {
      WriteSlot(elements[i]);
      // An empty run leaves runEnd at i, so without this step the loop would not advance.
      runEnd = i + 1;
    }
    i = runEnd;
  }
}

} // namespace eng
