#pragma once
#include <set>
#include <vector>

#include "PlayerScripts/LevelPathMap.h"
#include "engine/core/Vector2.h"

// How the built-in player walks up to a thing it means to push: by tiles while it is far, never
// through the thing, and round the thing by sight on the mouse's own side once it is close, until it
// stands behind the thing on the line it is to be pushed along.
class PushApproach {
public:
  using Cell = LevelPathMap::Cell;

  // How far apart the centres of the mouse and a thing are when they touch, with a little room.
  static constexpr float kTouchDistance = 0.8f;

  // The spot behind the thing, seen from where it is to go, where the mouse starts to push.
  static eng::Vector2 PushFrom(eng::Vector2 thing, eng::Vector2 towards);
  // Whether the mouse stands behind the thing on the line of the push, close enough to shove it.
  static bool InPushPosition(eng::Vector2 mouse, eng::Vector2 thing, eng::Vector2 direction, float lateralLimit);
  // The point to steer at this frame on the way to the push point; `avoid` are tiles not to cross.
  eng::Vector2 Aim(const LevelPathMap& map, eng::Vector2 mouse, eng::Vector2 pushPoint, eng::Vector2 thing,
                   const std::set<Cell>& avoid, float dt);
  // Whether a push point is a tile the mouse can stand on and reach from `mouse` by a way outside
  // `avoid`, going round the thing; how many steps that way has.
  static bool Reachable(const LevelPathMap& map, Cell mouse, Cell pushCell, Cell thing, const std::set<Cell>& avoid,
                        size_t& steps);
  // The way a pushed thing should take from one tile to another: through the middle of doorways where
  // it can (a thing pushed along a wall catches on the doorway's corner), else the shortest.
  static std::vector<Cell> RouteForThing(const LevelPathMap& map, Cell from, Cell to);
  // Which way to push a thing now to keep it on its route (straight at `target` past the route's end).
  static eng::Vector2 Heading(const std::vector<Cell>& route, eng::Vector2 thing, eng::Vector2 target);
  // Starts afresh with a thing that lies at `thing`.
  void Reset(eng::Vector2 thing = {});
  // False once the thing is to be given up: it has not moved for kNoHeadwaySeconds of pushing
  // (jammed in a corner), or for kMostWalkingSeconds while the mouse walked round it.
  bool MakesHeadway(eng::Vector2 thing, bool pushing, float dt);

  static constexpr float kNoHeadwaySeconds = 4.0f;
  static constexpr float kMostWalkingSeconds = 20.0f;
  static constexpr float kHeadwayStep = 0.3f;

  static Cell CellOf(eng::Vector2 p);
  static eng::Vector2 CentreOf(Cell c);

private:
  std::vector<Cell> approach_;
  float sincePlan_ = 0.0f;
  bool planned_ = false;
  eng::Vector2 lastHeadwayAt_;
  float noHeadwayFor_ = 0.0f;
  float walkingFor_ = 0.0f;
};
