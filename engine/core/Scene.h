#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystems.h"

namespace eng {

class Component;
class RoutineScheduler;

// The running world: every scene object, the lifecycle of their components and the finds.
// Loading a scene file replaces its objects (but those marked to survive loads).
class Scene {
public:
  explicit Scene(RoutineScheduler& routines);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new empty object, live at once (created and enabled when active).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Building a tree that is not live yet: no hooks run until BringToLife.
  SceneObject* NewDormantObject(std::string name, Transform* parent);
  // Makes dormant trees live: components of active objects are created, then enabled, by
  // execution order then scene order.
  void BringToLife(const std::vector<SceneObject*>& roots);

  // Deferred to the end of the frame; the object and its children.
  void Destroy(SceneObject* object);
  void DestroyComponent(Component* component);
  // At once, with every hook: for loaders abandoning a tree and for scene unloads.
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(const std::vector<SceneObject*>& objects);
  void MarkSurvivesSceneLoad(SceneObject* object);
  // Destroys (now) every live object that is not marked to survive a scene load.
  void UnloadAllButSurvivors();
  void DestroyEverything();
  // The same hooks, but the objects' memory is left to the ending process, which returns it at
  // once (freeing a level's thousands of objects one by one is most of its exit).
  void DestroyEverythingLeavingMemory();

  // Finds. By name and tag only active objects are found; a name with "/" is a path from a root.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // By type: the components of the type are kept, in scene order, until objects or components are
  // added or go; each find only checks which of them are live, active and not going.
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (const Candidate& c : CandidatesOfType<T>())
      if (Findable(*c.object, includeInactive)) return static_cast<T*>(c.component);
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Candidate& c : CandidatesOfType<T>())
      if (Findable(*c.object, includeInactive)) out.push_back(static_cast<T*>(c.component));
    return out;
  }
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  // Grows whenever an object or component is added, renamed, switched active or inactive, or goes:
  // whatever a find over the objects returned is still the answer while it reads the same.
  uint64_t StructureVersion() const { return structureVersion_; }
  // The same but for switching active or inactive: a find by name or component type that looks at
  // inactive objects too is still the answer while this reads the same.
  uint64_t FindVersion() const { return findVersion_; }
  // Narrower still: moves only when the components of type T in the scene (whatever their
  // objects' state) are no longer the same list, so a find of T that looks at inactive objects
  // too is still the answer while this reads the same.
  template <class T> uint64_t TypeFindStamp() const {
    CandidatesOfType<T>();
    return typeFinds_[&detail::componentTypeKey<T>].stamp;
  }
  std::vector<SceneObject*> RootObjects() const;
  size_t ObjectCount() const { return objects_.size(); }

  // Frame phases, called by the engine in this order.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void BroadcastFocus(bool focused);

  RoutineScheduler& Routines() { return routines_; }

  // The lists engine modules keep of their enabled components in this scene (cameras, sprites,
  // canvases), one per type, so one engine's never mix with another's.
  template <class T> std::vector<T*>& EnabledOf() const {
    auto& list = enabledLists_[std::type_index(typeid(T))];
    if (!list) list = std::make_shared<std::vector<T*>>();
    return *std::static_pointer_cast<std::vector<T*>>(list);
  }

  // State an engine module keeps for this scene (the sprites' spatial index), made on first use
  // and kept as long as the lists above.
  template <class T> T& StateOf() const {
    auto& state = enabledLists_[std::type_index(typeid(T))];
    if (!state) state = std::make_shared<T>();
    return *std::static_pointer_cast<T>(state);
  }

  // The engine systems of this scene (set by its engine; see SceneSystems). The clocks, input
  // and random source are always there; physics, the interface, drawing and sound only when installed (else null).
  SceneSystems& Systems() { return systems_; }
  const SceneSystems& Systems() const { return systems_; }
  Engine& GetEngine() const { return *systems_.engine; }
  Time& GetTime() const { return *systems_.time; }
  Input& GetInput() const { return *systems_.input; }
  Random& GetRandom() const { return *systems_.random; }
  PhysicsWorld* GetPhysicsWorld() const { return systems_.physics; }
  UiSystem* GetUi() const { return systems_.ui; }
  RenderSystem* GetRenderer() const { return systems_.render; }
  AudioSystem* GetAudio() const { return systems_.audio; }

