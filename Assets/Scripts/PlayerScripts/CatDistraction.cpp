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

Cell CellOf(eng::Vector2 p) { return PushApproach::CellOf(p); }
eng::Vector2 CentreOf(Cell c) { return PushApproach::CentreOf(c); }
eng::Vector2 At(const eng::SceneObject& o) { return o.GetTransform().Position().xy(); }

// Only things a cat's mouth takes: food and drink, and the tangling and dizzying things.
bool IsCatBait(const eng::SceneObject& o) {
  return ElementName::Contains(o.Name(), "Type A") || ElementName::Contains(o.Name(), "Type B");
}

// A cat this far from the way on does not block it.
constexpr float kBlockingReach = 6.0f;
// Lined up behind the thing: at most this far off the line from the cat through the thing.
constexpr float kPushLateral = 0.25f;
// A hunting cat this close that the thing no longer hides the mouse from: no time for pushing.
constexpr float kExposedCatDistance = 3.5f;
constexpr float kShieldCosine = 0.8f;
} // namespace

bool CatDistraction::IsBusy(const TheCatScript& cat) {
  return cat.catMode == "Consume" || cat.catMode == "Tangled" || cat.catMode == "Dizzy";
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
    Cell pushCell = CellOf(PushApproach::PushFrom(At(*thing), catAt));
    size_t steps = 0;
    if (!PushApproach::Reachable(map, mouse, pushCell, CellOf(At(*thing)), watched, steps)) continue;
    float score = static_cast<float>(steps) + 0.5f * eng::Vector2::Distance(At(*thing), catAt);
    if (score < bestScore) {
      bestScore = score;
      best = thing;
    }
  }
  if (!best) return false;
  thingSerial_ = best->Serial();
  catSerial_ = blocker->Object().Serial();
  route_.clear();
  approach_.Reset(At(*best));
  return true;
}

void CatDistraction::Stop() {
  thingSerial_ = 0;
  catSerial_ = 0;
  approach_.Reset();
  route_.clear();
}

void CatDistraction::GiveUp() {
  givenUp_.insert(thingSerial_);
  Stop();
}

eng::SceneObject* CatDistraction::Thing(eng::Scene& scene) const {
  if (thingScene_ != &scene || thingFoundAt_ != scene.FindVersion() || thingFoundSerial_ != thingSerial_) {
    thingScene_ = &scene;
    thingFoundAt_ = scene.FindVersion();
    thingFoundSerial_ = thingSerial_;
    thingFound_ = nullptr;
    for (auto& object : scene.Objects())
      if (object->Serial() == thingSerial_) {
        thingFound_ = object.get();
        break;
      }
  }
  return thingFound_ && thingFound_->ActiveInHierarchy() ? thingFound_ : nullptr;
}

TheCatScript* CatDistraction::Cat(eng::Scene& scene) const {
  cats_.All(scene, catsNow_);
  for (TheCatScript* cat : catsNow_)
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
  eng::Vector2 heading = HeadingFor(map, thingAt, catAt, dt);
  bool pushing = PushApproach::InPushPosition(mouse, thingAt, heading, kPushLateral);
  if (!approach_.MakesHeadway(thingAt, pushing, dt)) {
    GiveUp(); // stuck in a corner: another thing may do
    return std::nullopt;
  }
  eng::Vector2 toThing = thingAt - mouse;
  eng::Vector2 toCat = catAt - mouse;
  bool shielded = eng::Vector2::Dot(toThing.Normalized(), toCat.Normalized()) > kShieldCosine &&
                  toThing.Length() < toCat.Length();
  if (cat->catMode == "Hunt" && !shielded && toCat.Length() < kExposedCatDistance) {
    eng::Log::Info("Autoplay: a hunting cat comes where the thing does not cover; it gets away first");
    Stop(); // the cat comes from where the thing does not cover: get away first
    return std::nullopt;
  }
  if (pushing) return Steer{thingAt + heading * 1.5f, false}; // walk on through the thing
  eng::Vector2 pushPoint = thingAt - heading * PushApproach::kTouchDistance;
  return Steer{approach_.Aim(map, mouse, pushPoint, thingAt, watched, dt), false};
}

eng::Vector2 CatDistraction::HeadingFor(const LevelPathMap& map, eng::Vector2 thing, eng::Vector2 cat, float dt) {
  // The cat moves about: the thing's route is planned again now and then.
  sinceRoutePlan_ += dt;
  if (route_.empty() || sinceRoutePlan_ >= kRouteReplanSeconds) {
    sinceRoutePlan_ = 0.0f;
    route_ = PushApproach::RouteForThing(map, CellOf(thing), CellOf(cat));
  }
  return PushApproach::Heading(route_, thing, cat);
}
