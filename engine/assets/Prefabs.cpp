/*
 * Builds copies of templates into a scene through a TemplateInstantiator and turns its AssetError
 * into a log line or an error text. Building, resolving references, naming, placing and bringing
 * to life happen in that order, and the copy is dormant until the last step. A failed build is
 * abandoned, so that no half-built objects stay in the scene.
 */
#include "engine/assets/Prefabs.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateInstantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

SceneObject* Build(Scene& scene, std::string_view path, Transform* parent, std::string* error) {
  TemplateInstantiator builder(scene);
  try {
    auto file = Assets::Instance().LoadTemplate(path);
    SceneObject* root = builder.BuildTemplate(*file, parent);
    builder.ResolveReferences();
    return root;
  } catch (const AssetError& e) {
    builder.Abandon();
    if (error) *error = e.what();
    return nullptr;
  }
}

} // namespace

namespace {

// Builds a copy named as a copy, placed where asked (or where the template puts it), and brings it to life.
SceneObject* PlaceCopy(Scene& scene, std::string_view path, Transform* parent, const Vector3* position,
                       const Quaternion* rotation) {
  std::string error;
  SceneObject* root = Build(scene, path, parent, &error);
  if (!root) {
    Log::Error(error);
    return nullptr;
  }
  // The suffix comes after Build because references find the root by the name it has in the file.
  root->SetName(root->Name() + Prefabs::kCloneSuffix);
  if (position) root->GetTransform().SetPosition(*position);
  if (rotation) root->GetTransform().SetRotation(*rotation);
  // This comes last, so that the copy has its final name and place by then.
  scene.BringToLife(*root);
  return root;
}

} // namespace

SceneObject* Prefabs::Instantiate(Scene& scene, std::string_view path, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
  return PlaceCopy(scene, path, parent, &position, &rotation);
}

SceneObject* Prefabs::Instantiate(Scene& scene, std::string_view path, Transform* parent) {
  return PlaceCopy(scene, path, parent, nullptr, nullptr);
}

bool Prefabs::Exists(std::string_view path) { return Assets::Instance().Exists(ResourceKind::Template, path); }

bool Prefabs::Check(Scene& scene, std::string_view path, std::string* error) {
  TemplateInstantiator builder(scene);
  try {
    auto file = Assets::Instance().ParseFile(path, ResourceKind::Template);
    builder.BuildTemplate(*file, nullptr);
    builder.ResolveReferences();
    // The objects were needed only for the check, so they go on success as well; none of them is
    // brought to life.
    builder.Abandon();
    return true;
  } catch (const AssetError& e) {
    builder.Abandon();
    if (error) *error = e.what();
    return false;
  }
}

} // namespace eng
