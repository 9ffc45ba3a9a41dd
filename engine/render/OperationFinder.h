#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/FieldVisitor.h"

namespace eng {

class SceneObject;

// Finds the operation registered under a name in the fields of an object's components (what
// animation events call).
class OperationFinder final : public FieldVisitor {
public:
  using Operation = std::function<void(std::string_view)>;
  // The first component's operation of that name, or an empty function.
  static Operation Find(SceneObject& object, std::string_view name);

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
  void VisitOperation(const char* name, Operation op) override;

private:
  explicit OperationFinder(std::string_view name) : name_(name) {}
  std::string_view name_;
  Operation found_;
};

} // namespace eng
