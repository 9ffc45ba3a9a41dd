/*
 * Looks up an operation by name by having components describe their fields to a visitor that
 * ignores data and keeps the matching operation. Find splits off an optional component name, walks
 * the object's components in order and returns the first match.
 */
#include "engine/ui/OperationCall.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"

namespace eng {

namespace {

// Looks at the operations of a component and keeps the one with the wanted name.
class OperationFinder final : public FieldVisitor {
public:
  // Only a view of the name is kept, so the text must outlive the finder, as it does within Find.
  explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
  OperationCall::Op found;

  void Visit(const char*, int&) override {}
  void Visit(const char*, float&) override {}
  void Visit(const char*, bool&) override {}
  void Visit(const char*, std::string&) override {}
  void Visit(const char*, Vector2&) override {}
  void Visit(const char*, Vector3&) override {}
  void Visit(const char*, Color&) override {}
  void Visit(const char*, ResourceRef&) override {}
  void VisitEnum(const char*, int&, std::span<const char* const>) override {}
  void VisitObjectRef(const char*, ObjectRefBinding) override {}
  void VisitArray(const char*, ArrayAccess&) override {}
  void VisitRecord(const char*, const std::function<void(FieldVisitor&)>&) override {}
  void VisitOperation(const char* name, std::function<void(std::string_view)> op) override {
    // The first match wins when a component offers the same name twice.
    if (!found && name && wanted_ == name) found = std::move(op);
  }

private:
  std::string_view wanted_;
};

} // namespace

OperationCall::Op OperationCall::Find(SceneObject& object, std::string_view name) {
  std::string_view component;
  // Splits at the first dot: "Door.Open" searches components of type Door for Open, while "Open"
  // alone searches them all.
  if (size_t dot = name.find('.'); dot != std::string_view::npos) {
    component = name.substr(0, dot);
    name = name.substr(dot + 1);
  }
  for (auto& c : object.Components()) {
    if (!component.empty() && c->TypeName() != component) continue;
    OperationFinder finder(name);
    c->Fields(finder);
    if (finder.found) return finder.found;
  }
  return {};
}

} // namespace eng
