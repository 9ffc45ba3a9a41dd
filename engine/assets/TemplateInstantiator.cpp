/*
 * Builds the object tree of a template or scene file inside a scene. BuildTemplate and BuildScene
 * set the current file and take a fresh context number; BuildNode then makes each object dormant,
 * applies its keys, reads its components and recurses into its children, while a node with a
 * template key builds that file first and then changes the copy. Object references gather in
 * lists_ with their context and are settled by ResolveReferences once everything stands. Errors
 * leave as AssetError, after which the caller uses Abandon to destroy what was created.
 */
#include "engine/assets/TemplateInstantiator.h"

#include <algorithm>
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

// A template that includes itself ends here too. The outermost file is at depth 0, so sixteen
// nested levels build and the seventeenth fails.
constexpr int kMaxTemplateDepth = 16;
// Objects are built, found and destroyed by walking their trees, so a file nesting them without end
// would exhaust the stack; no level or interface needs a tenth of this.
constexpr int kMaxObjectDepth = 100;

// Counts one level of nesting for as long as it lives.
class NestingLevel {
public:
  explicit NestingLevel(int& depth) : depth_(++depth) {}
  // Taking the level back in the destructor keeps the count right when an error unwinds through
  // BuildNode.
  ~NestingLevel() { --depth_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

private:
  int& depth_;
};

// field carries its own leading dot, unlike the key given to StringOf, which adds one.
float NumberAt(const json& v, const AssetPlace& where, const char* field) {
  std::optional<float> number = JsonFloat(v);
  if (!number)
    throw AssetError(where.Text() + field + (v.is_number() ? ": expected a number that fits a float" : ": expected a number"));
  return *number;
}

// Names the file being built for as long as it lives, then the one before again.
class CurrentFile {
public:
  CurrentFile(const TemplateFile*& current, const TemplateFile& file) : current_(current), before_(current) {
    current = &file;
  }
  // The restore matters after a nested template: the outer node may still have components to add,
  // and their plans belong to the outer file.
  ~CurrentFile() { current_ = before_; }
  CurrentFile(const CurrentFile&) = delete;
  CurrentFile& operator=(const CurrentFile&) = delete;

private:
  const TemplateFile*& current_;
  const TemplateFile* before_;
};

// Positions and scales reach the physics engine multiplied together, so both stay far from a
// float's limits: a level is tens of units across.
constexpr FieldRange kPositionRange{-1e6f, 1e6f};
constexpr FieldRange kScaleRange{-1e4f, 1e4f};

// defaultZ fills in for a missing third number: the position [2, 3] becomes (2, 3, 0) and the same
// scale (2, 3, 1).
Vector3 ReadVector(const json& v, const AssetPlace& where, const char* field, float defaultZ, const FieldRange& range) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3))
    throw AssetError(where.Text() + field + ": expected [x, y] or [x, y, z]");
  Vector3 value{NumberAt(v[0], where, field), NumberAt(v[1], where, field),
                v.size() == 3 ? NumberAt(v[2], where, field) : defaultZ};
  if (!range.Holds(value.x) || !range.Holds(value.y) || !range.Holds(value.z))
    throw AssetError(where.Text() + field + ": expected " + range.Text() + " for each coordinate");
  return value;
}

std::string StringOf(const json& v, const char* key, const AssetPlace& where) {
  if (!v.is_string()) throw AssetError(where.Text() + "." + key + ": expected a string");
  return v.get<std::string>();
}

} // namespace

// The keys of an object (or an override) of a file, found in one pass over it.
struct TemplateInstantiator::NodeKeys {
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* active = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const json* templatePath = nullptr;
  const json* overrides = nullptr;
  const json* path = nullptr;
  const std::string* unknown = nullptr; // the first key that has no place here

  enum class Kind { Object, Override };
  static NodeKeys Of(const json& node, Kind kind);
  void RejectUnknown(const AssetPlace& where) const {
    if (unknown) throw AssetError(where.Text() + ": unknown key \"" + *unknown + "\"");
  }
};

