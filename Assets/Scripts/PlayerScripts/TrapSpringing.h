#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "PlayerScripts/LevelPathMap.h"
#include "PlayerScripts/PushApproach.h"
#include "engine/core/Vector2.h"

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

// How the built-in player opens a way that an open mouse trap shuts: it picks a box that lies in
// line with the trap, comes at it from the far side and shoves it straight into the trap. The trap
// snaps on the box and lies flat; the usual way-finding then walks over it.
class TrapSpringing {
public:
  using Cell = LevelPathMap::Cell;

  // The tiles of the traps that have snapped, for the map.
  static std::set<Cell> ShutTraps(eng::Scene& scene);

  // Chooses the first open trap on the way to the nearest of `goals` that a sprung trap would open,
  // and the box the mouse can push into it from a tile it reaches by a way outside `avoid`. False
  // (and nothing chosen) when no trap shuts the way or no box can be pushed into it.
  bool Begin(eng::Scene& scene, const LevelPathMap& map, Cell mouse, const std::vector<Cell>& goals,
             const std::set<Cell>& avoid);
  bool Active() const { return trapSerial_ != 0; }
  // The point to steer at this frame; nothing once it is over (the trap snapped, or the box is stuck
  // or lost, or the mouse is seen where it stands).
  std::optional<eng::Vector2> Next(eng::Scene& scene, const LevelPathMap& map, eng::Vector2 mouse, float dt,
                                   const std::set<Cell>& avoid);
  void Stop();

private:
  struct Choice {
    eng::SceneObject* box = nullptr;
    Cell direction{0, 0};
    size_t cost = 0;
  };
  std::optional<Choice> BoxInLineWith(eng::Scene& scene, const LevelPathMap& map, Cell mouse, Cell trap,
                                      const std::set<Cell>& avoid) const;
  eng::SceneObject* BySerial(eng::Scene& scene, uint64_t serial) const;
  void GiveUp();

  uint64_t trapSerial_ = 0;
  uint64_t boxSerial_ = 0;
  eng::Vector2 direction_;
  std::set<uint64_t> givenUp_;
  PushApproach approach_;
};
