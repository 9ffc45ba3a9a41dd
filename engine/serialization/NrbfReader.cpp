/*
 * Decodes a stream in two phases. First ReadStream walks the records up to MessageEnd, filing each
 * object, string and array under its id in definitions_ and noting references in fixups_. Then
 * ResolveReferences fills the noted slots, and CheckGraphShape refuses cycles and deep nesting,
 * which can only be judged once all links are in place. ReadDefinition and ReadSlot call each
 * other for objects written inline, with depth bounding that recursion. A reader serves one
 * stream: Read builds it, takes the root and lets the destructor unlink whatever the root does not
 * reach.
 */
#include "engine/serialization/NrbfReader.h"

#include "engine/serialization/NrbfError.h"

#include <algorithm>

namespace eng {
namespace {

// Checked before the lengths are read, so a damaged rank cannot drive a long loop.
constexpr int kMaxRank = 32;
// What the decoded graph may take in memory: a saved game decodes to about ten times its size, so
// this leaves room for any honest stream while a hostile one (a string referenced from a million
// members, a long run of nulls) is refused before it is built.
constexpr int64_t kMinimumByteBudget = int64_t{4} << 20;
// The two limits meet at 65536 stream bytes (65536 * 64 = 4 MiB): smaller streams get the minimum,
// and a 1 MiB stream gets 64 MiB.
constexpr int64_t kDecodedBytesPerStreamByte = 64;

[[noreturn]] void Invalid(const std::string& detail) { throw NrbfError(NrbfError::Kind::Invalid, detail); }

NrbfRecordType ToRecordType(uint8_t byte) {
  auto type = NrbfRecordTypeFromByte(byte);
  if (!type) Invalid("unknown record type " + std::to_string(byte));
  return *type;
}

NrbfPrimitiveType ToPrimitiveType(uint8_t byte) {
  auto type = NrbfPrimitiveTypeFromByte(byte);
  if (!type) Invalid("unknown primitive type " + std::to_string(byte));
  return *type;
}

// Heap text a type declaration carries, which sizeof(NrbfMember) does not include.
int64_t OwnBytes(const NrbfTypeInfo& type) {
  return static_cast<int64_t>(type.className.size() + type.libraryName.size());
}

// The shared nodes a value links to: what reference cycles and nesting depth are measured over.
const void* NodeOf(const NrbfValue& value) {
  // Objects and value arrays are the only values that can hold further links. Anything else gives
  // null and counts as a leaf.
  if (const auto* object = std::get_if<std::shared_ptr<NrbfObject>>(&value)) return object->get();
  if (const auto* array = std::get_if<std::shared_ptr<NrbfValueArray>>(&value)) return array->get();
  return nullptr;
}

} // namespace

NrbfReader::NrbfReader(std::span<const uint8_t> bytes)
    : in_(bytes),
      byteBudget_(std::max<int64_t>(kMinimumByteBudget, static_cast<int64_t>(bytes.size()) * kDecodedBytesPerStreamByte)) {}

// allObjects_ and allArrays_ still own every node here, so clearing the links only lowers
// reference counts and no destructor cascades. Clearing also breaks cycles, which shared pointers
// would otherwise keep alive. When reading threw, reachable_ is still empty and everything is
// unlinked.
NrbfReader::~NrbfReader() {
  for (const auto& object : allObjects_) {
    if (!reachable_.contains(object.get())) object->Members().clear();
  }
  for (const auto& array : allArrays_) {
    if (!reachable_.contains(array.get())) array->elements.clear();
  }
}

NrbfValue NrbfReader::Read(std::span<const uint8_t> bytes) {
  int64_t decodedBytes = 0;
  return Read(bytes, decodedBytes);
}

// decodedBytes is written only on success; when ReadStream throws it keeps the value the caller
// passed in.
NrbfValue NrbfReader::Read(std::span<const uint8_t> bytes, int64_t& decodedBytes) {
  NrbfReader reader(bytes);
  NrbfValue root = reader.ReadStream();
  decodedBytes = reader.chargedBytes_;
  return root;
}

// The steps after the loop depend on their order: references may point forward, so they are
// resolved only when every record is in, and the shape check needs the resolved links. Bytes after
// MessageEnd are not looked at.
NrbfValue NrbfReader::ReadStream() {
  ReadHeader();
  for (;;) {
    NrbfRecordType type = ToRecordType(in_.ReadByte());
    if (type == NrbfRecordType::MessageEnd) break;
    if (type == NrbfRecordType::BinaryLibrary) {
      ReadLibrary();
    } else {
      // Top-level objects start at depth 0. The returned id is not needed, because the definition
      // is already filed.
      ReadDefinition(type, 0);
    }
  }
  if (!definitions_.contains(rootId_)) Invalid("the root object " + std::to_string(rootId_) + " is missing");
  ResolveReferences();
  NrbfValue root = TakeDefinition(rootId_);
  CheckGraphShape(root);
  return root;
}

void NrbfReader::ReadHeader() {
  // Tested separately so that an empty stream gets its own detail text rather than that of a cut
  // record.
  if (in_.AtEnd()) throw NrbfError(NrbfError::Kind::Truncated, "empty stream");
  if (ToRecordType(in_.ReadByte()) != NrbfRecordType::SerializedStreamHeader) Invalid("no stream header");
  rootId_ = in_.ReadInt32();
  in_.ReadInt32(); // header id: only remoting calls use it
  int32_t major = in_.ReadInt32();
  int32_t minor = in_.ReadInt32();
  if (major != 1 || minor != 0) Invalid("format version " + std::to_string(major) + "." + std::to_string(minor));
}

void NrbfReader::ReadLibrary() {
  int32_t id = in_.ReadInt32();
  std::string name = in_.ReadLengthPrefixedString();
  // emplace leaves an existing entry alone and reports false, which is how a repeated id is
  // noticed.
  if (!libraries_.emplace(id, std::move(name)).second) Invalid("library id " + std::to_string(id) + " used twice");
}

// For a class's own library, which must have been announced by an earlier record.
// ReadAdditionalTypeInfo is more lenient about libraries that a member type merely mentions.
std::string NrbfReader::LibraryName(int32_t libraryId) const {
  auto found = libraries_.find(libraryId);
  if (found == libraries_.end()) Invalid("unknown library id " + std::to_string(libraryId));
  return found->second;
}

// Ids are unique over objects, strings and arrays together, since they all share this one map.
void NrbfReader::Define(int32_t id, NrbfValue value) {
  if (!definitions_.emplace(id, std::move(value)).second) Invalid("object id " + std::to_string(id) + " used twice");
}

// Either files a definition under the returned id or throws; ReadSlot relies on that when it looks
// the id up straight away. Depth grows by one for each inline level, and the limit here protects
// the call stack while reading. CheckGraphShape later measures nesting that arises through
// references.
int32_t NrbfReader::ReadDefinition(NrbfRecordType type, int depth) {
  if (depth > kMaxNesting) Invalid("objects nested too deeply");
  int32_t id = 0;
  switch (type) {
  case NrbfRecordType::ClassWithId:
  case NrbfRecordType::SystemClassWithMembers:
  case NrbfRecordType::ClassWithMembers:
  case NrbfRecordType::SystemClassWithMembersAndTypes:
  case NrbfRecordType::ClassWithMembersAndTypes: ReadClassRecord(type, depth, id); break;
  case NrbfRecordType::BinaryObjectString: {
    id = in_.ReadInt32();
    std::string text = in_.ReadLengthPrefixedString();
    ChargeBytes(static_cast<int64_t>(text.size()));
    Define(id, std::move(text));
    break;
  }
  case NrbfRecordType::ArraySinglePrimitive: ReadArraySinglePrimitive(id); break;
  case NrbfRecordType::ArraySingleObject:
  case NrbfRecordType::ArraySingleString: ReadArraySingleValues(type, depth, id); break;
  case NrbfRecordType::BinaryArray: ReadBinaryArray(depth, id); break;
  // Nulls, references, a second header or an early MessageEnd end up here when they stand where a
  // definition is needed.
  default: Invalid("record type " + std::to_string(static_cast<int>(type)) + " where an object belongs");
  }
  return id;
}

// ---- class records ----

void NrbfReader::ReadClassRecord(NrbfRecordType type, int depth, int32_t& id) {
  std::shared_ptr<const ClassLayout> layout = ReadClassLayout(type, id);
  ChargeBytes(static_cast<int64_t>(sizeof(NrbfObject) + layout->className.size() + layout->libraryName.size()));
  auto object = std::make_shared<NrbfObject>(layout->className, layout->libraryName);
  // Every object must be listed here: the destructor unlinks through this list, and
  // CheckGraphShape uses it to tell objects from arrays.
  allObjects_.push_back(object);
  // Defined before its members are read, so an inline member can refer back to it (and be caught
  // as a cycle) rather than to an unknown id.
  Define(id, object);
  ReadMembers(*object, *layout, depth);
}

// Gives the class description for a record and sets id to the new object's id. ClassWithId carries
// no description, only the id of an earlier object whose layout it reuses, so both objects share
// one ClassLayout.
std::shared_ptr<const NrbfReader::ClassLayout> NrbfReader::ReadClassLayout(NrbfRecordType type, int32_t& id) {
  if (type == NrbfRecordType::ClassWithId) {
    id = in_.ReadInt32();
    int32_t metadataId = in_.ReadInt32();
    auto found = layouts_.find(metadataId);
    if (found == layouts_.end()) Invalid("class metadata " + std::to_string(metadataId) + " is unknown");
    return found->second;
  }
  auto layout = std::make_shared<ClassLayout>();
  ReadClassInfo(*layout, id);
  bool withTypes = type == NrbfRecordType::ClassWithMembersAndTypes ||
                   type == NrbfRecordType::SystemClassWithMembersAndTypes;
  bool inLibrary = type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembers;
  layout->typed = withTypes;
  if (withTypes) {
    ReadMemberTypes(*layout);
  } else {
    // Without declared types every member counts as Object, which makes ReadMembers read a full
    // record for each one.
    layout->memberTypes.assign(layout->memberNames.size(), NrbfTypeInfo::Object());
  }
  // The library id comes after the member types in the record, so it cannot be read any earlier.
  if (inLibrary) layout->libraryName = LibraryName(in_.ReadInt32());
  // Added up once per layout and charged again by ReadMembers for each object that uses it.
  for (size_t i = 0; i < layout->memberNames.size(); ++i) {
    layout->memberBytes += static_cast<int64_t>(sizeof(NrbfMember) + layout->memberNames[i].size()) +
                           OwnBytes(layout->memberTypes[i]);
  }
  // Stored before any member is read, so an object nested inline can already name this one's id in
  // a ClassWithId record.
  layouts_[id] = layout;
  return layout;
}

void NrbfReader::ReadClassInfo(ClassLayout& layout, int32_t& id) {
  id = in_.ReadInt32();
  layout.className = in_.ReadLengthPrefixedString();
  int32_t count = in_.ReadCount("member count");
  in_.RequireItems(count, 1, "member count"); // each name takes at least its length byte
  for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(in_.ReadLengthPrefixedString());
}

// The stream holds all kind bytes first and then the extra information in the same order, hence
// two passes. For members of kinds Primitive, String and Class that is three kind bytes, then a
// primitive type byte, nothing for the String, and a class name with a library id.
void NrbfReader::ReadMemberTypes(ClassLayout& layout) {
  size_t count = layout.memberNames.size();
  in_.RequireItems(static_cast<int64_t>(count), 1, "member type count");
  std::vector<NrbfBinaryType> kinds;
  for (size_t i = 0; i < count; ++i) {
    auto kind = NrbfBinaryTypeFromByte(in_.ReadByte());
    if (!kind) Invalid("unknown member type");
    kinds.push_back(*kind);
  }
  for (NrbfBinaryType kind : kinds) layout.memberTypes.push_back(ReadAdditionalTypeInfo(kind));
}

// Must consume exactly what each kind carries, because a byte too many or too few would shift
// everything read after it.
NrbfTypeInfo NrbfReader::ReadAdditionalTypeInfo(NrbfBinaryType kind) {
  NrbfTypeInfo type;
  type.binaryType = kind;
  switch (kind) {
  case NrbfBinaryType::Primitive:
  case NrbfBinaryType::PrimitiveArray: type.primitiveType = ToPrimitiveType(in_.ReadByte()); break;
  case NrbfBinaryType::SystemClass: type.className = in_.ReadLengthPrefixedString(); break;
  case NrbfBinaryType::Class: {
    type.className = in_.ReadLengthPrefixedString();
    int32_t libraryId = in_.ReadInt32();
    // Only a declaration: a library the stream never names leaves the name empty.
    auto found = libraries_.find(libraryId);
    if (found != libraries_.end()) type.libraryName = found->second;
    break;
  }
  case NrbfBinaryType::String:
  case NrbfBinaryType::Object:
  case NrbfBinaryType::ObjectArray:
  case NrbfBinaryType::StringArray: break;
  }
  return type;
}

// Fills the members in layout order. A run of nulls covers several members with one record: a run
// of 3 met at the first of five members gives that one its null and leaves nulls at 2, so the next
// two are filled without reading, and the fourth reads a record again.
void NrbfReader::ReadMembers(NrbfObject& object, const ClassLayout& layout, int depth) {
  int64_t nulls = 0;
  // Every object of a class copies its member names and types, however few bytes its record took.
  ChargeBytes(layout.memberBytes);
  for (size_t i = 0; i < layout.memberNames.size(); ++i) {
    const NrbfTypeInfo& type = layout.memberTypes[i];
    if (nulls > 0) {
      // Primitive members are raw bytes with no record in front, so a null record can never stand
      // for one.
      if (type.binaryType == NrbfBinaryType::Primitive) Invalid("a run of nulls over a primitive member");
      --nulls;
      object.Add(layout.memberNames[i], type, NrbfNull{});
      continue;
    }
    if (type.binaryType == NrbfBinaryType::Primitive) {
      object.Add(layout.memberNames[i], type, in_.ReadPrimitive(type.primitiveType));
      continue;
    }
    Slot slot = ReadSlot(depth + 1);
    nulls = slot.furtherNulls;
    NrbfTypeInfo declared = layout.typed ? type : NrbfTypeInfo::Infer(slot.value);
    object.Add(layout.memberNames[i], std::move(declared), std::move(slot.value));
    // Keeps the object and an index rather than the member's address, because the vector may move
    // its members as it grows. The object itself stays put, owned by allObjects_.
    if (slot.isReference) fixups_.push_back({&object, nullptr, object.Members().size() - 1, slot.referenceId});
  }
  // A run has to end within the object in which it began.
  if (nulls > 0) Invalid("a run of nulls longer than the members of " + layout.className);
}

// ---- member and element records ----

NrbfReader::Slot NrbfReader::ReadSlot(int depth) {
  for (;;) {
    NrbfRecordType type = ToRecordType(in_.ReadByte());
    Slot slot;
    switch (type) {
    case NrbfRecordType::BinaryLibrary: ReadLibrary(); continue;
    case NrbfRecordType::ObjectNull: return slot;
    case NrbfRecordType::ObjectNullMultiple256:
    case NrbfRecordType::ObjectNullMultiple: {
      int64_t count = type == NrbfRecordType::ObjectNullMultiple256 ? in_.ReadByte() : in_.ReadCount("null count");
      // The slot itself takes the first null, so a count of 5 leaves furtherNulls at 4, while a
      // count of 0 would leave -1.
      if (count < 1) Invalid("an empty run of nulls");
      slot.furtherNulls = count - 1;
      return slot;
    }
    case NrbfRecordType::MemberReference:
      // Not looked up yet, since the target may be defined later. The slot stays null until
      // ResolveReferences.
      slot.referenceId = in_.ReadInt32();
      slot.isReference = true;
      return slot;
    case NrbfRecordType::MemberPrimitiveTyped:
      slot.value = in_.ReadPrimitive(ToPrimitiveType(in_.ReadByte()));
      return slot;
    default: slot.value = definitions_.at(ReadDefinition(type, depth)); return slot; // inline: shared with its id
    }
  }
}

// A running total that is never given back. Reaching the budget exactly is still allowed.
void NrbfReader::ChargeBytes(int64_t bytes) {
  chargedBytes_ += bytes;
  if (chargedBytes_ > byteBudget_) Invalid("the stream decodes to more than a stream of its size can hold");
}

// ---- arrays ----

NrbfPrimitiveArray NrbfReader::ReadPrimitiveElements(NrbfPrimitiveType type, int64_t count) {
  // The order matters: the count is held against the bytes left, then against the budget, and only
  // then is memory reserved for it.
  in_.RequireItems(count, NrbfMinimumPrimitiveSize(type), "array length");
  ChargeBytes(count * static_cast<int64_t>(sizeof(NrbfPrimitive)));
  NrbfPrimitiveArray array;
  array.elementType = type;
  array.elements.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) array.elements.push_back(in_.ReadPrimitive(type));
  return array;
}

