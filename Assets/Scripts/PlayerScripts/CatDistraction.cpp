#include "PlayerScripts/CatDistraction.h"

#include <cmath>
#include <limits>

#include "GameNames.h"
#include "PlayerScripts/ElementName.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
using Cell = LevelPathMap::Cell;

Cell CellOf(eng::Vector2 p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))}; }
eng::Vector2 CentreOf(Cell c) { return {static_cast<float>(c.first), static_cast<float>(c.second)}; }
eng::Vector2 At(const eng::SceneObject& o) { return o.GetTransform().Position().xy(); }

bool Standable(const LevelPathMap& map, Cell c) {
  LevelPathMap::Tile tile = map.At(c.first, c.second);
  return tile == LevelPathMap::Tile::Floor || tile == LevelPathMap::Tile::Cheese;
}

// Only things a cat's mouth takes: food and drink, and the tangling and dizzying things.
bool IsCatBait(const eng::SceneObject& o) {
  return ElementName::Contains(o.Name(), "Type A") || ElementName::Contains(o.Name(), "Type B");
}

// A cat this far from the way on does not block it.
constexpr float kBlockingReach = 6.0f;
// Lined up behind the thing: at most this far off the line from the cat through the thing.
constexpr float kPushLateral = 0.25f;
// Closer than this to its push point, the mouse steers round the thing by sight, not by tiles.
constexpr float kNearPushPoint = 1.3f;
constexpr float kApproachReplanSeconds = 0.5f;
// A hunting cat this close that the thing no longer hides the mouse from: no time for pushing.
constexpr float kExposedCatDistance = 3.5f;
constexpr float kShieldCosine = 0.8f;
} // namespace

bool CatDistraction::IsBusy(const TheCatScript& cat) {
  return cat.catMode == "Consume" || cat.catMode == "Tangled" || cat.catMode == "Dizzy";
}

eng::Vector2 CatDistraction::PushFrom(eng::Vector2 thing, eng::Vector2 cat) {
  eng::Vector2 towardsCat = (cat - thing).Normalized();
  return thing - towardsCat * kTouchDistance;
}

bool CatDistraction::Begin(eng::Scene& scene, const LevelPathMap& map, Cell mouse,
                           const std::vector<Cell>& wayIgnoringCats, const std::set<Cell>& watched,
                           const std::vector<TheCatScript*>& watchingCats) {
  Stop();
  // The cat nearest the way on blocks it.
  TheCatScript* blocker = nullptr;
  float blockerGap = kBlockingReach;
  for (TheCatScript* cat : watchingCats) {
    if (IsBusy(*cat)) continue;
    eng::Vector2 at = At(cat->Object());
    for (Cell c : wayIgnoringCats) {
      float gap = eng::Vector2::Distance(CentreOf(c), at);
      if (gap < blockerGap) {
        blockerGap = gap;
        blocker = cat;
      }
    }
  }
  if (!blocker) return false;
  eng::Vector2 catAt = At(blocker->Object());
  // The thing with the shortest unseen way to its push point, the nearer the cat the better.
  eng::SceneObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (eng::SceneObject* thing : scene.FindAllWithTag(GameNames::kTagUsableObject)) {
    if (!IsCatBait(*thing) || givenUp_.count(thing->Serial())) continue;
    Cell pushCell = CellOf(PushFrom(At(*thing), catAt));
    if (!Standable(map, pushCell)) continue;
    std::set<Cell> avoid = watched;
    avoid.insert(CellOf(At(*thing)));
    size_t steps = 0;
    if (pushCell != mouse) {
      std::vector<Cell> way = map.FindPath(mouse, pushCell, avoid);
      if (way.empty()) continue;
      steps = way.size();
    }
    float score = static_cast<float>(steps) + 0.5f * eng::Vector2::Distance(At(*thing), catAt);
    if (score < bestScore) {
      bestScore = score;
      best = thing;
    }
  }
  if (!best) return false;
  thingSerial_ = best->Serial();
  catSerial_ = blocker->Object().Serial();
  nearestGap_ = eng::Vector2::Distance(At(*best), catAt);
  noHeadwayFor_ = 0.0f;
  sinceApproachPlan_ = kApproachReplanSeconds;
  return true;
}

void CatDistraction::Stop() {
  thingSerial_ = 0;
  catSerial_ = 0;
  approach_.clear();
}

void CatDistraction::GiveUp() {
  givenUp_.insert(thingSerial_);
  Stop();
}

