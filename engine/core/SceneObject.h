#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

namespace detail {
// One distinct address per component type, naming it in the lookups an object keeps.
template <class T> inline char componentTypeKey = 0;
} // namespace detail

// A thing in the scene: a name, a tag, a physics layer, an active flag, a transform and components.
class SceneObject {
public:
  SceneObject(Scene& scene, std::string name, uint64_t serial);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  static constexpr std::string_view kDefaultTag = "Untagged";
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // The object's own flag, and whether it and all its ancestors are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return scene_; }
  uint64_t Serial() const { return serial_; }
  bool IsDestroyPending() const { return destroyPending_; }
  bool SurvivesSceneLoad() const { return survivesLoad_; }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The first component of type T (or derived from it). The answer is kept for the few types asked
  // for lately, until the object's list of components changes.
  template <class T> T* GetComponent() const {
    const void* key = &detail::componentTypeKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_[nextLookup_] = {key, const_cast<void*>(static_cast<const void*>(found))};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
    return found;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first over this object and its descendants.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->Object().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->Object().template GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T> T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->Object().template GetComponent<T>()) return c;
    return nullptr;
  }

  // Adds a component; on an active object it is created (and enabled) at once.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  // Room for this many components in all, for a builder that knows how many are coming.
  void ReserveComponents(size_t count);

  // A child (or descendant "a/b") by exact name, active or not.
  SceneObject* FindChild(std::string_view nameOrPath) const;

private:
  friend class Scene;
  friend class Transform;
  void OnParentChanged();
  // The list of components changed: the kept lookups are forgotten.
  void ForgetLookups() const { lookups_ = {}; }

  Scene& scene_;
  std::string name_;
  std::string tag_{kDefaultTag};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool survivesLoad_ = false;
  bool live_ = false; // part of the running scene (lifecycle calls happen)
  uint64_t serial_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
  };
  static constexpr size_t kLookups = 4;
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable uint8_t nextLookup_ = 0;
};

} // namespace eng
