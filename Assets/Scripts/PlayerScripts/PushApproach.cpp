/*
 * Works out where the mouse must stand and steer to push a thing along a route. The route and
 * position helpers are static and work from their arguments alone, while Aim and MakesHeadway keep
 * the planned path and the stall clocks of one thing between calls. Reset has to be called before
 * turning to another thing, or the old path and clocks carry over.
 */
#include "PlayerScripts/PushApproach.h"

#include <cmath>

#include "engine/core/Log.h"

namespace {
// Closer than this to its push point, the mouse steers round the thing by sight, not by tiles.
constexpr float kNearPushPoint = 1.3f;
constexpr float kReplanSeconds = 0.5f;

bool Standable(const LevelPathMap& map, LevelPathMap::Cell c) {
  LevelPathMap::Tile tile = map.At(c.first, c.second);
  return tile == LevelPathMap::Tile::Floor || tile == LevelPathMap::Tile::Cheese;
}
} // namespace

LevelPathMap::Cell PushApproach::CellOf(eng::Vector2 p) {
  // Tile centres lie on whole coordinates: 2.4 falls in tile 2, 2.6 in tile 3.
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

eng::Vector2 PushApproach::CentreOf(Cell c) { return {static_cast<float>(c.first), static_cast<float>(c.second)}; }

eng::Vector2 PushApproach::PushFrom(eng::Vector2 thing, eng::Vector2 towards) {
  return thing - (towards - thing).Normalized() * kTouchDistance;
}

bool PushApproach::InPushPosition(eng::Vector2 mouse, eng::Vector2 thing, eng::Vector2 direction, float lateralLimit) {
  eng::Vector2 fromThing = mouse - thing;
  // The direction must have length 1 for these to be distances. Thing (5, 2), direction (1, 0),
  // mouse (4.2, 2.1): 0.8 behind and 0.1 to the side, which passes a lateral limit of 0.15.
  float behind = -eng::Vector2::Dot(fromThing, direction);
  float lateral = std::fabs(fromThing.x * direction.y - fromThing.y * direction.x);
  return behind > 0.3f && behind < kTouchDistance + 0.6f && lateral < lateralLimit;
}

bool PushApproach::Reachable(const LevelPathMap& map, Cell mouse, Cell pushCell, Cell thing, const std::set<Cell>& avoid,
                             size_t& steps) {
  steps = 0;
  if (!Standable(map, pushCell)) return false;
  if (pushCell == mouse) return true;
  std::set<Cell> notThrough = avoid;
  notThrough.insert(thing);
  std::vector<Cell> way = map.FindPath(mouse, pushCell, notThrough);
  steps = way.size();
  return !way.empty();
}

std::vector<LevelPathMap::Cell> PushApproach::RouteForThing(const LevelPathMap& map, Cell from, Cell to) {
  std::set<Cell> byWalls;
  for (int x = 0; x < map.Width(); ++x)
    for (int y = 0; y < map.Height(); ++y) {
      Cell c{x, y};
      if (c == from || c == to || !Standable(map, c)) continue;
      for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}})
        if (!Standable(map, {x + d.first, y + d.second})) byWalls.insert(c);
    }
  std::vector<Cell> route = map.FindPath(from, to, byWalls);
  // Where the marked tiles cut off every way, as a passage one tile wide does, the plain path is
  // taken instead.
  return route.empty() ? map.FindPath(from, to) : route;
}

eng::Vector2 PushApproach::Heading(const std::vector<Cell>& route, eng::Vector2 thing, eng::Vector2 target) {
  // Two tiles on from the route's tile nearest the thing.
  size_t nearest = 0;
  for (size_t i = 1; i < route.size(); ++i)
    if (eng::Vector2::Distance(CentreOf(route[i]), thing) < eng::Vector2::Distance(CentreOf(route[nearest]), thing))
      nearest = i;
  constexpr size_t kLookAhead = 2;
  // On a route of 6 tiles, nearest index 3 aims at index 5; index 4 has nothing two tiles on, so
  // the target itself is the aim, as with an empty route.
  eng::Vector2 aim = nearest + kLookAhead < route.size() ? CentreOf(route[nearest + kLookAhead]) : target;
  eng::Vector2 heading = aim - thing;
  return heading.Length() > 0.01f ? heading.Normalized() : (target - thing).Normalized();
}

void PushApproach::Reset(eng::Vector2 thing) {
  approach_.clear();
  planned_ = false;
  lastHeadwayAt_ = thing;
  noHeadwayFor_ = 0.0f;
  walkingFor_ = 0.0f;
}

bool PushApproach::MakesHeadway(eng::Vector2 thing, bool pushing, float dt) {
  // Measured from the last recorded spot, so slow creeping adds up. Short of a Reset, both clocks
  // restart only here: 3 s of pushing, a walk round and 1.5 s more of pushing exceed the 4 s
  // limit.
  if (eng::Vector2::Distance(thing, lastHeadwayAt_) > kHeadwayStep) {
    lastHeadwayAt_ = thing;
    noHeadwayFor_ = 0.0f;
    walkingFor_ = 0.0f;
    return true;
  }
  if (pushing && (noHeadwayFor_ += dt) > kNoHeadwaySeconds) {
    eng::Log::Info("Autoplay: the thing does not move when pushed; it gives the thing up");
    return false;
  }
  if (!pushing && (walkingFor_ += dt) > kMostWalkingSeconds) {
    eng::Log::Info("Autoplay: it finds no way to push the thing on; it gives the thing up");
    return false;
  }
  return true;
}

eng::Vector2 PushApproach::Aim(const LevelPathMap& map, eng::Vector2 mouse, eng::Vector2 pushPoint, eng::Vector2 thing,
                               const std::set<Cell>& avoid, float dt) {
  if (eng::Vector2::Distance(mouse, pushPoint) < kNearPushPoint) {
    // Close by: go round the thing on the side the mouse is on, never through it.
    eng::Vector2 ahead = (thing - pushPoint).Normalized();
    eng::Vector2 fromThing = mouse - thing;
    if (eng::Vector2::Dot(fromThing, ahead) > -0.2f) {
      eng::Vector2 across{-ahead.y, ahead.x};
      float side = eng::Vector2::Dot(fromThing, across) >= 0.0f ? 1.0f : -1.0f;
      // A waypoint beside the thing and slightly back: with the thing at (5, 2), ahead (1, 0) and
      // the mouse above, it is (4.6, 2.96). Once the mouse is at least 0.2 behind, it heads for
      // the push point.
      return thing + across * (side * kTouchDistance * 1.2f) - ahead * 0.4f;
    }
    return pushPoint;
  }
  sincePlan_ += dt;
  // A failed search leaves the path empty, so it is tried again on the next call that gets here.
  if (!planned_ || approach_.empty() || sincePlan_ >= kReplanSeconds) {
    sincePlan_ = 0.0f;
    planned_ = true;
    std::set<Cell> notThrough = avoid;
    notThrough.insert(CellOf(thing));
    approach_ = map.FindPath(CellOf(mouse), CellOf(pushPoint), notThrough);
  }
  if (approach_.size() < 2) return pushPoint;
  // The next tile on the way; drop the tiles already reached.
  while (approach_.size() > 2 && eng::Vector2::Distance(mouse, CentreOf(approach_[1])) < 0.35f)
    approach_.erase(approach_.begin());
  // The loop stops at two tiles, so index 1 still exists.
  return CentreOf(approach_[1]);
}
