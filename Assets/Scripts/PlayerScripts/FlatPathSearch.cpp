/*
 * Keeps the search's tile marks as stamps, so raising one number in Begin makes all marks of
 * earlier searches void without clearing the arrays.
 */
#include "PlayerScripts/FlatPathSearch.h"

#include <algorithm>

void FlatPathSearch::Begin(const std::set<Cell>& avoid) {
  size_t tiles = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (seen_.size() != tiles) {
    seen_.assign(tiles, 0);
    avoided_.assign(tiles, 0);
    targetMark_.assign(tiles, 0);
    firstTarget_.assign(tiles, 0);
    cameFrom_.assign(tiles, -1);
    steps_.assign(tiles, 0);
    stamp_ = 0;
  }
  if (++stamp_ == 0) { // wrapped: start the marks afresh
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(avoided_.begin(), avoided_.end(), 0);
    std::fill(targetMark_.begin(), targetMark_.end(), 0);
    stamp_ = 1;
  }
  for (const Cell& c : avoid)
    if (Inside(c)) avoided_[static_cast<size_t>(IndexOf(c))] = stamp_;
  frontier_.clear();
}

// The goal must have been reached in the current search: cameFrom_ keeps old links between
// searches, and a tile never reached holds -1, which is no valid index.
std::vector<FlatPathSearch::Cell> FlatPathSearch::WayTo(int goal, int from) const {
  std::vector<Cell> path{CellOf(goal)};
  for (int at = goal; at != from; at = cameFrom_[static_cast<size_t>(at)]) path.push_back(CellOf(cameFrom_[static_cast<size_t>(at)]));
  std::reverse(path.begin(), path.end());
  return path;
}

// Call after Begin, whose stamp it uses. With targets 0 and 2 on one tile, 0 is written last and
// stays.
void FlatPathSearch::MarkTargets(const std::vector<Cell>& targets) {
  for (size_t k = targets.size(); k-- > 0;) { // the last marked is the first in order
    if (!Inside(targets[k])) continue;
    size_t i = static_cast<size_t>(IndexOf(targets[k]));
    targetMark_[i] = stamp_;
    firstTarget_[i] = k;
  }
}
