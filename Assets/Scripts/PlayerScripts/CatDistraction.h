#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "CachedFinds.h"
#include "PlayerScripts/LevelPathMap.h"
#include "PlayerScripts/PushApproach.h"
#include "engine/core/Vector2.h"

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class TheCatScript;

// How the built-in player gets past a cat that watches the only way on: it takes a thing a cat goes
// for (food, drink, a ball of wool or another loose thing), comes at it from the side away from the
// cat and pushes it into the cat's way, keeping the thing between itself and the cat, so a cat that
// turns to hunt meets the thing before the mouse. When the cat has taken it (eating, tangled or
// dizzy) the distraction is over and the usual way-finding goes on past the busy cat.
class CatDistraction {
public:
  using Cell = LevelPathMap::Cell;

  // Busy with something it took: a cat that leaves the mouse alone meanwhile.
  static bool IsBusy(const TheCatScript& cat);

  // Chooses the cat that watches the way the mouse would take if no cat were there, and the free
  // thing the mouse can reach unseen on its far side. False (and nothing chosen) when there is none.
  bool Begin(eng::Scene& scene, const LevelPathMap& map, Cell mouse, const std::vector<Cell>& wayIgnoringCats,
             const std::set<Cell>& watched, const std::vector<TheCatScript*>& watchingCats);
  bool Active() const { return thingSerial_ != 0; }
  // The point to steer at this frame, and whether to run; nothing once the distraction is over (the
  // thing was taken, is lost, makes no headway, or no longer shields the mouse from a hunting cat).
  struct Steer {
    eng::Vector2 aim;
    bool run = false;
  };
  std::optional<Steer> Next(eng::Scene& scene, const LevelPathMap& map, eng::Vector2 mouse, float dt,
                            const std::set<Cell>& watched);
  void Stop();

  static constexpr float kRouteReplanSeconds = 0.5f;

private:
  eng::SceneObject* Thing(eng::Scene& scene) const;
  TheCatScript* Cat(eng::Scene& scene) const;
  // Which way to push the thing now: along its route to the cat.
  eng::Vector2 HeadingFor(const LevelPathMap& map, eng::Vector2 thing, eng::Vector2 cat, float dt);
  void GiveUp();

  uint64_t thingSerial_ = 0;
  uint64_t catSerial_ = 0;
  std::set<uint64_t> givenUp_;
  std::vector<Cell> route_;
  float sinceRoutePlan_ = 0.0f;
  PushApproach approach_;
  // The thing and the cat are looked at every frame while pushing: found by serial, the thing is
  // looked for again only when the scene's objects changed.
  mutable const eng::Scene* thingScene_ = nullptr;
  mutable uint64_t thingFoundAt_ = 0;
  mutable uint64_t thingFoundSerial_ = 0;
  mutable eng::SceneObject* thingFound_ = nullptr;
  mutable CachedFinds<TheCatScript> cats_;
  mutable std::vector<TheCatScript*> catsNow_;
};