void NrbfReader::ReadArraySinglePrimitive(int32_t& id) {
  id = in_.ReadInt32();
  int32_t length = in_.ReadCount("array length");
  NrbfPrimitiveType type = ToPrimitiveType(in_.ReadByte());
  // Can be defined after its elements, unlike the other arrays, because primitives cannot refer
  // back to it.
  Define(id, ReadPrimitiveElements(type, length));
}

void NrbfReader::ReadArraySingleValues(NrbfRecordType type, int depth, int32_t& id) {
  id = in_.ReadInt32();
  int32_t length = in_.ReadCount("array length");
  auto array = std::make_shared<NrbfValueArray>();
  allArrays_.push_back(array);
  array->elementType = type == NrbfRecordType::ArraySingleString ? NrbfTypeInfo::String() : NrbfTypeInfo::Object();
  // Defined before its elements are read, so that an inline element can refer to the array that
  // holds it.
  Define(id, array);
  ReadValueElements(*array, length, depth);
}

// The general array record: any rank, optional lower bounds and a declared element type. Primitive
// elements follow as raw values and become an NrbfPrimitiveArray; all others follow as records,
// one slot at a time, and become an NrbfValueArray.
void NrbfReader::ReadBinaryArray(int depth, int32_t& id) {
  id = in_.ReadInt32();
  auto arrayType = NrbfBinaryArrayTypeFromByte(in_.ReadByte());
  if (!arrayType) Invalid("unknown array kind");
  int32_t rank = in_.ReadInt32();
  if (rank < 1 || rank > kMaxRank) Invalid("array rank " + std::to_string(rank));
  std::vector<int32_t> lengths;
  int64_t count = 1;
  for (int32_t i = 0; i < rank; ++i) {
    lengths.push_back(in_.ReadCount("array length"));
    count *= lengths.back();
    // Tested after every factor, so the product cannot overflow: both sides are below 2^31 and the
    // result is below 2^62. Lengths of 70000 and 70000 give 4.9 billion and stop here.
    if (count > INT32_MAX) Invalid("array of more than 2^31 elements");
  }
  bool withOffsets = *arrayType == NrbfBinaryArrayType::SingleOffset ||
                     *arrayType == NrbfBinaryArrayType::JaggedOffset ||
                     *arrayType == NrbfBinaryArrayType::RectangularOffset;
  // The bounds have to be consumed even though they are dropped, or the next byte would not be the
  // element kind.
  if (withOffsets) {
    for (int32_t i = 0; i < rank; ++i) in_.ReadInt32(); // lower bounds: elements are kept from index 0
  }
  auto kind = NrbfBinaryTypeFromByte(in_.ReadByte());
  if (!kind) Invalid("unknown array element type");
  NrbfTypeInfo elementType = ReadAdditionalTypeInfo(*kind);
  // Keeps the rule that one-dimensional arrays have no lengths; count already holds the only one.
  if (rank == 1) lengths.clear();
  if (elementType.binaryType == NrbfBinaryType::Primitive) {
    NrbfPrimitiveArray primitives = ReadPrimitiveElements(elementType.primitiveType, count);
    primitives.lengths = std::move(lengths);
    Define(id, std::move(primitives));
    return;
  }
  auto array = std::make_shared<NrbfValueArray>();
  allArrays_.push_back(array);
  array->elementType = std::move(elementType);
  array->lengths = std::move(lengths);
  Define(id, array);
  ReadValueElements(*array, count, depth);
}

