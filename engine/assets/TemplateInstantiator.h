#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPlace.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/TemplateFile.h"

namespace eng {

class Scene;
class SceneObject;
class Transform;

// Builds object trees from template and scene files: objects, components with their fields,
// template children with overrides, then the references between objects of one file. The trees are
// dormant until the caller brings them to life; on failure Abandon removes everything built.
class TemplateInstantiator {
public:
  explicit TemplateInstantiator(Scene& scene, bool checkResources = true);
  ~TemplateInstantiator();
  TemplateInstantiator(const TemplateInstantiator&) = delete;
  TemplateInstantiator& operator=(const TemplateInstantiator&) = delete;

  SceneObject* BuildTemplate(const TemplateFile& file, Transform* parent);
  std::vector<SceneObject*> BuildScene(const TemplateFile& file);
  void ResolveReferences();
  void Abandon();

  // What one build keeps track of; emptied and handed to the next build when it ends.
  struct Lists {
    std::vector<std::pair<size_t, SceneObject*>> tops; // the top objects of each file instance
    std::vector<PendingReference> references;
    std::vector<SceneObject*> created;
  };

private:

  struct NodeKeys;

  SceneObject* BuildNode(const nlohmann::json& node, Transform* parent, const std::string& file, size_t context,
                         const std::string& objectPath);
  SceneObject* BuildTemplateNode(const NodeKeys& keys, Transform* parent, const std::string& file, size_t context,
                                 const std::string& objectPath);
  void ApplyObjectKeys(SceneObject& object, const NodeKeys& keys, const AssetPlace& where);
  void AddComponents(SceneObject& object, const nlohmann::json& list, const AssetPlace& where, size_t context,
                     bool mergeIntoExisting);
  // Checks a component entry's class and notes its factory in the plan.
  static void FindClass(const nlohmann::json& entry, const AssetPlace& where, size_t index, ComponentPlan& plan);
  void AddChildren(SceneObject& object, const nlohmann::json& list, const std::string& file, size_t context,
                   const std::string& objectPath);
  void ApplyOverrides(SceneObject& root, const nlohmann::json& list, const std::string& file, size_t context,
                      const std::string& objectPath);
  SceneObject* ResolvePath(const std::string& path, size_t context) const;

  Scene& scene_;
  bool checkResources_;
  const TemplateFile* file_ = nullptr; // the file whose objects are being built
  size_t contexts_ = 0; // file instances begun
  Lists lists_;
  int depth_ = 0;       // templates inside templates
  int objectDepth_ = 0; // objects inside objects, across templates
};

} // namespace eng
