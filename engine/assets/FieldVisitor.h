#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

namespace eng {

class Component;
class SceneObject;

// Names of an enumeration's members, in value order from 0: declare with ENG_ENUM_NAMES.
template <class E> struct EnumNames;

// Binds a reference field (an object path in a file) to the object or component it names.
struct ObjectRefBinding {
  // Receives the object (or null); returns false when the object lacks the wanted component.
  std::function<bool(SceneObject*)> assign;
  const char* wanted; // "object" or the component's description, for error lines
};

// The values a number field may take: from low (or just above it) to high.
struct FieldRange {
  float low;
  float high;
  bool lowIncluded = true;

  bool Holds(float value) const { return (lowIncluded ? value >= low : value > low) && value <= high; }
  std::string Text() const;
};

// Sequence access for array fields, so every visitor handles any element type.
class ArrayAccess {
public:
  virtual ~ArrayAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void VisitElement(class FieldVisitor& visitor, size_t index) = 0;
};

// A component lists its wired fields once, in Fields(FieldVisitor&); loaders, the content check and
// debug dumps are visitors. Fields are named exactly as the class declares them. Inside arrays and
// records a visitor is called with the element's name as null.
class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char* name, int& value) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, Vector2& value) = 0;
  virtual void Visit(const char* name, Vector3& value) = 0;
  virtual void Visit(const char* name, Color& value) = 0;
  virtual void Visit(const char* name, ResourceRef& value) = 0;
  virtual void VisitEnum(const char* name, int& value, std::span<const char* const> memberNames) = 0;
  virtual void VisitObjectRef(const char* name, ObjectRefBinding binding) = 0;
  virtual void VisitArray(const char* name, ArrayAccess& array) = 0;
  virtual void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) = 0;
  // A named operation that animation events may call (no wired value).
  virtual void VisitOperation(const char* /*name*/, std::function<void(std::string_view)> /*op*/) {}

  template <class T> void Field(const char* name, T& value);
  // A field whose value must stay in a range the engine can use (a radius Box2D can build, a
  // damping that does not run backwards); a vector's coordinates are each held to the range.
  void Field(const char* name, float& value, FieldRange range);
  void Field(const char* name, Vector2& value, FieldRange range);
  // Loaders refuse the file at a value outside its range; other visitors let it pass.
  virtual void OutOfRange(const char* /*name*/, const FieldRange& /*range*/) {}

  void Operation(const char* name, std::function<void()> op) {
    VisitOperation(name, [op = std::move(op)](std::string_view) { op(); });
  }
  void Operation(const char* name, std::function<void(std::string_view)> op) { VisitOperation(name, std::move(op)); }
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };
template <class T> concept HasEnumNames = requires { EnumNames<T>::names; };

template <class V> class VectorAccess final : public ArrayAccess {
public:
  explicit VectorAccess(V& v) : v_(v) {}
  size_t Size() const override { return v_.size(); }
  void Resize(size_t n) override { v_.resize(n); }
  void VisitElement(FieldVisitor& visitor, size_t index) override { visitor.Field(nullptr, v_[index]); }

private:
  V& v_;
};
} // namespace detail

template <class T> void FieldVisitor::Field(const char* name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    static_assert(detail::HasEnumNames<T>, "declare the enumeration's names with ENG_ENUM_NAMES");
    int raw = static_cast<int>(value);
    VisitEnum(name, raw, std::span<const char* const>(EnumNames<T>::names));
    value = static_cast<T>(raw);
  } else if constexpr (detail::IsVector<T>::value) {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<char> for flags");
    detail::VectorAccess<T> access(value);
    VisitArray(name, access);
  } else if constexpr (std::is_same_v<T, SceneObject*>) {
    VisitObjectRef(name, {[&value](SceneObject* o) { value = o; return true; }, "object"});
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
    using C = std::remove_pointer_t<T>;
    VisitObjectRef(name, {[&value](SceneObject* o) {
                            value = o ? o->template GetComponent<C>() : nullptr;
                            return o == nullptr || value != nullptr;
                          },
                          "component"});
  } else if constexpr (std::is_base_of_v<ResourceRef, T>) {
    Visit(name, static_cast<ResourceRef&>(value));
  } else if constexpr (detail::HasFields<T>) {
    VisitRecord(name, [&value](FieldVisitor& v) { value.Fields(v); });
  } else {
    Visit(name, value);
  }
}

} // namespace eng

// Declares the member names of an enumeration whose values run 0, 1, 2, ...
#define ENG_ENUM_NAMES(Enum, ...)                                   \
  template <> struct eng::EnumNames<Enum> {                         \
    static constexpr const char* names[] = {__VA_ARGS__};           \
  }
