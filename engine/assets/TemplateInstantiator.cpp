#include "engine/assets/TemplateInstantiator.h"

#include <cmath>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"

namespace eng {

using nlohmann::json;

namespace {

constexpr int kMaxTemplateDepth = 16;
// Objects are built, found and destroyed by walking their trees, so a file nesting them without end
// would exhaust the stack; no level or interface needs a tenth of this.
constexpr int kMaxObjectDepth = 100;

// Counts one level of nesting for as long as it lives.
class NestingLevel {
public:
  explicit NestingLevel(int& depth) : depth_(++depth) {}
  ~NestingLevel() { --depth_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

private:
  int& depth_;
};

const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};
const std::set<std::string> kOverrideKeys = {"path", "name", "tag", "layer", "active", "position", "rotation",
                                             "scale", "components"};

float NumberAt(const json& v, const std::string& where) {
  std::optional<float> number = JsonFloat(v);
  if (!number) throw AssetError(where + (v.is_number() ? ": expected a number that fits a float" : ": expected a number"));
  return *number;
}

// Positions and scales reach the physics engine multiplied together, so both stay far from a
// float's limits: a level is tens of units across.
constexpr FieldRange kPositionRange{-1e6f, 1e6f};
constexpr FieldRange kScaleRange{-1e4f, 1e4f};

Vector3 ReadVector(const json& v, const std::string& where, float defaultZ, const FieldRange& range) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) throw AssetError(where + ": expected [x, y] or [x, y, z]");
  Vector3 value{NumberAt(v[0], where), NumberAt(v[1], where), v.size() == 3 ? NumberAt(v[2], where) : defaultZ};
  if (!range.Holds(value.x) || !range.Holds(value.y) || !range.Holds(value.z))
    throw AssetError(where + ": expected " + range.Text() + " for each coordinate");
  return value;
}

void RejectUnknown(const json& node, const std::set<std::string>& allowed, const std::string& where) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!allowed.count(it.key())) throw AssetError(where + ": unknown key \"" + it.key() + "\"");
}

std::string StringAt(const json& node, const char* key, const std::string& where) {
  const json& v = node.at(key);
  if (!v.is_string()) throw AssetError(where + "." + key + ": expected a string");
  return v.get<std::string>();
}

} // namespace

TemplateInstantiator::TemplateInstantiator(Scene& scene, bool checkResources)
    : scene_(scene), checkResources_(checkResources) {}

SceneObject* TemplateInstantiator::BuildTemplate(const TemplateFile& file, Transform* parent) {
  size_t context = contexts_.size();
  contexts_.push_back({});
  SceneObject* root = BuildNode(file.json, parent, file.path, context, "");
  contexts_[context].tops.push_back(root);
  return root;
}

std::vector<SceneObject*> TemplateInstantiator::BuildScene(const TemplateFile& file) {
  RejectUnknown(file.json, {"objects"}, file.path);
  auto it = file.json.find("objects");
  if (it == file.json.end() || !it->is_array()) throw AssetError(file.path + ": expected \"objects\": [...]");
  size_t context = contexts_.size();
  contexts_.push_back({});
  std::vector<SceneObject*> tops;
  for (const json& node : *it) {
    SceneObject* o = BuildNode(node, nullptr, file.path, context, "");
    tops.push_back(o);
    contexts_[context].tops.push_back(o);
  }
  return tops;
}

SceneObject* TemplateInstantiator::BuildNode(const json& node, Transform* parent, const std::string& file,
                                             size_t context, const std::string& objectPath) {
  if (!node.is_object()) throw AssetError(file + ": " + objectPath + ": expected an object");
  NestingLevel level(objectDepth_);
  if (objectDepth_ > kMaxObjectDepth)
    throw AssetError(file + ": " + objectPath + ": objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
  if (node.contains("template")) return BuildTemplateNode(node, parent, file, context, objectPath);
  std::string name = node.contains("name") ? StringAt(node, "name", file + ": " + objectPath) : "GameObject";
  std::string path = objectPath.empty() ? name : objectPath + "/" + name;
  std::string where = file + ": " + path;
  RejectUnknown(node, kObjectKeys, where);
  SceneObject* object = scene_.NewDormantObject(name, parent);
  created_.push_back(object);
  ApplyObjectKeys(*object, node, where);
  if (auto c = node.find("components"); c != node.end()) AddComponents(*object, *c, where, context, false);
  if (auto ch = node.find("children"); ch != node.end()) AddChildren(*object, *ch, file, context, path);
  return object;
}

SceneObject* TemplateInstantiator::BuildTemplateNode(const json& node, Transform* parent, const std::string& file,
                                                     size_t context, const std::string& objectPath) {
  std::string where = file + ": " + objectPath;
  RejectUnknown(node, kObjectKeys, where);
  std::string templatePath = StringAt(node, "template", where);
  if (depth_ >= kMaxTemplateDepth) throw AssetError(where + ": templates nested too deep at \"" + templatePath + "\"");
  std::shared_ptr<const TemplateFile> child;
  try {
    child = Assets::Instance().LoadTemplate(templatePath);
  } catch (const AssetError& e) {
    throw AssetError(where + ".template: " + e.what());
  }
  ++depth_;
  SceneObject* instance = BuildTemplate(*child, parent);
  --depth_;
  std::string path = objectPath.empty() ? instance->Name() : objectPath + "/" + instance->Name();
  ApplyObjectKeys(*instance, node, file + ": " + path);
  if (node.contains("name")) path = objectPath.empty() ? instance->Name() : objectPath + "/" + instance->Name();
  if (auto o = node.find("overrides"); o != node.end()) ApplyOverrides(*instance, *o, file, context, path);
  if (auto c = node.find("components"); c != node.end()) AddComponents(*instance, *c, file + ": " + path, context, false);
  if (auto ch = node.find("children"); ch != node.end()) AddChildren(*instance, *ch, file, context, path);
  return instance;
}

void TemplateInstantiator::ApplyObjectKeys(SceneObject& object, const json& node, const std::string& where) {
  if (node.contains("name")) object.SetName(StringAt(node, "name", where));
  if (node.contains("tag")) object.SetTag(StringAt(node, "tag", where));
  if (auto it = node.find("layer"); it != node.end()) {
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31)
      throw AssetError(where + ".layer: expected a layer number 0..31");
    object.SetLayer(it->get<int>());
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (!it->is_boolean()) throw AssetError(where + ".active: expected true or false");
    object.SetActive(it->get<bool>());
  }
  Transform& t = object.GetTransform();
  if (auto it = node.find("position"); it != node.end()) t.SetLocalPosition(ReadVector(*it, where + ".position", 0.0f, kPositionRange));
  if (auto it = node.find("rotation"); it != node.end())
    t.SetLocalRotation(Quaternion::EulerZ(NumberAt(*it, where + ".rotation")));
  if (auto it = node.find("scale"); it != node.end()) t.SetLocalScale(ReadVector(*it, where + ".scale", 1.0f, kScaleRange));
}

