#pragma once
#include "engine/serialization/NrbfMember.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// An object of a binary object stream: its class, the library that defines it (empty for the
// runtime's own classes) and its members in declaration order.
class NrbfObject {
public:
  NrbfObject() = default;
  NrbfObject(std::string className, std::string libraryName)
      : className_(std::move(className)), libraryName_(std::move(libraryName)) {}

  const std::string& ClassName() const { return className_; }
  const std::string& LibraryName() const { return libraryName_; }
  bool IsSystemClass() const { return libraryName_.empty(); }

  std::vector<NrbfMember>& Members() { return members_; }
  const std::vector<NrbfMember>& Members() const { return members_; }

  // Adds a member declared as the type that fits its value.
  void Add(std::string name, NrbfValue value);
  void Add(std::string name, NrbfTypeInfo type, NrbfValue value);
  // The member of that name, or null when the object has none.
  const NrbfMember* Find(std::string_view name) const;

private:
  std::string className_;
  std::string libraryName_;
  std::vector<NrbfMember> members_;
};

} // namespace eng
