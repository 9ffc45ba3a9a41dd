/*
 * Setters here store the new state first and then pass the news on. The scene hears of active
 * flags, names, tags, parents and new components, while a layer change goes to the transform's
 * observers.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name, uint64_t serial)
    : scene_(scene), name_(std::move(name)), serial_(serial), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32 || layer == layer_) return;
  layer_ = layer;
  transform_.TellObservers();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_.OnActiveFlagChanged(*this);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  components_.push_back(std::move(component));
  // A kept lookup may hold null for a type this component now provides, so the lookups go before
  // the scene hears of it.
  ForgetLookups();
  scene_.OnComponentAttached(*this, *raw);
  return raw;
}

void SceneObject::ReserveComponents(size_t count) { components_.reserve(count); }

SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
  Transform* t = transform_.Find(nameOrPath);
  // An empty path makes Find return the starting transform, which is no child, so it counts as not
  // found.
  return t && t != &transform_ ? &t->Object() : nullptr;
}

void SceneObject::SetName(std::string name) {
  name_ = std::move(name);
  scene_.StructureChangedKeepingTypeFinds();
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string previous = std::move(tag_);
  tag_ = std::move(tag);
  scene_.TagChanged(*this, previous);
}

void SceneObject::OnParentChanged() { scene_.OnActiveFlagChanged(*this); }

} // namespace eng
