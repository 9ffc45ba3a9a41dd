/*
 * Owns the objects of a scene and takes their components through creation, enabling, start,
 * per-frame hooks and destruction. New components wait in added_ until MergeAdded puts them into
 * the sorted components_. Destruction first runs hooks and sets flags; Compact later drops the
 * dead pointers from the lists and frees the memory. Version counters tie the parts together:
 * runVersion_ dates the lists of running components, typeFindVersion_ the finds by type, and
 * compactions_ tells a walk in progress that pointers it holds may be gone.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace eng {

bool Scene::RunsBefore(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  return oa != ob ? oa < ob : a->serial_ < b->serial_;
}

Scene::Scene(RoutineScheduler& routines) : routines_(routines) {}

Scene::~Scene() { DestroyEverything(); }

// A failing hook is logged and play goes on, as with any other failure.
template <class Hook> void Scene::Call(Component& c, Hook hook, const char* what) {
  try {
    hook(c);
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + std::string(c.TypeName()) + " on \"" + c.Name() + "\" failed: " + e.what());
  }
}

SceneObject* Scene::NewDormantObject(std::string name, Transform* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name), nextSerial_++);
  SceneObject* raw = object.get();
  objects_.push_back(std::move(object));
  StructureChangedKeepingTypeFinds();
  // Both ends of the link are written by hand, parent_ on the child and children_ on the parent,
  // so HierarchyChanged has to be called here as well.
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    Transform::HierarchyChanged();
  }
  return raw;
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  SceneObject* o = NewDormantObject(std::move(name), parent);
  BringToLife({o});
  return o;
}

void Scene::BringToLife(const std::vector<SceneObject*>& roots) {
  StructureChangedKeepingTypeFinds();
  RunStateChanged();
  std::vector<Component*> toAwaken;
  // Roots and children are pushed in reverse so that they pop in scene order, parent first: root A
  // with children B and C, then root D, gives A, B, C, D. The parent has to come first because
  // each child reads its activeInHierarchy_.
  std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    Transform* parent = o->transform_.Parent();
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
    for (auto& c : o->components_) {
      added_.push_back(c.get());
      if (o->activeInHierarchy_) toAwaken.push_back(c.get());
    }
    auto& children = o->transform_.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Object());
  }
  // Hooks wait until the whole walk is done, so the first Awake already finds every object of
  // these trees live.
  Awaken(std::move(toAwaken));
}

void Scene::Awaken(std::vector<Component*> components) {
  // The sort must be stable: callers pass components in tree order, and that order decides between
  // equal execution orders.
  std::stable_sort(components.begin(), components.end(),
                   [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
  for (Component* c : components) {
    // Tested at its turn and not when the list was made, as the Awake of an earlier component may
    // have destroyed, awakened or deactivated this one.
    if (c->destroyed_ || c->awakened_ || !c->object_->activeInHierarchy_) continue;
    // Set before the call, so a nested Awaken started from inside Awake passes this component
    // over.
    c->awakened_ = true;
    Call(*c, [](Component& x) { x.Awake(); }, "Creation");
    if (c->enabled_ && c->object_->activeInHierarchy_) EnableNotify(*c);
  }
}

void Scene::EnableNotify(Component& c) {
  // This flag pairs OnEnable with OnDisable: a second enable, or a disable with no enable before
  // it, returns without calling a hook.
  if (c.enableNotified_ || c.destroyed_) return;
  c.enableNotified_ = true;
  Call(c, [](Component& x) { x.OnEnable(); }, "Activation");
  // Queued once, however often the component is switched off and on before RunStart. RunStart
  // clears startQueued_ even when it skips an inactive component, so a later enable can queue it
  // again.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
}

void Scene::DisableNotify(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  Call(c, [](Component& x) { x.OnDisable(); }, "Deactivation");
}

void Scene::OnComponentAttached(SceneObject& object, Component& component) {
  // The version before the change tells AppendToTypeFinds which finds were current until now and
  // can be extended; older ones are left to be rebuilt.
  uint64_t typeFindsAt = typeFindVersion_;
  StructureChanged();
  // Appending keeps scene order only for the last component of the last object. With objects A and
  // B, a component added to A belongs before those of B, so the kept finds go out of date instead.
  if (&object == objects_.back().get() && &component == object.components_.back().get())
    AppendToTypeFinds(typeFindsAt, object, component);
  component.serial_ = nextSerial_++;
  // A component of a dormant object only gets its serial here; BringToLife adds it to added_ and
  // awakens it.
  if (!object.live_) return;
  added_.push_back(&component);
  if (object.activeInHierarchy_) Awaken({&component});
}

void Scene::AppendToTypeFinds(uint64_t keptAt, const SceneObject& object, Component& component) {
  if (byClass_.version == keptAt) {
    byClass_.version = typeFindVersion_;
    byClass_.Add(object, component);
  }
  for (auto& [key, find] : typeFinds_) {
    if (find.version != keptAt) continue;
    find.version = typeFindVersion_;
    // Each find that was current gets the new version, but its stamp moves only when it takes the
    // component, so an unrelated class leaves answers cached by TypeFindStamp valid.
    if (find.Takes(component)) {
      find.candidates.push_back({&object, find.cast(component)});
      find.stamp = ++typeFindStamps_;
    }
  }
}

bool Scene::TypeFind::Takes(Component& component) {
  auto [at, added] = classes.try_emplace(&typeid(component), false);
  if (added) at->second = cast(component) != nullptr;
  return at->second;
}

void Scene::ByClass::Add(const SceneObject& object, Component& component) {
  const std::type_info* type = &typeid(component);
  // The index offered is the one a new group will get: with two groups present a new class is
  // given 2, and emplace_back then makes groups[2].
  auto [at, added] = groupOf.try_emplace(type, groups.size());
  if (added) groups.emplace_back();
  groups[at->second].push_back({nextOrder++, &object, &component});
}

const Scene::ByClass& Scene::ComponentsByClass() const {
  if (byClass_.version == typeFindVersion_) return byClass_;
  // Groups are emptied but not removed, so the indexes in groupOf stay right. RefindOfType has to
  // skip the empty ones before it reads front().
  for (auto& group : byClass_.groups) group.clear();
  byClass_.nextOrder = 0;
  for (auto& o : objects_)
    for (auto& c : o->components_) byClass_.Add(*o, *c);
  byClass_.version = typeFindVersion_;
  return byClass_;
}

void Scene::RefindOfType(TypeFind& find) const {
  const ByClass& all = ComponentsByClass();
  std::vector<Candidate> previous;
  previous.swap(find.candidates);
  // A class is of the type or not as a whole, so one cast per class tells which groups to take.
  std::vector<const std::vector<ClassMember>*> taken;
  for (const auto& group : all.groups)
    if (!group.empty() && find.Takes(*group.front().component)) taken.push_back(&group);
  // A single group is already in scene order. Several are joined and sorted by the place each
  // member got in the walk: 0 and 3 of one class with 1 of another become 0, 1, 3.
  if (taken.size() == 1) {
    for (const ClassMember& m : *taken.front()) find.candidates.push_back({m.object, find.cast(*m.component)});
  } else if (!taken.empty()) {
    std::vector<ClassMember> members;
    for (const auto* group : taken) members.insert(members.end(), group->begin(), group->end());
    std::sort(members.begin(), members.end(), [](const ClassMember& a, const ClassMember& b) { return a.order < b.order; });
    for (const ClassMember& m : members) find.candidates.push_back({m.object, find.cast(*m.component)});
  }
  // Moves on the first find, so that 0 means not found yet, and after that only when the list
  // differs. A structure change that yields the same candidates keeps the stamp.
  if (find.stamp == 0 || previous != find.candidates) find.stamp = ++typeFindStamps_;
  find.version = typeFindVersion_;
}

void Scene::OnComponentEnabledChanged(Component& c) {
  RunStateChanged();
  // On a dormant or inactive object the flag is merely stored; BringToLife or OnActiveFlagChanged
  // calls the hooks later.
  if (!c.object_->live_ || !c.object_->activeInHierarchy_ || c.destroyed_) return;
  if (c.enabled_) {
    if (!c.awakened_) Awaken({&c});
    else EnableNotify(c);
  } else {
    DisableNotify(c);
  }
}

void Scene::RefreshActiveInHierarchy(SceneObject& object, std::vector<SceneObject*>& activated,
                                     std::vector<SceneObject*>& deactivated) {
  Transform* parent = object.transform_.Parent();
  // An object is active when its own flag and its parent's computed state are both true, so this
  // object is settled before the recursion reaches its children. No hook is called during the
  // descent, so hooks run with the whole subtree up to date.
  bool now = object.activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
  if (now != object.activeInHierarchy_) {
    RunStateChanged();
    object.activeInHierarchy_ = now;
    (now ? activated : deactivated).push_back(&object);
  }
  for (Transform* child : object.transform_.Children()) RefreshActiveInHierarchy(child->Object(), activated, deactivated);
}

void Scene::OnActiveFlagChanged(SceneObject& object) {
  ActivityChanged();
  if (!object.live_) return;
  std::vector<SceneObject*> activated, deactivated;
  RefreshActiveInHierarchy(object, activated, deactivated);
  for (SceneObject* o : deactivated) DeactivateHooks(*o);
  std::vector<Component*> wake;
  for (SceneObject* o : activated) {
    // Components not yet awakened are collected and go through Awaken together, which sorts them
    // by execution order; the others get OnEnable right here. The active flag is read again
    // because one of these hooks may have switched the object off.
    for (auto& c : o->components_) {
      if (!c->awakened_) wake.push_back(c.get());
      else if (c->enabled_ && o->activeInHierarchy_) EnableNotify(*c);
    }
  }
  Awaken(std::move(wake));
}

// Deactivation ends the object's delayed routines, as its components go quiet.
void Scene::DeactivateHooks(SceneObject& object) {
  for (auto& c : object.components_) {
    DisableNotify(*c);
    routines_.StopAllOf(c.get());
  }
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  std::vector<SceneObject*> stack{object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Marking the whole tree hides it from the finds at once, while only its root is queued, as
    // DestroyNow gathers the children itself. A later Destroy of a marked child returns early.
    o->destroyPending_ = true;
    for (Transform* child : o->transform_.Children()) stack.push_back(&child->Object());
  }
  destroyQueue_.push_back(object);
}

void Scene::DestroyComponent(Component* component) {
  if (!component || component->destroyed_) return;
  // destroyed_ is not set until DestroyComponentNow, so a component can be queued twice in a
  // frame; the second turn finds the flag and returns.
  componentDestroyQueue_.push_back(component);
}

void Scene::MarkSurvivesSceneLoad(SceneObject* object) {
  if (!object) return;
  // Unloading looks at roots only, so marking a child keeps the whole tree it stands in.
  SceneObject* root = &object->transform_.Root()->Object();
  root->survivesLoad_ = true;
}

void Scene::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  DisableNotify(c);
  routines_.StopAllOf(&c);
  // OnDestroy goes only to components whose Awake was called, and comes after OnDisable. The
  // memory stays until Compact, so lists still holding the pointer can read destroyed_.
  if (c.awakened_) Call(c, [](Component& x) { x.OnDestroy(); }, "Destruction");
  c.destroyed_ = true;
  RunStateChanged();
  needsCompact_ = true;
}

void Scene::DestroyNow(SceneObject& root) {
  StructureChanged();
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    order.push_back(o);
    for (Transform* child : o->transform_.Children()) stack.push_back(&child->Object());
  }
  for (SceneObject* o : order)
    for (auto& c : o->components_) DestroyComponentNow(*c);
  // Cleared only after every component of the tree had its hooks. Together with destroyPending_
  // this is what lets Compact free the object.
  for (SceneObject* o : order) o->live_ = false;
  // Detached so that a surviving parent does not keep a pointer to an object Compact is about to
  // free.
  root.transform_.SetParent(nullptr, false);
  needsCompact_ = true;
}

void Scene::DestroyImmediate(SceneObject& object) {
  DestroyNow(object);
  Compact();
}

void Scene::DestroyImmediate(const std::vector<SceneObject*>& objects) {
  // Marked objects are passed over, such as a child whose parent came earlier in the list. Memory
  // is freed once after the loop, since freeing per object would leave that child's pointer
  // dangling when its flag is read.
  for (SceneObject* o : objects)
    if (!o->destroyPending_) DestroyNow(*o);
  Compact();
}

void Scene::FlushDestroyed() {
  // Repeats because the hooks may queue more. Each batch is moved out first, so additions land in
  // a fresh queue and not in the vector being walked.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) DestroyComponentNow(*c);
    auto roots = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (SceneObject* o : roots)
      if (o->live_ || o->destroyPending_) DestroyNow(*o);
  }
  Compact();
}

void Scene::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  StructureChanged();
  auto deadComponent = [](Component* c) { return c->destroyed_; };
  // These lists are purged before the components are freed, since the test reads destroyed_
  // through the pointer.
  std::erase_if(components_, deadComponent);
  std::erase_if(added_, deadComponent);
  std::erase_if(pendingStart_, deadComponent);
  for (auto& o : objects_) {
    if (o->destroyPending_) continue;
    // Components of objects that are going are freed with their object below. The count erase_if
    // returns limits ForgetLookups to objects that lost a component.
    if (std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; })) o->ForgetLookups();
  }
  for (auto& o : objects_)
    if (o->destroyPending_ && !o->live_) Untag(*o);
  // Both flags are needed: an object with destroyPending_ alone is still queued and waits for its
  // hooks.
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_ && !o->live_; });
  // The hook lists hold plain pointers and must be rebuilt before the next walk; the raised
  // compactions_ warns a walk already under way.
  for (HookList& h : hookLists_) h.stale = true;
  RunStateChanged();
  ++compactions_;
}

void Scene::Untag(SceneObject& object) {
  auto list = tagged_.find(object.tag_);
  if (list != tagged_.end()) std::erase(list->second, &object);
}

void Scene::TagChanged(SceneObject& object, const std::string& previous) {
  StructureChangedKeepingTypeFinds();
  if (auto list = tagged_.find(previous); list != tagged_.end()) std::erase(list->second, &object);
  if (object.tag_ == SceneObject::kDefaultTag) return;
  auto& list = tagged_[object.tag_];
  // Scene order is serial order.
  auto at = std::lower_bound(list.begin(), list.end(), &object,
                             [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
  // Serial 7 goes between 5 and 9, so FindWithTag, which returns the first match, gives the
  // earliest object.
  list.insert(at, &object);
}

void Scene::UnloadAllButSurvivors() {
  // Dormant trees (a scene being built) are not part of the running scene yet.
  for (SceneObject* root : RootObjects())
    if (!root->survivesLoad_ && root->live_) DestroyNow(*root);
  destroyQueue_.clear();
  Compact();
}

void Scene::DestroyEverything() {
  // RootObjects returns a list of its own, so hooks that create objects and grow objects_ do not
  // disturb this loop.
  for (SceneObject* root : RootObjects()) DestroyNow(*root);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  Compact();
}

void Scene::DestroyEverythingLeavingMemory() {
  for (SceneObject* root : RootObjects()) DestroyNow(*root);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  // Kept where the end of the process finds it, so it is not taken for a leak.
  static auto* left = new std::vector<std::unique_ptr<SceneObject>>;
  // Ownership moves to a vector that is never destroyed. The lists of plain pointers are then
  // reset, so the destructor, which destroys everything again, does not run the hooks of these
  // objects twice.
  std::move(objects_.begin(), objects_.end(), std::back_inserter(*left));
  objects_.clear();
  components_.clear();
  added_.clear();
  pendingStart_.clear();
  tagged_.clear();
  for (HookList& h : hookLists_) h = HookList{};
  needsCompact_ = false;
  StructureChanged();
  RunStateChanged();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  // DestroyNow detaches the root it takes down, so without the second test a dead tree waiting for
  // Compact would be listed as a root.
  for (auto& o : objects_)
    if (!o->transform_.Parent() && !(o->destroyPending_ && !o->live_)) roots.push_back(o.get());
  return roots;
}

SceneObject* Scene::Find(std::string_view name) const {
  size_t slash = name.find('/');
  for (auto& o : objects_) {
    if (!o->live_ || !o->activeInHierarchy_ || o->destroyPending_) continue;
    if (slash == std::string_view::npos) {
      if (o->name_ == name) return o.get();
    } else if (!o->transform_.Parent() && o->name_ == name.substr(0, slash)) {
      // The path splits at its first slash: for "Level/Door/Key" the root must be "Level" and
      // FindChild gets "Door/Key". A miss does not end the search, as another root may bear the
      // same name.
      SceneObject* found = o->FindChild(name.substr(slash + 1));
      if (found && found->activeInHierarchy_) return found;
    }
  }
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  auto found = [](const SceneObject& o) { return o.live_ && o.activeInHierarchy_ && !o.destroyPending_; };
  // TagChanged keeps no list for the default tag, so that tag takes the scan over all objects
  // below.
  if (tag != SceneObject::kDefaultTag) {
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) return nullptr;
    for (SceneObject* o : list->second)
      if (found(*o)) return o;
    return nullptr;
  }
  for (auto& o : objects_)
    if (found(*o) && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  auto found = [](const SceneObject& o) { return o.live_ && o.activeInHierarchy_ && !o.destroyPending_; };
  std::vector<SceneObject*> out;
  if (tag != SceneObject::kDefaultTag) {
    if (auto list = tagged_.find(tag); list != tagged_.end())
      for (SceneObject* o : list->second)
        if (found(*o)) out.push_back(o);
    return out;
  }
  for (auto& o : objects_)
    if (found(*o) && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void Scene::MergeAdded() {
  if (added_.empty()) return;
  std::erase_if(added_, [](Component* c) { return c->destroyed_; });
  // The order is fixed as it stands at the merge. components_ stays sorted by this stored value
  // even if ExecutionOrder later answers differently, and the binary search in After depends on
  // that.
  for (Component* c : added_) c->mergedOrder_ = c->ExecutionOrder();
  // The order each was merged with, read from the component rather than asked again per comparison.
  auto mergedBefore = [](const Component* a, const Component* b) {
    return a->mergedOrder_ != b->mergedOrder_ ? a->mergedOrder_ < b->mergedOrder_ : a->serial_ < b->serial_;
  };
  std::sort(added_.begin(), added_.end(), mergedBefore);
  // Only the newcomers are sorted; middle marks where they begin, and inplace_merge joins the two
  // sorted runs. Orders 0 and 10 with a new 5 stand as 0, 10, 5 and end as 0, 5, 10.
  size_t middle = components_.size();
  components_.insert(components_.end(), added_.begin(), added_.end());
  added_.clear();
  std::inplace_merge(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(middle), components_.end(), mergedBefore);
  for (HookList& h : hookLists_) h.stale = true;
  RunStateChanged();
}

// One hook on every live component, in execution order then scene order; startedOnly skips those
// that have not run their start step yet.
template <class Hook> void Scene::ForEachRunning(bool startedOnly, Hook hook, const char* what) {
  MergeAdded();
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if ((c->started_ || !startedOnly) && !c->destroyed_ && c->IsActiveAndEnabled()) Call(*c, hook, what);
  }
}

// The first of the list (sorted by execution order as merged, then serial) that runs after the given one.
size_t Scene::After(const std::vector<Component*>& list, int order, uint64_t serial) {
  // Takes order and serial as values because the component they came from may be freed. In a list
  // of (0,1), (0,4), (5,2), order 0 with serial 4 gives index 2; when nothing follows, the result
  // is the list's size.
  auto next = std::partition_point(list.begin(), list.end(), [&](const Component* x) {
    int xo = x->mergedOrder_;
    return xo != order ? xo < order : x->serial_ <= serial;
  });
  return static_cast<size_t>(next - list.begin());
}

// Most frames nothing switches on or off, and the hooks run over the list of those that run.
// Once a hook changes what runs, the rest of the walk goes over every component with the hook,
// checking each, from the one after the component that just ran.
template <class Hook> void Scene::ForEachWithHook(int list, uint8_t lacksBit, Hook hook, const char* what) {
  MergeAdded();
  HookList& h = hookLists_[list];
  auto withHook = [lacksBit](const Component* c) { return !(c->lacksHooks_ & lacksBit); };
  if (h.stale) {
    h.components.clear();
    std::copy_if(components_.begin(), components_.end(), std::back_inserter(h.components), withHook);
    h.stale = false;
    // runVersion_ starts at 1 and only grows, so 0 never matches it and forces the running list to
    // be made again just below.
    h.runVersion = 0;
  }
  if (h.runVersion != runVersion_) {
    h.running.clear();
    for (Component* c : h.components)
      if (c->started_ && !c->destroyed_ && c->IsActiveAndEnabled()) h.running.push_back(c);
    h.runVersion = runVersion_;
  }
  // The lacks bit is read again after each call, as it may be set during the call; such components
  // are dropped so that later frames do not visit them.
  bool prune = false;
  for (size_t i = 0; i < h.running.size(); ++i) {
    Component* c = h.running[i];
    int order = c->mergedOrder_; // read before the hook: the component may be gone after it
    uint64_t serial = c->serial_;
    uint64_t compactions = compactions_;
    Call(*c, hook, what);
    if (compactions != compactions_ || runVersion_ != h.runVersion) {
      // After a compaction c may point to freed memory, so its bit is read only when the count has
      // not moved.
      if (compactions == compactions_) prune = prune || (c->lacksHooks_ & lacksBit);
      if (prune) std::erase_if(h.components, [lacksBit](const Component* x) { return (x->lacksHooks_ & lacksBit) != 0; });
      if (compactions != compactions_) {
        h.components.clear();
        std::copy_if(components_.begin(), components_.end(), std::back_inserter(h.components), withHook);
      }
      h.runVersion = 0;
      // If B of A, B, C disables C, the walk goes on at C, sees it disabled and skips it. If B
      // enables a started D that sorts after it, D still runs in this frame.
      return WalkFrom(h, After(h.components, order, serial), lacksBit, hook, what);
    }
    prune = prune || (c->lacksHooks_ & lacksBit);
  }
  if (prune) {
    auto lacks = [lacksBit](const Component* x) { return (x->lacksHooks_ & lacksBit) != 0; };
    std::erase_if(h.components, lacks);
    std::erase_if(h.running, lacks);
  }
}

template <class Hook> void Scene::WalkFrom(HookList& h, size_t from, uint8_t lacksBit, Hook hook, const char* what) {
  auto withHook = [lacksBit](const Component* c) { return !(c->lacksHooks_ & lacksBit); };
  bool prune = false;
  uint64_t compactions = compactions_;
  for (size_t i = from; i < h.components.size(); ++i) {
    Component* c = h.components[i];
    // State is tested at each step, since any hook before this one may have changed it and no list
    // of running components is in use here.
    if (!c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
    int order = c->mergedOrder_;
    uint64_t serial = c->serial_;
    Call(*c, hook, what);
    if (compactions != compactions_) {
      // Something was destroyed at once and its memory is gone: the list is made again.
      compactions = compactions_;
      h.components.clear();
      std::copy_if(components_.begin(), components_.end(), std::back_inserter(h.components), withHook);
      // The minus one cancels the loop's increment: if After gives 3, i becomes 2 and the walk
      // goes on at 3. For 0 the unsigned value wraps and the increment brings it back to 0.
      i = After(h.components, order, serial) - 1;
      continue;
    }
    prune = prune || (c->lacksHooks_ & lacksBit);
  }
  if (prune) std::erase_if(h.components, [lacksBit](const Component* x) { return (x->lacksHooks_ & lacksBit) != 0; });
  // This walk does not keep the running list up to date, so the next ForEachWithHook has to
  // rebuild it.
  h.runVersion = 0;
}

// The list index and the lacks bit must belong to the same hook, as the list is filtered by that
// bit: 0 here, 1 for update, 2 for late update.
void Scene::RunFixedUpdate() { ForEachWithHook(0, Component::kLacksFixedUpdate, [](Component& x) { x.FixedUpdate(); }, "Fixed update"); }

void Scene::RunStart() {
  // Components enabled while others start (templates instantiated in a start step) start too.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    std::stable_sort(batch.begin(), batch.end(), RunsBefore);
    for (Component* c : batch) {
      if (c->destroyed_) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->IsActiveAndEnabled()) continue;
      // Set before the call, so a component whose Start fails with a logged exception still counts
      // as started and gets its per-frame hooks.
      c->started_ = true;
      RunStateChanged();
      Call(*c, [](Component& x) { x.Start(); }, "Start");
    }
  }
  MergeAdded();
}

void Scene::RunUpdate() { ForEachWithHook(1, Component::kLacksUpdate, [](Component& x) { x.Update(); }, "Update"); }

void Scene::RunLateUpdate() {
  ForEachWithHook(2, Component::kLacksLateUpdate, [](Component& x) { x.LateUpdate(); }, "Late update");
}

void Scene::BroadcastFocus(bool focused) {
  // With startedOnly false, active components that have not run Start yet are told as well.
  ForEachRunning(false, [focused](Component& x) { x.OnApplicationFocus(focused); }, "Focus");
}

} // namespace eng
