#include "PlayerScripts/TrapSpringing.h"

#include "GameNames.h"
#include "ObjectScripts/MouseTrapScript.h"
#include "PlayerScripts/ElementName.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
using Cell = LevelPathMap::Cell;

eng::Vector2 At(const eng::SceneObject& o) { return o.GetTransform().Position().xy(); }
Cell CellOf(eng::Vector2 p) { return PushApproach::CellOf(p); }

bool IsOpenTrap(const eng::SceneObject& o) {
  auto* trap = o.GetComponent<MouseTrapScript>();
  return trap && trap->isOpen;
}

// Lined up behind the box: at most this far off the line of the push.
constexpr float kPushLateral = 0.15f;
constexpr Cell kDirections[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
} // namespace

std::set<Cell> TrapSpringing::ShutTraps(eng::Scene& scene) {
  std::set<Cell> shut;
  for (eng::SceneObject* trap : scene.FindAllWithTag(GameNames::kTagMouseTrap))
    if (!IsOpenTrap(*trap)) shut.insert(CellOf(At(*trap)));
  return shut;
}

bool TrapSpringing::Begin(eng::Scene& scene, const LevelPathMap& map, Cell mouse, const std::vector<Cell>& goals,
                          const std::set<Cell>& avoid) {
  Stop();
  // The way as it would be with every trap sprung; its first open trap is the one to spring.
  LevelPathMap sprung = map;
  sprung.SetShutTraps(std::set<Cell>(map.Traps().begin(), map.Traps().end()));
  std::vector<Cell> way;
  for (Cell goal : goals) {
    std::vector<Cell> candidate = sprung.FindPath(mouse, goal);
    if (!candidate.empty() && (way.empty() || candidate.size() < way.size())) way = std::move(candidate);
  }
  std::optional<Cell> trapCell;
  for (Cell c : way)
    if (map.IsOpenTrap(c)) {
      trapCell = c;
      break;
    }
  if (!trapCell) return false;
  eng::SceneObject* trap = nullptr;
  for (eng::SceneObject* candidate : scene.FindAllWithTag(GameNames::kTagMouseTrap))
    if (CellOf(At(*candidate)) == *trapCell && IsOpenTrap(*candidate)) trap = candidate;
  if (!trap) return false;
  std::optional<Choice> choice = BoxInLineWith(scene, map, mouse, *trapCell, avoid);
  if (!choice && !givenUp_.empty()) {
    // Every box was given up once: try them again, one may be free to move now.
    givenUp_.clear();
    choice = BoxInLineWith(scene, map, mouse, *trapCell, avoid);
  }
  if (!choice) return false;
  trapSerial_ = trap->Serial();
  boxSerial_ = choice->box->Serial();
  direction_ = PushApproach::CentreOf(choice->direction);
  approach_.Reset(At(*choice->box));
  return true;
}

std::optional<TrapSpringing::Choice> TrapSpringing::BoxInLineWith(eng::Scene& scene, const LevelPathMap& map, Cell mouse,
                                                                  Cell trap, const std::set<Cell>& avoid) const {
  std::optional<Choice> best;
  for (auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || !ElementName::IsBox(object->Name()) || givenUp_.count(object->Serial())) continue;
    Cell box = CellOf(At(*object));
    for (Cell d : kDirections) {
      // Free floor all the way from the box to the trap, straight along one axis.
      int distance = 1;
      Cell c{box.first + d.first, box.second + d.second};
      while (c != trap && map.At(c.first, c.second) == LevelPathMap::Tile::Floor) {
        c = {c.first + d.first, c.second + d.second};
        ++distance;
      }
      if (c != trap) continue;
      size_t steps = 0;
      Cell pushCell{box.first - d.first, box.second - d.second};
      if (!PushApproach::Reachable(map, mouse, pushCell, box, avoid, steps)) continue;
      size_t cost = steps + static_cast<size_t>(distance);
      if (!best || cost < best->cost) best = Choice{object.get(), d, cost};
    }
  }
  return best;
}

void TrapSpringing::Stop() {
  trapSerial_ = 0;
  boxSerial_ = 0;
  approach_.Reset();
}

void TrapSpringing::GiveUp() {
  givenUp_.insert(boxSerial_);
  Stop();
}

eng::SceneObject* TrapSpringing::BySerial(eng::Scene& scene, uint64_t serial) const {
  for (auto& object : scene.Objects())
    if (object->Serial() == serial) return object->ActiveInHierarchy() ? object.get() : nullptr;
  return nullptr;
}

std::optional<eng::Vector2> TrapSpringing::Next(eng::Scene& scene, const LevelPathMap& map, eng::Vector2 mouse, float dt,
                                                const std::set<Cell>& avoid) {
  if (!Active()) return std::nullopt;
  eng::SceneObject* trap = BySerial(scene, trapSerial_);
  eng::SceneObject* box = BySerial(scene, boxSerial_);
  if (trap && !IsOpenTrap(*trap)) {
    eng::Log::Info("Autoplay: the trap snapped on the box; it goes on over it");
    Stop();
    return std::nullopt;
  }
  // The trap or the box is gone, or a cat could see the mouse here: the usual way-finding knows best.
  if (!trap || !box || avoid.count(CellOf(mouse))) {
    Stop();
    return std::nullopt;
  }
  eng::Vector2 boxAt = At(*box);
  eng::Vector2 trapAt = At(*trap);
  bool pushing = PushApproach::InPushPosition(mouse, boxAt, direction_, kPushLateral);
  if (!approach_.MakesHeadway(boxAt, pushing, dt)) {
    GiveUp(); // jammed on a corner: another box may do
    return std::nullopt;
  }
  // Push along the line through the trap, so the box meets it square on.
  eng::Vector2 onLine = trapAt - direction_ * eng::Vector2::Dot(trapAt - boxAt, direction_);
  if (pushing) return onLine + direction_ * 2.0f;
  eng::Vector2 pushPoint = boxAt - direction_ * PushApproach::kTouchDistance;
  return approach_.Aim(map, mouse, pushPoint, boxAt, avoid, dt);
}