void NrbfReader::ReadValueElements(NrbfValueArray& array, int64_t count, int depth) {
  // Runs of nulls make a long array cheap to write, so the length is charged against the budget
  // of the whole stream rather than against the bytes left.
  ChargeBytes(count * static_cast<int64_t>(sizeof(NrbfValue)));
  while (static_cast<int64_t>(array.elements.size()) < count) {
    Slot slot = ReadSlot(depth + 1);
    // Elements that remain after this one. With 4 of 10 read, left is 5: a run of 6 nulls
    // (furtherNulls 5) just fits, and a run of 7 is refused.
    int64_t left = count - static_cast<int64_t>(array.elements.size()) - 1;
    if (slot.furtherNulls > left) Invalid("a run of nulls longer than its array");
    array.elements.push_back(std::move(slot.value));
    if (slot.isReference) fixups_.push_back({nullptr, &array, array.elements.size() - 1, slot.referenceId});
    // New elements are default values, which are null. This must come after the fixup, whose index
    // is taken from the current last element.
    array.elements.resize(array.elements.size() + static_cast<size_t>(slot.furtherNulls));
  }
}

// ---- references ----

NrbfValue NrbfReader::TakeDefinition(int32_t id) {
  auto found = definitions_.find(id);
  if (found == definitions_.end()) Invalid("reference to object " + std::to_string(id) + " that is never defined");
  // Every value but a primitive is shared, so a reference costs a pointer, not a copy.
  return found->second;
}

