#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Breadth-first search over a grid of tiles, kept in flat arrays indexed by tile (where a tile was
// reached from, how many steps it took, which search last saw it) that are made once and reused,
// so a search costs for the tiles it reaches and takes no memory once they have grown. Neighbours
// come from the map in its own order, so the ways found are the ones a search over sorted sets
// finds.
class FlatPathSearch {
public:
  using Cell = std::pair<int, int>;
  // Neighbours are asked for as neighbours(cell, out): they append a tile's neighbours to out.

  FlatPathSearch(int width, int height) : width_(width), height_(height) {}

  // The tiles from `from` to the first goal reached (both included), or empty.
  template <class NeighboursOf>
  std::vector<Cell> ToGoal(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                           const std::function<bool(Cell)>& isGoal);
  // The ways from `from` to each of the targets (empty for one not reached): one search, going on
  // until every target is reached, so each way is the one a search for that target alone finds.
  template <class NeighboursOf>
  std::vector<std::vector<Cell>> ToEach(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                                        const std::vector<Cell>& targets);
  // The index of the nearest target (the first in their order of equally near ones) and the way
  // there; failing every target, targets.size() and the way to the fallback; nullopt when neither
  // is reached. The search ends with the steps of the nearest target.
  template <class NeighboursOf>
  std::optional<size_t> ToNearest(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                                  const std::vector<Cell>& targets, std::optional<Cell> fallback, std::vector<Cell>& way);
  // The way to the best-rated tile within maxSteps (the first reached of equals), or empty.
  template <class NeighboursOf>
  std::vector<Cell> ToBest(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                           const std::function<bool(Cell)>& eligible, const std::function<float(Cell)>& rating,
                           int maxSteps);

private:
  bool Inside(Cell c) const { return c.first >= 0 && c.second >= 0 && c.first < width_ && c.second < height_; }
  int IndexOf(Cell c) const { return c.second * width_ + c.first; }
  Cell CellOf(int index) const { return {index % width_, index / width_}; }
  void Begin(const std::set<Cell>& avoid);
  bool Seen(int index) const { return seen_[static_cast<size_t>(index)] == stamp_; }
  void Reach(int index, int fromIndex, int steps) {
    seen_[static_cast<size_t>(index)] = stamp_;
    cameFrom_[static_cast<size_t>(index)] = fromIndex;
    steps_[static_cast<size_t>(index)] = steps;
    frontier_.push_back(index);
  }
  // Reaches the tile's unseen neighbours that are not to be avoided.
  template <class NeighboursOf> void ReachNeighboursAvoiding(int at, const NeighboursOf& neighbours, int steps = 0);
  std::vector<Cell> WayTo(int goal, int from) const;
  // Marks the tiles of the targets for this search, each with the first target on it.
  void MarkTargets(const std::vector<Cell>& targets);

  int width_;
  int height_;
  uint32_t stamp_ = 0;
  std::vector<uint32_t> seen_;    // the search that reached the tile
  std::vector<uint32_t> avoided_; // the search that must not enter it
  std::vector<uint32_t> targetMark_; // the search that has a target on it
  std::vector<size_t> firstTarget_;  // and the first of its targets there
  std::vector<int> cameFrom_;
  std::vector<int> steps_;
  std::vector<int> frontier_;
  std::vector<Cell> neighbours_;
};

// The searches take their neighbours as a template, so the map's own step rule is inlined into them.
template <class NeighboursOf>
void FlatPathSearch::ReachNeighboursAvoiding(int at, const NeighboursOf& neighbours, int steps) {
  neighbours_.clear();
  neighbours(CellOf(at), neighbours_);
  for (Cell n : neighbours_) {
    if (!Inside(n)) continue;
    int i = IndexOf(n);
    if (Seen(i) || avoided_[static_cast<size_t>(i)] == stamp_) continue;
    Reach(i, at, steps);
  }
}

template <class NeighboursOf>
std::vector<FlatPathSearch::Cell> FlatPathSearch::ToGoal(Cell from, const std::set<Cell>& avoid,
                                                         const NeighboursOf& neighbours,
                                                         const std::function<bool(Cell)>& isGoal) {
  if (!Inside(from)) return {};
  Begin(avoid);
  int start = IndexOf(from);
  Reach(start, start, 0);
  for (size_t next = 0; next < frontier_.size(); ++next) {
    int at = frontier_[next];
    Cell c = CellOf(at);
    if (isGoal(c)) return WayTo(at, start);
    ReachNeighboursAvoiding(at, neighbours);
  }
  return {};
}