private:
  friend class SceneObject;
  friend class Component;

  void OnComponentAttached(SceneObject& object, Component& component);
  void OnActiveFlagChanged(SceneObject& object);
  void OnComponentEnabledChanged(Component& component);
  void RefreshActiveInHierarchy(SceneObject& object, std::vector<SceneObject*>& activated,
                                std::vector<SceneObject*>& deactivated);
  void Awaken(std::vector<Component*> components);
  void EnableNotify(Component& c);
  void DisableNotify(Component& c);
  void DeactivateHooks(SceneObject& object);
  void DestroyNow(SceneObject& root);
  void DestroyComponentNow(Component& c);
  void MergeAdded();
  void Compact();
  template <class Hook> void Call(Component& c, Hook hook, const char* what);
  template <class Hook> void ForEachRunning(bool startedOnly, Hook hook, const char* what);
  // The per-frame hooks run over lists of the components that may have them, in scene order.
  template <class Hook> void ForEachWithHook(int list, uint8_t lacksBit, Hook hook, const char* what);
  void TagChanged(SceneObject& object, const std::string& previous);
  void StructureChanged() {
    ++structureVersion_;
    ++findVersion_;
    ++typeFindVersion_;
  }
  // The same when no component joins or goes (a new empty object, one coming to life, a new name
  // or tag): the kept finds by type still hold, as their liveness is read at each find.
  void StructureChangedKeepingTypeFinds() {
    ++structureVersion_;
    ++findVersion_;
  }
  void ActivityChanged() { ++structureVersion_; }
  struct Candidate {
    const SceneObject* object;
    void* component; // a T*
    bool operator==(const Candidate&) const = default;
  };
  static bool Findable(const SceneObject& o, bool includeInactive) {
    return !o.destroyPending_ && (includeInactive || o.activeInHierarchy_) && o.live_;
  }
  // Every component of type T, in scene order, whatever its object's state.
  template <class T> const std::vector<Candidate>& CandidatesOfType() const {
    TypeFind& find = typeFinds_[&detail::componentTypeKey<T>];
    if (find.version == typeFindVersion_) return find.candidates;
    find.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    RefindOfType(find);
    return find.candidates;
  }
  struct TypeFind;
  void RefindOfType(TypeFind& find) const;
  // A component joined at the very end of the scene order: the kept finds take it in place.
  void AppendToTypeFinds(uint64_t keptAt, const SceneObject& object, Component& component);
  void Untag(SceneObject& object);
  // Execution order, then the order components joined the scene.
  static bool RunsBefore(const Component* a, const Component* b);

  RoutineScheduler& routines_;
  SceneSystems systems_;
  mutable std::unordered_map<std::type_index, std::shared_ptr<void>> enabledLists_; // outlives the objects
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_; // live, sorted by (execution order, serial)
  std::vector<Component*> added_;      // attached since the last merge
  std::vector<Component*> pendingStart_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  uint64_t nextSerial_ = 1;
  struct HookList {
    std::vector<Component*> components; // those with the hook, whatever their state
    bool stale = true;
    // Of those, the ones that ran their start step and are live, active and enabled, as they stood
    // at runVersion (the walk skips the rest without looking at them).
    std::vector<Component*> running;
    uint64_t runVersion = 0;
  };
  // Moves whenever a component may start or stop running its per-frame hooks: enabled or
  // disabled, its object switched active or inactive, started, destroyed, or the lists rebuilt.
  void RunStateChanged() { ++runVersion_; }
  template <class Hook> void WalkFrom(HookList& h, size_t from, uint8_t lacksBit, Hook hook, const char* what);
  static size_t After(const std::vector<Component*>& list, int order, uint64_t serial);
  uint64_t runVersion_ = 1;
  HookList hookLists_[3]; // fixed update, update, late update
  uint64_t compactions_ = 0;
  uint64_t structureVersion_ = 1;
  uint64_t findVersion_ = 1;
  // Live objects by tag (all but the default one), in scene order, for the finds by tag.
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagged_;
  bool needsCompact_ = false;
  struct TypeFind {
    uint64_t version = 0;
    uint64_t stamp = 0; // moves only when the candidates change
    void* (*cast)(Component&) = nullptr;
    std::vector<Candidate> candidates;
    // Whether a class is of the type, cast once per class.
    std::unordered_map<const std::type_info*, bool> classes;
    bool Takes(Component& component);
  };
  uint64_t typeFindVersion_ = 1; // moves with the structure
  mutable uint64_t typeFindStamps_ = 0;
  mutable std::unordered_map<const void*, TypeFind> typeFinds_;
  // Every component grouped by its class, in scene order, from one walk kept while the structure
  // holds: a type's first find then casts one component of each class instead of every component.
  struct ClassMember {
    uint64_t order; // place in scene order
    const SceneObject* object;
    Component* component;
  };
  struct ByClass {
    uint64_t version = 0;
    uint64_t nextOrder = 0;
    std::unordered_map<const std::type_info*, size_t> groupOf;
    std::vector<std::vector<ClassMember>> groups;
    void Add(const SceneObject& object, Component& component);
  };
  const ByClass& ComponentsByClass() const;
  mutable ByClass byClass_;
};

} // namespace eng