void NrbfReader::ResolveReferences() {
  for (const Fixup& fixup : fixups_) {
    // Exactly one of object and array is set in a fixup, depending on whether ReadMembers or
    // ReadValueElements recorded it.
    NrbfValue& slot = fixup.object ? fixup.object->Members()[fixup.index].value : fixup.array->elements[fixup.index];
    slot = TakeDefinition(fixup.id);
  }
}

void NrbfReader::CheckGraphShape(const NrbfValue& root) {
  // Depth-first over shared nodes without recursion: a grey node met again is a cycle, and every
  // node's height (longest chain below it) must stay within kMaxNesting.
  struct Frame {
    const void* node;
    std::vector<const void*> children;
    size_t next = 0;
    int height = 1;
  };
  // Lists only children that are nodes themselves. The cast depends on isObject being right,
  // because the untyped pointer no longer tells an object from an array.
  auto childrenOf = [](const void* node, bool isObject) {
    std::vector<const void*> children;
    if (isObject) {
      for (const NrbfMember& m : static_cast<const NrbfObject*>(node)->Members()) {
        if (const void* child = NodeOf(m.value)) children.push_back(child);
      }
    } else {
      for (const NrbfValue& e : static_cast<const NrbfValueArray*>(node)->elements) {
        if (const void* child = NodeOf(e)) children.push_back(child);
      }
    }
    return children;
  };
  std::set<const void*> objects;
  for (const auto& object : allObjects_) objects.insert(object.get());
  std::map<const void*, int> heights; // finished nodes
  std::set<const void*> onPath;
  const void* start = NodeOf(root);
  // A root that is no node, such as a string or primitive array, links to nothing, and reachable_
  // can stay empty.
  if (start == nullptr) return;
  std::vector<Frame> stack;
  stack.push_back({start, childrenOf(start, objects.contains(start))});
  onPath.insert(start);
  while (!stack.empty()) {
    // This reference dies with the next push_back or pop_back, so each branch leaves the loop body
    // or copies what it needs first.
    Frame& top = stack.back();
    if (top.next < top.children.size()) {
      const void* child = top.children[top.next++];
      // A child still on the path is its own ancestor. One that is finished is merely shared,
      // which is allowed.
      if (onPath.contains(child)) Invalid("objects that refer to each other in a cycle");
      auto done = heights.find(child);
      if (done != heights.end()) {
        // A finished child is not walked again, so heavily shared graphs cost one visit per node
        // instead of one per path.
        top.height = std::max(top.height, done->second + 1);
        continue;
      }
      if (static_cast<int>(stack.size()) >= kMaxNesting) Invalid("objects nested too deeply");
      onPath.insert(child);
      stack.push_back({child, childrenOf(child, objects.contains(child))});
      continue;
    }
    int height = top.height;
    // The stack size alone misses depth hidden in shared parts. If a path of 200 nodes ends at a
    // finished child of height 100, the stack never holds more than 200 frames, but the heights
    // climb towards 300 and are stopped at 257.
    if (height > kMaxNesting) Invalid("objects nested too deeply");
    heights[top.node] = height;
    onPath.erase(top.node);
    stack.pop_back();
    if (!stack.empty()) stack.back().height = std::max(stack.back().height, height + 1);
  }
  // Filled only once the whole graph has passed, so after a refusal the destructor unlinks
  // everything.
  for (const auto& [node, height] : heights) reachable_.insert(node);
}

} // namespace eng
