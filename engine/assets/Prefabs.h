#pragma once
#include <string>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {

class Scene;
class SceneObject;
class Transform;

// Instantiates templates by resource path ("Prefabs/_Scene Elements/_Waves/Sound Wave"). The copy's
// root keeps the template's name with the suffix "(Clone)"; its children keep their exact names.
// A template that cannot load is one error line naming the file and the field, and null.
class Prefabs {
public:
  static SceneObject* Instantiate(Scene& scene, std::string_view path, Vector3 position, Quaternion rotation,
                                  Transform* parent = nullptr);
  static SceneObject* Instantiate(Scene& scene, std::string_view path, Transform* parent = nullptr);
  static bool Exists(std::string_view path);
  // Loads and checks a template without keeping a copy; false and *error when it is broken.
  static bool Check(Scene& scene, std::string_view path, std::string* error);

  static constexpr const char* kCloneSuffix = "(Clone)";
};

} // namespace eng