template <class NeighboursOf>
std::vector<std::vector<FlatPathSearch::Cell>> FlatPathSearch::ToEach(Cell from, const std::set<Cell>& avoid,
                                                                      const NeighboursOf& neighbours,
                                                                      const std::vector<Cell>& targets) {
  std::vector<std::vector<Cell>> ways(targets.size());
  if (!Inside(from) || targets.empty()) return ways;
  Begin(avoid);
  int start = IndexOf(from);
  Reach(start, start, 0);
  size_t left = targets.size();
  for (size_t next = 0; next < frontier_.size() && left > 0; ++next) {
    int at = frontier_[next];
    Cell c = CellOf(at);
    for (size_t k = 0; k < targets.size(); ++k)
      if (targets[k] == c && ways[k].empty()) {
        ways[k] = WayTo(at, start);
        --left;
      }
    if (left == 0) break;
    ReachNeighboursAvoiding(at, neighbours);
  }
  return ways;
}

template <class NeighboursOf>
std::optional<size_t> FlatPathSearch::ToNearest(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                                                const std::vector<Cell>& targets, std::optional<Cell> fallback,
                                                std::vector<Cell>& way) {
  way.clear();
  if (!Inside(from)) return std::nullopt;
  Begin(avoid);
  int start = IndexOf(from);
  Reach(start, start, 0);
  MarkTargets(targets);
  std::optional<size_t> nearest;
  int nearestAt = -1;
  int fallbackAt = -1;
  for (size_t next = 0; next < frontier_.size(); ++next) {
    int at = frontier_[next];
    int steps = steps_[static_cast<size_t>(at)];
    if (nearest && steps > steps_[static_cast<size_t>(nearestAt)]) break; // the rest lie farther
    Cell c = CellOf(at);
    if (targetMark_[static_cast<size_t>(at)] == stamp_) {
      size_t k = firstTarget_[static_cast<size_t>(at)];
      if (!nearest || k < *nearest) {
        nearest = k;
        nearestAt = at;
      }
    }
    if (fallback && c == *fallback) {
      fallbackAt = at;
      if (targets.empty()) break; // nothing nearer to look for
    }
    if (!nearest) ReachNeighboursAvoiding(at, neighbours, steps + 1);
  }
  if (nearest) {
    way = WayTo(nearestAt, start);
    return nearest;
  }
  if (fallbackAt < 0) return std::nullopt;
  way = WayTo(fallbackAt, start);
  return targets.size();
}

template <class NeighboursOf>
std::vector<FlatPathSearch::Cell> FlatPathSearch::ToBest(Cell from, const std::set<Cell>& avoid,
                                                         const NeighboursOf& neighbours,
                                                         const std::function<bool(Cell)>& eligible,
                                                         const std::function<float(Cell)>& rating, int maxSteps) {
  if (!Inside(from)) return {};
  Begin({});
  for (const Cell& c : avoid) // here the avoided tiles may be crossed, only not chosen
    if (Inside(c)) avoided_[static_cast<size_t>(IndexOf(c))] = stamp_;
  int start = IndexOf(from);
  Reach(start, start, 0);
  std::optional<int> best;
  float bestRating = 0.0f;
  for (size_t next = 0; next < frontier_.size(); ++next) {
    int at = frontier_[next];
    Cell c = CellOf(at);
    int steps = steps_[static_cast<size_t>(at)];
    if (avoided_[static_cast<size_t>(at)] != stamp_ && eligible(c) && (!best || rating(c) > bestRating)) {
      best = at;
      bestRating = rating(c);
    }
    if (steps >= maxSteps) continue;
    neighbours_.clear();
    neighbours(c, neighbours_);
    for (Cell n : neighbours_) {
      if (!Inside(n)) continue;
      int i = IndexOf(n);
      if (Seen(i)) continue;
      Reach(i, at, steps + 1);
    }
  }
  if (!best) return {};
  return WayTo(*best, start);
}