eng::SceneObject* CatDistraction::Thing(eng::Scene& scene) const {
  for (auto& object : scene.Objects())
    if (object->Serial() == thingSerial_) return object->ActiveInHierarchy() ? object.get() : nullptr;
  return nullptr;
}

TheCatScript* CatDistraction::Cat(eng::Scene& scene) const {
  for (TheCatScript* cat : scene.FindObjectsOfType<TheCatScript>())
    if (cat->Object().Serial() == catSerial_) return cat;
  return nullptr;
}

std::optional<CatDistraction::Steer> CatDistraction::Next(eng::Scene& scene, const LevelPathMap& map,
                                                          eng::Vector2 mouse, float dt, const std::set<Cell>& watched) {
  if (!Active()) return std::nullopt;
  eng::SceneObject* thing = Thing(scene);
  TheCatScript* cat = Cat(scene);
  // Taken (by this cat or another), gone, or the cat is busy already: the way is free to try.
  if (!thing || !thing->CompareTag(GameNames::kTagUsableObject) || !cat || IsBusy(*cat)) {
    if (cat && IsBusy(*cat)) eng::Log::Info("Autoplay: the cat is busy (" + cat->catMode + "); it goes on");
    Stop();
    return std::nullopt;
  }
  eng::Vector2 thingAt = At(*thing);
  eng::Vector2 catAt = At(cat->Object());
  float gap = eng::Vector2::Distance(thingAt, catAt);
  if (gap < nearestGap_ - 0.2f) {
    nearestGap_ = gap;
    noHeadwayFor_ = 0.0f;
  } else if ((noHeadwayFor_ += dt) > kNoHeadwaySeconds) {
    GiveUp(); // stuck in a corner or pushed past the cat: another thing may do
    return std::nullopt;
  }
  eng::Vector2 toThing = thingAt - mouse;
  eng::Vector2 toCat = catAt - mouse;
  bool shielded = eng::Vector2::Dot(toThing.Normalized(), toCat.Normalized()) > kShieldCosine &&
                  toThing.Length() < toCat.Length();
  if (cat->catMode == "Hunt" && !shielded && toCat.Length() < kExposedCatDistance) {
    Stop(); // the cat comes from where the thing does not cover: get away first
    return std::nullopt;
  }
  eng::Vector2 towardsCat = (catAt - thingAt).Normalized();
  eng::Vector2 fromThing = mouse - thingAt;
  float behind = -eng::Vector2::Dot(fromThing, towardsCat);
  float lateral = std::fabs(fromThing.x * towardsCat.y - fromThing.y * towardsCat.x);
  if (behind > 0.3f && behind < kTouchDistance + 0.6f && lateral < kPushLateral)
    return Steer{thingAt + towardsCat * 1.5f, false}; // pushing: walk on through the thing
  return WalkToPushPoint(map, mouse, PushFrom(thingAt, catAt), thingAt, watched, dt);
}

std::optional<CatDistraction::Steer> CatDistraction::WalkToPushPoint(const LevelPathMap& map, eng::Vector2 mouse,
                                                                     eng::Vector2 pushPoint, eng::Vector2 thing,
                                                                     const std::set<Cell>& watched, float dt) {
  if (eng::Vector2::Distance(mouse, pushPoint) < kNearPushPoint) {
    // Close by: go round the thing on the side the mouse is on, never through it.
    eng::Vector2 towardsCat = (thing - pushPoint).Normalized();
    eng::Vector2 fromThing = mouse - thing;
    if (eng::Vector2::Dot(fromThing, towardsCat) > -0.2f) {
      eng::Vector2 across{-towardsCat.y, towardsCat.x};
      float side = eng::Vector2::Dot(fromThing, across) >= 0.0f ? 1.0f : -1.0f;
      return Steer{thing + across * (side * kTouchDistance * 1.2f) - towardsCat * 0.4f, false};
    }
    return Steer{pushPoint, false};
  }
  sinceApproachPlan_ += dt;
  if (approach_.empty() || sinceApproachPlan_ >= kApproachReplanSeconds) {
    sinceApproachPlan_ = 0.0f;
    std::set<Cell> avoid = watched;
    avoid.insert(CellOf(thing));
    approach_ = map.FindPath(CellOf(mouse), CellOf(pushPoint), avoid);
  }
  if (approach_.size() < 2) return Steer{pushPoint, false};
  // The next tile on the way; drop the tiles already reached.
  while (approach_.size() > 2 && eng::Vector2::Distance(mouse, CentreOf(approach_[1])) < 0.35f)
    approach_.erase(approach_.begin());
  return Steer{CentreOf(approach_[1]), false};
}
