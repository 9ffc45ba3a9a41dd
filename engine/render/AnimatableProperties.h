#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/SceneObject.h"

namespace eng {

// What animator tracks can drive, keyed by component type and property name. The engine registers
// the object's own properties ("Transform": position, scale, rotation; "SceneObject": active) and
// the sprite's ("SpriteRenderer": color, alpha); other modules add theirs (the interface its rects,
// images and labels) from their own files:
//   AnimatableProperties::Instance().Add<Image>("Image", "alpha", 1, false,
//       [](Image& image, const float* v) { ... });
class AnimatableProperties {
public:
  // Applies sampled values to one object's component.
  using Setter = std::function<void(const float* values)>;
  struct Property {
    int valueCount = 1; // numbers per key (a colour has four, a position three)
    bool stepped = false;
    // A setter for the object, or an empty one when the object lacks the component.
    std::function<Setter(SceneObject&)> bind;
  };

  static AnimatableProperties& Instance();

  bool Add(std::string component, std::string property, Property description);
  template <class C>
  bool Add(std::string component, std::string property, int valueCount, bool stepped, void (*apply)(C&, const float*)) {
    return Add(std::move(component), std::move(property),
               Property{valueCount, stepped, [apply](SceneObject& o) -> Setter {
                          C* c = FindOn<C>(o);
                          if (!c) return {};
                          return [c, apply](const float* v) { apply(*c, v); };
                        }});
  }
  const Property* Find(std::string_view component, std::string_view property) const;
  // The component a track means when its file names only the property ("position": "Transform").
  static std::string_view DefaultComponent(std::string_view property);

private:
  AnimatableProperties();
  template <class C> static C* FindOn(SceneObject& o);
  std::map<std::pair<std::string, std::string>, Property, std::less<>> properties_;
};

} // namespace eng

template <class C> C* eng::AnimatableProperties::FindOn(SceneObject& o) {
  if constexpr (std::is_same_v<C, SceneObject>) return &o;
  else if constexpr (std::is_same_v<C, Transform>) return &o.GetTransform();
  else return o.GetComponent<C>();
}
