#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

// The components of one type in the scene, for scripts that look for them every frame. The scene
// is searched again only when its components of that type changed (its find stamp of the type), for
// active and inactive objects alike; whether one is active now is read at each ask. So each ask answers what
// Scene::FindObjectOfType and FindObjectsOfType answer at that moment, without a walk over the level.
template <class T> class CachedFinds {
public:
  // The first, as FindObjectOfType<T>() finds it.
  T* First(const eng::Scene& scene) {
    Refresh(scene);
    for (const Candidate& c : candidates_)
      if (c.firstOnObject && Findable(*c.object)) return c.component;
    return nullptr;
  }

  // All, as FindObjectsOfType<T>() finds them, into `out` (cleared first).
  void All(const eng::Scene& scene, std::vector<T*>& out) {
    Refresh(scene);
    out.clear();
    for (const Candidate& c : candidates_)
      if (Findable(*c.object)) out.push_back(c.component);
  }

private:
  struct Candidate {
    eng::SceneObject* object;
    T* component;
    bool firstOnObject; // the one GetComponent<T>() gives on its object
  };

  static bool Findable(const eng::SceneObject& object) { return object.ActiveInHierarchy() && !object.IsDestroyPending(); }

  void Refresh(const eng::Scene& scene) {
    uint64_t stamp = scene.TypeFindStamp<T>();
    if (scene_ == &scene && foundAt_ == stamp) return;
    scene_ = &scene;
    foundAt_ = stamp;
    candidates_.clear();
    for (T* component : scene.FindObjectsOfType<T>(true)) {
      eng::SceneObject* object = &component->Object();
      bool first = candidates_.empty() || candidates_.back().object != object;
      candidates_.push_back({object, component, first});
    }
  }

  const eng::Scene* scene_ = nullptr;
  uint64_t foundAt_ = 0;
  std::vector<Candidate> candidates_;
};
