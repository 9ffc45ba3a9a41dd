#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "PlayerScripts/LevelPathMap.h"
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

  // How far apart the centres of the mouse and a thing are when they touch, with a little room.
  static constexpr float kTouchDistance = 0.8f;
  // A push that brings the thing no nearer the cat for this long gives the thing up.
  static constexpr float kNoHeadwaySeconds = 6.0f;

private:
  eng::SceneObject* Thing(eng::Scene& scene) const;
  TheCatScript* Cat(eng::Scene& scene) const;
  // The spot behind the thing, seen from the cat, where the mouse starts to push.
  static eng::Vector2 PushFrom(eng::Vector2 thing, eng::Vector2 cat);
  std::optional<Steer> WalkToPushPoint(const LevelPathMap& map, eng::Vector2 mouse, eng::Vector2 from,
                                       eng::Vector2 thing, const std::set<Cell>& watched, float dt);
  void GiveUp();

  uint64_t thingSerial_ = 0;
  uint64_t catSerial_ = 0;
  std::set<uint64_t> givenUp_;
  float nearestGap_ = 0.0f;
  float noHeadwayFor_ = 0.0f;
  std::vector<Cell> approach_;
  float sinceApproachPlan_ = 0.0f;
};
