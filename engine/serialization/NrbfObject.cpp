/*
 * Keeps members in a vector in the order they were added and finds them by a linear search on the
 * name.
 */
#include "engine/serialization/NrbfObject.h"

namespace eng {

void NrbfObject::Add(std::string name, NrbfValue value) {
  NrbfTypeInfo type = NrbfTypeInfo::Infer(value);
  Add(std::move(name), std::move(type), std::move(value));
}

void NrbfObject::Add(std::string name, NrbfTypeInfo type, NrbfValue value) {
  members_.push_back({std::move(name), std::move(type), std::move(value)});
}

// The first of several equal names wins. The pointer is good only until members are next added or
// removed.
const NrbfMember* NrbfObject::Find(std::string_view name) const {
  for (const NrbfMember& member : members_) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

} // namespace eng
