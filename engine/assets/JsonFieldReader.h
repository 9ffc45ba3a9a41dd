#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPlace.h"
#include "engine/assets/FieldPlan.h"
#include "engine/assets/FieldVisitor.h"

namespace eng {

// A reference written in a file, resolved once the whole tree of that file exists.
struct PendingReference {
  ObjectRefBinding binding;
  std::string path;
  std::string where; // file and field, for the error line
  size_t context;    // which file instance the path is relative to
};

// Reads a component's fields from its JSON object. Every key must name a field; values must have the
// field's type. Failures throw AssetError naming the file and the field.
class JsonFieldReader final : public FieldVisitor {
public:
  JsonFieldReader(const nlohmann::json& object, const AssetPlace& where, std::vector<PendingReference>& references,
                  size_t context, bool checkResources);

  void Visit(const char* name, int& value) override;
  void Visit(const char* name, float& value) override;
  void Visit(const char* name, bool& value) override;
  void Visit(const char* name, std::string& value) override;
  void Visit(const char* name, Vector2& value) override;
  void Visit(const char* name, Vector3& value) override;
  void Visit(const char* name, Color& value) override;
  void Visit(const char* name, ResourceRef& value) override;
  void VisitEnum(const char* name, int& value, std::span<const char* const> memberNames) override;
  void VisitObjectRef(const char* name, ObjectRefBinding binding) override;
  void VisitArray(const char* name, ArrayAccess& array) override;
  void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) override;
  void OutOfRange(const char* name, const FieldRange& range) override;

  // Reads the fields as the plan says when it is complete (and learns it otherwise); Finish marks a
  // learnt plan complete once the whole entry was read.
  void UsePlan(FieldPlan& plan);
  void Finish();

  // Throws when the object has keys that no field took (besides the given reserved ones).
  void RejectUnknownKeys(std::initializer_list<std::string_view> reserved) const;

private:
  // The value for a field, or null when the file leaves it at its default.
  const nlohmann::json* Take(const char* name);
  std::string FieldPath(const char* name) const;
  std::string Where() const { return where_.Text(); }
  [[noreturn]] void Fail(const char* name, const std::string& message) const;
  float Number(const char* name, const nlohmann::json& v) const;
  void NoteTaken(const nlohmann::json* value);
  // Every field came from a complete plan, in its order, to its end.
  bool FollowedWholePlan() const;
  // Whether a field took the value, by key or from the plan.
  bool WasTaken(const nlohmann::json* value) const;

  const nlohmann::json& object_;
  const nlohmann::json* element_ = nullptr; // set while visiting an array element
  std::string ownWhere_; // the text of a record's place, which where_ then shows
  AssetPlace where_;
  // The array element being visited, inside the elements around it: "rows[2]", "grid[1][3]".
  struct ElementPart {
    const ElementPart* outer;
    const char* array;
    size_t index;
  };
  static std::string PrefixText(const ElementPart* part);
  const ElementPart* elementPart_ = nullptr; // meaningful while element_ is set
  std::vector<const nlohmann::json*> taken_; // values of the object that a field took
  FieldPlan* plan_ = nullptr;
  bool learning_ = false; // the plan is being written rather than followed
  size_t step_ = 0;
  bool tookFromPlan_ = false; // the last field's value came from the plan
  std::vector<PendingReference>& references_;
  size_t context_;
  bool checkResources_;
};

} // namespace eng