void TemplateInstantiator::AddComponents(SceneObject& object, const json& list, const std::string& where,
                                         size_t context, bool mergeIntoExisting) {
  if (!list.is_array()) throw AssetError(where + ".components: expected an array");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    std::string at = where + ".components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type")) throw AssetError(at + ": expected {\"type\": ...}");
    std::string type = StringAt(entry, "type", at);
    Component* component = nullptr;
    if (mergeIntoExisting) {
      for (auto& c : object.Components())
        if (c->TypeName() == type) {
          component = c.get();
          break;
        }
    }
    if (!component) {
      auto created = ComponentRegistry::Instance().Create(type);
      if (!created) throw AssetError(at + ": unknown component \"" + type + "\"");
      component = object.AttachComponent(std::move(created));
    }
    std::string fieldWhere = where + ": " + type;
    JsonFieldReader reader(entry, fieldWhere, references_, context, checkResources_);
    component->Fields(reader);
    reader.RejectUnknownKeys({"type", "enabled"});
    if (auto e = entry.find("enabled"); e != entry.end()) {
      if (!e->is_boolean()) throw AssetError(fieldWhere + ".enabled: expected true or false");
      component->SetEnabled(e->get<bool>());
    }
  }
}

void TemplateInstantiator::AddChildren(SceneObject& object, const json& list, const std::string& file,
                                       size_t context, const std::string& objectPath) {
  if (!list.is_array()) throw AssetError(file + ": " + objectPath + ".children: expected an array");
  for (const json& child : list) BuildNode(child, &object.GetTransform(), file, context, objectPath);
}

void TemplateInstantiator::ApplyOverrides(SceneObject& root, const json& list, const std::string& file,
                                          size_t context, const std::string& objectPath) {
  if (!list.is_array()) throw AssetError(file + ": " + objectPath + ".overrides: expected an array");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    std::string at = file + ": " + objectPath + ".overrides[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw AssetError(at + ": expected an object");
    RejectUnknown(entry, kOverrideKeys, at);
    std::string path = entry.contains("path") ? StringAt(entry, "path", at) : "";
    SceneObject* target = path.empty() ? &root : root.FindChild(path);
    if (!target) throw AssetError(at + ".path: no object \"" + path + "\" in the template");
    ApplyObjectKeys(*target, entry, at);
    if (auto c = entry.find("components"); c != entry.end()) AddComponents(*target, *c, at, context, true);
  }
}

SceneObject* TemplateInstantiator::ResolvePath(const std::string& path, size_t context) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (SceneObject* top : contexts_.at(context).tops) {
    if (top->Name() != first) continue;
    if (slash == std::string::npos) return top;
    if (SceneObject* found = top->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void TemplateInstantiator::ResolveReferences() {
  for (PendingReference& ref : references_) {
    if (ref.path.empty()) {
      ref.binding.assign(nullptr);
      continue;
    }
    SceneObject* target = ResolvePath(ref.path, ref.context);
    if (!target) throw AssetError(ref.where + ": no object \"" + ref.path + "\" in this file");
    if (!ref.binding.assign(target))
      throw AssetError(ref.where + ": object \"" + ref.path + "\" has no such " + ref.binding.wanted);
  }
  references_.clear();
}

void TemplateInstantiator::Abandon() {
  scene_.DestroyImmediate(created_);
  created_.clear();
  references_.clear();
}

} // namespace eng
