#include "PlayerScripts/FlatPathSearch.h"

#include <algorithm>

void FlatPathSearch::Begin(const std::set<Cell>& avoid) {
  size_t tiles = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (seen_.size() != tiles) {
    seen_.assign(tiles, 0);
    avoided_.assign(tiles, 0);
    cameFrom_.assign(tiles, -1);
    steps_.assign(tiles, 0);
    stamp_ = 0;
  }
  if (++stamp_ == 0) { // wrapped: start the marks afresh
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(avoided_.begin(), avoided_.end(), 0);
    stamp_ = 1;
  }
  for (const Cell& c : avoid)
    if (Inside(c)) avoided_[static_cast<size_t>(IndexOf(c))] = stamp_;
  frontier_.clear();
}

void FlatPathSearch::Reach(int index, int fromIndex, int steps) {
  seen_[static_cast<size_t>(index)] = stamp_;
  cameFrom_[static_cast<size_t>(index)] = fromIndex;
  steps_[static_cast<size_t>(index)] = steps;
  frontier_.push_back(index);
}

void FlatPathSearch::ReachNeighboursAvoiding(int at, const NeighboursOf& neighbours) {
  neighbours_.clear();
  neighbours(CellOf(at), neighbours_);
  for (Cell n : neighbours_) {
    if (!Inside(n)) continue;
    int i = IndexOf(n);
    if (Seen(i) || avoided_[static_cast<size_t>(i)] == stamp_) continue;
    Reach(i, at, 0);
  }
}

std::vector<FlatPathSearch::Cell> FlatPathSearch::WayTo(int goal, int from) const {
  std::vector<Cell> path{CellOf(goal)};
  for (int at = goal; at != from; at = cameFrom_[static_cast<size_t>(at)]) path.push_back(CellOf(cameFrom_[static_cast<size_t>(at)]));
  std::reverse(path.begin(), path.end());
  return path;
}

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
