/*
 * Finds the tiles the mouse can get to by a breadth-first flood from its start, stepping between
 * neighbours and jumping between pipe mouths. The constructor does all the work, and Touches and
 * StuckBoxes then read the result. Nothing moves during the flood: every step is judged against
 * the map as drawn.
 */
#include "tools/check/MapReachability.h"

namespace contentcheck {

using levels::ElementKind;

MapReachability::MapReachability(const MapTiles& tiles, Point start)
    : tiles_(tiles), reached_(static_cast<std::size_t>(tiles.Width()) * static_cast<std::size_t>(tiles.Height()), false) {
  // Pipes are gathered before Explore, which needs them for its jumps. Mouths off the map are
  // dropped because Reach would index reached_ outside its range.
  for (const Point pipe : tiles_.PositionsOf(ElementKind::Pipe)) {
    if (const auto mouth = tiles_.PipeMouth(pipe); mouth && tiles_.Contains(*mouth)) pipes_.push_back({pipe, *mouth});
  }
  if (tiles_.Contains(start)) Explore(start);
}

bool MapReachability::IsGround(Point p) const {
  if (tiles_.IsEmpty(p)) return true;
  const auto kind = tiles_.KindAt(p);
  if (!kind) return false;
  switch (*kind) {
    case ElementKind::Player:
    case ElementKind::Cheese:
    case ElementKind::StickyStain:
    case ElementKind::Stopper:
    case ElementKind::Insect:
    case ElementKind::CatA:
    case ElementKind::CatB:
    case ElementKind::UsableObjectA:
    case ElementKind::UsableObjectB:
    case ElementKind::Tunnel:
    case ElementKind::Finish:
      return true;
    case ElementKind::WallHole:
      // A hole with no tunnel counts as floor; CanEnter handles the others by direction before it
      // asks here.
      return !tiles_.HoleTunnel(p);
    case ElementKind::Trap:
      return BoxCanSpring(p);
    default:
      return false;
  }
}

bool MapReachability::IsBox(Point p) const {
  return tiles_.Is(p, ElementKind::WoodBox) || tiles_.Is(p, ElementKind::IronBox);
}

bool MapReachability::IsFreeForBox(Point p) const {
  // A box slides over bare floor, a stain or the mouse's start; everything else stops it.
  return tiles_.Contains(p) &&
         (tiles_.IsEmpty(p) || tiles_.Is(p, ElementKind::StickyStain) || tiles_.Is(p, ElementKind::Player));
}

// Looks outward from the trap in four directions, past tiles a box can slide over, and wants a box
// as the first thing in the way. A trap at x 5 with bare floor at 6 and 7 and a box at 8
// qualifies; a wall at 7 would end that line.
bool MapReachability::BoxCanSpring(Point trap) const {
  for (const Point step : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
    Point p = trap + step;
    while (IsFreeForBox(p)) p = p + step;
    if (tiles_.Contains(p) && IsBox(p)) return true;
  }
  return false;
}

bool MapReachability::AlongHole(Point hole, Point step) const {
  const auto tunnel = tiles_.HoleTunnel(hole);
  if (!tunnel) return true;
  const Point axis = *tunnel - hole;
  // A hole can only be crossed in line with its tunnel: hole (3,2) and tunnel (4,2) give axis
  // (1,0), so only steps with y 0 pass.
  return axis.x == 0 ? step.x == 0 : step.y == 0;
}

bool MapReachability::CanLeave(Point from, Point step) const {
  if (tiles_.Is(from, ElementKind::Finish)) return false;  // the level ends there
  if (tiles_.Is(from, ElementKind::WallHole)) return AlongHole(from, step);
  return true;
}

bool MapReachability::CanEnter(Point to, Point step) const {
  if (!tiles_.Contains(to)) return false;
  if (tiles_.Is(to, ElementKind::WallHole)) return AlongHole(to, step);
  // Stepping onto a box means pushing it one tile on, so the tile beyond it must be free.
  if (IsBox(to)) return IsFreeForBox(to + step);
  return IsGround(to);
}

void MapReachability::Reach(Point p, std::vector<Point>& queue) {
  if (reached_[Index(p)]) return;
  // Marked when queued, so a tile enters the queue once and the flood ends.
  reached_[Index(p)] = true;
  queue.push_back(p);
}

void MapReachability::ReachOtherPipes(Point mouth, std::vector<Point>& queue) {
  for (const auto& entrance : pipes_) {
    if (!(entrance.mouth == mouth)) continue;
    for (const auto& exit : pipes_) {
      // Compares pipes rather than mouths, so every pipe but the one entered is an exit.
      if (!(exit.pipe == entrance.pipe)) Reach(exit.mouth, queue);
    }
  }
}

void MapReachability::Explore(Point start) {
  std::vector<Point> queue;
  Reach(start, queue);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    // A copy, because the queue may reallocate while tiles are added.
    const Point here = queue[next];
    ReachOtherPipes(here, queue);
    for (const Point step : MapTiles::kNeighbourSteps) {
      if (!CanLeave(here, step)) continue;
      const Point there = here + step;
      // Only the first way off the map is kept, and only where CanLeave allows the step.
      if (!tiles_.Contains(there) && !edgeExit_) edgeExit_ = here;
      if (CanEnter(there, step)) Reach(there, queue);
    }
  }
}

bool MapReachability::Touches(Point p) const {
  for (const Point step : MapTiles::kNeighbourSteps) {
    if (Reaches(p - step) && CanLeave(p - step, step)) return true;
  }
  return false;
}

std::vector<MapReachability::Point> MapReachability::StuckBoxes() const {
  std::vector<Point> stuck;
  for (const Point p : tiles_.ScanOrder()) {
    // A reached box was pushable from some side; the rest are stuck if the mouse can step against
    // them.
    if (!IsBox(p) || Reaches(p)) continue;
    for (const Point step : MapTiles::kNeighbourSteps) {
      const Point from = p - step;
      if (Reaches(from) && CanLeave(from, step)) {
        stuck.push_back(p);
        break;
      }
    }
  }
  return stuck;
}

} // namespace contentcheck