// Sorts the keys through one table of what each kind allows; path, for example, belongs to
// overrides only. The result points into node, so it must not outlive the file's JSON. An unknown
// key is kept rather than thrown, as the caller knows the place to name.
TemplateInstantiator::NodeKeys TemplateInstantiator::NodeKeys::Of(const json& node, Kind kind) {
  struct Slot {
    std::string_view key;
    const json* NodeKeys::*member;
    bool inObject;
    bool inOverride;
  };
  static constexpr Slot kSlots[] = {
      {"name", &NodeKeys::name, true, true},           {"tag", &NodeKeys::tag, true, true},
      {"layer", &NodeKeys::layer, true, true},         {"active", &NodeKeys::active, true, true},
      {"position", &NodeKeys::position, true, true},   {"rotation", &NodeKeys::rotation, true, true},
      {"scale", &NodeKeys::scale, true, true},         {"components", &NodeKeys::components, true, true},
      {"children", &NodeKeys::children, true, false},  {"template", &NodeKeys::templatePath, true, false},
      {"overrides", &NodeKeys::overrides, true, false}, {"path", &NodeKeys::path, false, true},
  };
  NodeKeys keys;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const Slot* slot = std::find_if(std::begin(kSlots), std::end(kSlots), [&key](const Slot& s) { return s.key == key; });
    bool allowed = slot != std::end(kSlots) && (kind == Kind::Object ? slot->inObject : slot->inOverride);
    if (allowed) keys.*(slot->member) = &*it;
    else if (!keys.unknown) keys.unknown = &key;
  }
  return keys;
}

namespace {

// The lists of builds that ended, kept for the next: a level places thousands of copies one by one.
std::vector<TemplateInstantiator::Lists>& SpareLists() {
  thread_local std::vector<TemplateInstantiator::Lists> spare;
  return spare;
}

} // namespace

TemplateInstantiator::TemplateInstantiator(Scene& scene, bool checkResources)
    : scene_(scene), checkResources_(checkResources) {
  if (SpareLists().empty()) return;
  lists_ = std::move(SpareLists().back());
  SpareLists().pop_back();
}

// Clearing keeps the lists' room for the next builder. It does not destroy the objects, which stay
// in the scene unless Abandon was called.
TemplateInstantiator::~TemplateInstantiator() {
  lists_.tops.clear();
  lists_.references.clear();
  lists_.created.clear();
  SpareLists().push_back(std::move(lists_));
}

SceneObject* TemplateInstantiator::BuildTemplate(const TemplateFile& file, Transform* parent) {
  CurrentFile current(file_, file);
  // One number per build, not per file: two copies of one template get different contexts, so a
  // reference cannot land in the other copy.
  size_t context = contexts_++;
  SceneObject* root = BuildNode(file.json, parent, file.path, context, "");
  lists_.tops.push_back({context, root});
  return root;
}

std::vector<SceneObject*> TemplateInstantiator::BuildScene(const TemplateFile& file) {
  for (auto it = file.json.begin(); it != file.json.end(); ++it)
    if (it.key() != "objects") throw AssetError(file.path + ": unknown key \"" + it.key() + "\"");
  auto it = file.json.find("objects");
  if (it == file.json.end() || !it->is_array()) throw AssetError(file.path + ": expected \"objects\": [...]");
  CurrentFile current(file_, file);
  size_t context = contexts_++;
  std::vector<SceneObject*> tops;
  for (const json& node : *it) {
    SceneObject* o = BuildNode(node, nullptr, file.path, context, "");
    tops.push_back(o);
    // All top objects share the scene's context, so a reference may start at any one of them.
    lists_.tops.push_back({context, o});
  }
  return tops;
}

