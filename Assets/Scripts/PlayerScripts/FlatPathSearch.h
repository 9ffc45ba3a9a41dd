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
  using NeighboursOf = std::function<void(Cell, std::vector<Cell>&)>;

  FlatPathSearch(int width, int height) : width_(width), height_(height) {}

  // The tiles from `from` to the first goal reached (both included), or empty.
  std::vector<Cell> ToGoal(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                           const std::function<bool(Cell)>& isGoal);
  // The ways from `from` to each of the targets (empty for one not reached): one search, going on
  // until every target is reached, so each way is the one a search for that target alone finds.
  std::vector<std::vector<Cell>> ToEach(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                                        const std::vector<Cell>& targets);
  // The way to the best-rated tile within maxSteps (the first reached of equals), or empty.
  std::vector<Cell> ToBest(Cell from, const std::set<Cell>& avoid, const NeighboursOf& neighbours,
                           const std::function<bool(Cell)>& eligible, const std::function<float(Cell)>& rating,
                           int maxSteps);

private:
  bool Inside(Cell c) const { return c.first >= 0 && c.second >= 0 && c.first < width_ && c.second < height_; }
  int IndexOf(Cell c) const { return c.second * width_ + c.first; }
  Cell CellOf(int index) const { return {index % width_, index / width_}; }
  void Begin(const std::set<Cell>& avoid);
  bool Seen(int index) const { return seen_[static_cast<size_t>(index)] == stamp_; }
  void Reach(int index, int fromIndex, int steps);
  // Reaches the tile's unseen neighbours that are not to be avoided.
  void ReachNeighboursAvoiding(int at, const NeighboursOf& neighbours);
  std::vector<Cell> WayTo(int goal, int from) const;

  int width_;
  int height_;
  uint32_t stamp_ = 0;
  std::vector<uint32_t> seen_;    // the search that reached the tile
  std::vector<uint32_t> avoided_; // the search that must not enter it
  std::vector<int> cameFrom_;
  std::vector<int> steps_;
  std::vector<int> frontier_;
  std::vector<Cell> neighbours_;
};
