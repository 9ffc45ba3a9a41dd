/*
 * Keeps a table from component type and property name to the values per key, the stepped flag and
 * a function that binds a setter to one object. The animation loader asks Find while reading a
 * track, and Animator asks again to bind it to its target. A property must be added before an
 * animator file using it is read, since the loader refuses a track it can't find here.
 */
#include "engine/render/AnimatableProperties.h"

#include "engine/core/Quaternion.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

AnimatableProperties& AnimatableProperties::Instance() {
  static AnimatableProperties instance;
  return instance;
}

AnimatableProperties::AnimatableProperties() {
  Add<Transform>("Transform", "position", 3, false, [](Transform& t, const float* v) { t.SetLocalPosition({v[0], v[1], v[2]}); });
  Add<Transform>("Transform", "scale", 3, false, [](Transform& t, const float* v) { t.SetLocalScale({v[0], v[1], v[2]}); });
  Add<Transform>("Transform", "rotation", 1, false, [](Transform& t, const float* v) { t.SetLocalRotation(Quaternion::EulerZ(v[0])); });
  Add<SceneObject>("SceneObject", "active", 1, true, [](SceneObject& o, const float* v) {
    // The loader turns true into 1 and false into 0. SetActive is called only on a real change,
    // although the pose is applied again each step.
    bool active = v[0] >= 0.5f;
    if (o.ActiveSelf() != active) o.SetActive(active);
  });
  Add<SpriteRenderer>("SpriteRenderer", "color", 4, false,
                      [](SpriteRenderer& s, const float* v) { s.SetColor({v[0], v[1], v[2], v[3]}); });
  Add<SpriteRenderer>("SpriteRenderer", "alpha", 1, false, [](SpriteRenderer& s, const float* v) {
    Color c = s.GetColor();
    c.a = v[0];
    s.SetColor(c);
  });
}

// Returns true for a new pair and false when an earlier description was replaced.
bool AnimatableProperties::Add(std::string component, std::string property, Property description) {
  return properties_.insert_or_assign({std::move(component), std::move(property)}, std::move(description)).second;
}

const AnimatableProperties::Property* AnimatableProperties::Find(std::string_view component, std::string_view property) const {
  auto it = properties_.find(std::pair<std::string, std::string>(component, property));
  return it == properties_.end() ? nullptr : &it->second;
}

// An unknown name also falls to SpriteRenderer, where Find then returns null and the loader
// reports it.
std::string_view AnimatableProperties::DefaultComponent(std::string_view property) {
  if (property == "position" || property == "scale" || property == "rotation") return "Transform";
  if (property == "active") return "SceneObject";
  return "SpriteRenderer";
}

} // namespace eng