SceneObject* TemplateInstantiator::BuildNode(const json& node, Transform* parent, const std::string& file,
                                             size_t context, const std::string& objectPath) {
  if (!node.is_object()) throw AssetError(file + ": " + objectPath + ": expected an object");
  NestingLevel level(objectDepth_);
  // The count runs on through nested templates. A hundred levels pass and the next fails; a node
  // with a template key and that template's root count as two.
  if (objectDepth_ > kMaxObjectDepth)
    throw AssetError(file + ": " + objectPath + ": objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
  NodeKeys keys = NodeKeys::Of(node, NodeKeys::Kind::Object);
  if (keys.templatePath) return BuildTemplateNode(keys, parent, file, context, objectPath);
  std::string name = keys.name ? StringOf(*keys.name, "name", {file, objectPath}) : "GameObject";
  // Formed before the name is moved into the new object.
  std::string path = objectPath.empty() ? name : objectPath + "/" + name;
  AssetPlace where{file, path};
  keys.RejectUnknown(where);
  SceneObject* object = scene_.NewDormantObject(std::move(name), parent);
  // Listed before its keys or components are read, so that Abandon finds the object even if one of
  // them is bad.
  lists_.created.push_back(object);
  NodeKeys rest = keys;
  rest.name = nullptr; // the object has its name already
  ApplyObjectKeys(*object, rest, where);
  if (keys.components) AddComponents(*object, *keys.components, where, context, false);
  if (keys.children) AddChildren(*object, *keys.children, file, context, path);
  return object;
}

// The order of steps decides what overrides can reach. They run before this node's own components
// and children are added, so they find only what the template itself brought. References written
// in them use the context of the outer file.
SceneObject* TemplateInstantiator::BuildTemplateNode(const NodeKeys& keys, Transform* parent, const std::string& file,
                                                     size_t context, const std::string& objectPath) {
  AssetPlace where{file, objectPath};
  keys.RejectUnknown(where);
  std::string templatePath = StringOf(*keys.templatePath, "template", where);
  if (depth_ >= kMaxTemplateDepth) throw AssetError(where.Text() + ": templates nested too deep at \"" + templatePath + "\"");
  std::shared_ptr<const TemplateFile> child;
  try {
    child = Assets::Instance().LoadTemplate(templatePath);
  } catch (const AssetError& e) {
    throw AssetError(where.Text() + ".template: " + e.what());
  }
  ++depth_;
  SceneObject* instance = BuildTemplate(*child, parent);
  --depth_;
  std::string path = objectPath.empty() ? instance->Name() : objectPath + "/" + instance->Name();
  ApplyObjectKeys(*instance, keys, {file, path});
  // The keys may have renamed the instance, and the error lines that follow should show the new
  // name.
  if (keys.name) path = objectPath.empty() ? instance->Name() : objectPath + "/" + instance->Name();
  if (keys.overrides) ApplyOverrides(*instance, *keys.overrides, file, context, path);
  if (keys.components) AddComponents(*instance, *keys.components, {file, path}, context, false);
  if (keys.children) AddChildren(*instance, *keys.children, file, context, path);
  return instance;
}

// Serves new objects, template copies and override targets alike. An absent key leaves what is
// there, so an override of the position keeps the scale.
void TemplateInstantiator::ApplyObjectKeys(SceneObject& object, const NodeKeys& keys, const AssetPlace& where) {
  if (keys.name) object.SetName(StringOf(*keys.name, "name", where));
  if (keys.tag) object.SetTag(StringOf(*keys.tag, "tag", where));
  if (const json* layer = keys.layer) {
    if (!layer->is_number_integer() || layer->get<int>() < 0 || layer->get<int>() > 31)
      throw AssetError(where.Text() + ".layer: expected a layer number 0..31");
    object.SetLayer(layer->get<int>());
  }
  if (const json* active = keys.active) {
    if (!active->is_boolean()) throw AssetError(where.Text() + ".active: expected true or false");
    object.SetActive(active->get<bool>());
  }
  Transform& t = object.GetTransform();
  if (keys.position) t.SetLocalPosition(ReadVector(*keys.position, where, ".position", 0.0f, kPositionRange));
  if (keys.rotation) t.SetLocalRotation(Quaternion::EulerZ(NumberAt(*keys.rotation, where, ".rotation")));
  if (keys.scale) t.SetLocalScale(ReadVector(*keys.scale, where, ".scale", 1.0f, kScaleRange));
}

// Each entry finds or follows its plan, picks its component, reads the fields, rejects leftover
// keys and then marks the plan complete. When merging, fields that the entry does not mention keep
// the values the template gave them.
void TemplateInstantiator::AddComponents(SceneObject& object, const json& list, const AssetPlace& where,
                                         size_t context, bool mergeIntoExisting) {
  if (!list.is_array()) throw AssetError(where.Text() + ".components: expected an array");
  if (!mergeIntoExisting) object.ReserveComponents(object.Components().size() + list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    ComponentPlan unplanned;
    // The entry's address is the key, which holds as long as the file's JSON does not change. The
    // reference survives later insertions, as an unordered_map does not move its elements.
    ComponentPlan& plan = file_ ? file_->componentPlans[&entry] : unplanned;
    if (!plan.factory) FindClass(entry, where, i, plan);
    const std::string& type = *plan.type;
    Component* component = nullptr;
    // The first component of that type is changed, so with two of one type the second is out of
    // reach. Without a match a new one is attached.
    if (mergeIntoExisting) {
      for (auto& c : object.Components())
        if (c->TypeName() == type) {
          component = c.get();
          break;
        }
    }
    if (!component) component = object.AttachComponent((*plan.factory)());
    AssetPlace fieldWhere = where;
    fieldWhere.component = type;
    JsonFieldReader reader(entry, fieldWhere, lists_.references, context, checkResources_);
    if (file_) reader.UsePlan(plan.fields);
    component->Fields(reader);
    // type and enabled are handled by this class, so they are no leftovers. The check comes before
    // Finish so that a plan for an entry with an unknown key is not marked complete.
    reader.RejectUnknownKeys({"type", "enabled"});
    reader.Finish();
    if (const json* enabled = plan.enabled) {
      if (!enabled->is_boolean()) throw AssetError(fieldWhere.Text() + ".enabled: expected true or false");
      component->SetEnabled(enabled->get<bool>());
    }
  }
}

// Writes to the plan only when the checks have passed, so a bad entry leaves factory null and is
// examined again next time.
void TemplateInstantiator::FindClass(const json& entry, const AssetPlace& where, size_t index, ComponentPlan& plan) {
  AssetPlace at = where;
  at.componentIndex = static_cast<int>(index);
  if (!entry.is_object()) throw AssetError(at.Text() + ": expected {\"type\": ...}");
  auto typeKey = entry.find("type");
  if (typeKey == entry.end()) throw AssetError(at.Text() + ": expected {\"type\": ...}");
  if (!typeKey->is_string()) throw AssetError(at.Text() + ".type: expected a string");
  const std::string& type = typeKey->get_ref<const std::string&>();
  const ComponentRegistry::Factory* factory = ComponentRegistry::Instance().FindFactory(type);
  if (!factory) throw AssetError(at.Text() + ": unknown component \"" + type + "\"");
  auto enabled = entry.find("enabled");
  plan.enabled = enabled == entry.end() ? nullptr : &*enabled;
  plan.type = &type;
  plan.factory = factory;
}

void TemplateInstantiator::AddChildren(SceneObject& object, const json& list, const std::string& file,
                                       size_t context, const std::string& objectPath) {
  if (!list.is_array()) throw AssetError(file + ": " + objectPath + ".children: expected an array");
  object.GetTransform().ReserveChildren(object.GetTransform().Children().size() + list.size());
  for (const json& child : list) BuildNode(child, &object.GetTransform(), file, context, objectPath);
}

// Entries apply in list order, so a later one wins over an earlier one on the same key. An empty
// path picks the root of the copy.
void TemplateInstantiator::ApplyOverrides(SceneObject& root, const json& list, const std::string& file,
                                          size_t context, const std::string& objectPath) {
  if (!list.is_array()) throw AssetError(file + ": " + objectPath + ".overrides: expected an array");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    AssetPlace at{file, objectPath};
    at.overrideIndex = static_cast<int>(i);
    if (!entry.is_object()) throw AssetError(at.Text() + ": expected an object");
    NodeKeys keys = NodeKeys::Of(entry, NodeKeys::Kind::Override);
    keys.RejectUnknown(at);
    std::string path = keys.path ? StringOf(*keys.path, "path", at) : "";
    SceneObject* target = path.empty() ? &root : root.FindChild(path);
    if (!target) throw AssetError(at.Text() + ".path: no object \"" + path + "\" in the template");
    ApplyObjectKeys(*target, keys, at);
    if (keys.components) AddComponents(*target, *keys.components, at, context, true);
  }
}

// Splits at the first slash: Room/Door/Handle looks for a top object Room of this context and asks
// it for Door/Handle. When two tops share the name and the first has no such child, the next is
// tried.
SceneObject* TemplateInstantiator::ResolvePath(const std::string& path, size_t context) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto [topContext, top] : lists_.tops) {
    if (topContext != context || top->Name() != first) continue;
    if (slash == std::string::npos) return top;
    if (SceneObject* found = top->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Must run after the building, since a reference may point at an object later in the file. An
// error leaves the list as it is, for Abandon to clear.
void TemplateInstantiator::ResolveReferences() {
  for (PendingReference& ref : lists_.references) {
    if (ref.path.empty()) {
      ref.binding.assign(nullptr);
      continue;
    }
    SceneObject* target = ResolvePath(ref.path, ref.context);
    if (!target) throw AssetError(ref.where + ": no object \"" + ref.path + "\" in this file");
    // A false result means that the object exists but lacks what the field wants.
    if (!ref.binding.assign(target))
      throw AssetError(ref.where + ": object \"" + ref.path + "\" has no such " + ref.binding.wanted);
  }
  lists_.references.clear();
}

// Both lists are emptied, so a second call finds nothing left to destroy. The references go too,
// as the components they were read for are being destroyed.
void TemplateInstantiator::Abandon() {
  scene_.DestroyImmediate(lists_.created);
  lists_.created.clear();
  lists_.references.clear();
}

} // namespace eng
