#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ColorToPrefabScript.h"
#include "PlayerScripts/FlatPathSearch.h"

namespace eng {
class PixelImage;
}

// A level's map as the built-in player sees it: which tiles the mouse can walk, where the cheese,
// the finish, the boxes, the traps and the pipes are, and shortest ways between tiles (through tunnels
// and wall holes, from one pipe's mouth to another's, pushing a box aside where there is room). An
// open trap is as good as a wall; a shut one lies flat and is walked over.
class LevelPathMap {
public:
  enum class Tile { Floor, Wall, Box, Pipe, Cheese, Finish, Tunnel, Hole, Trap, Outside };
  using Cell = std::pair<int, int>;

  // Tile kinds from the generator's mapping rows (colour → element name).
  static LevelPathMap FromImage(const eng::PixelImage& map, const std::vector<ColorToPrefabScript>& rows);
  // For tests: one character per tile, the top line the top row ('#' wall, '.' floor, 'w' box,
  // 'p' pipe, 'c' cheese, 'F' finish, 't' tunnel, 'h' wall hole, 'T' trap, 'P' the start).
  static LevelPathMap FromText(const std::vector<std::string>& lines);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // What stands on a tile now: a pushed box where it lies, an open trap as a wall, a shut one as floor.
  Tile At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Tile::Outside;
    RefreshDerived();
    return now_[static_cast<size_t>(y * width_ + x)];
  }
  const std::vector<Cell>& Cheese() const { return cheese_; }
  std::optional<Cell> Finish() const { return finish_; }
  std::optional<Cell> Start() const { return start_; }

  // Where the boxes are now (they move when pushed); the map's own boxes until told otherwise.
  void SetBoxes(std::set<Cell> boxes);
  const std::set<Cell>& Boxes() const { return boxes_; }
  // The map's traps, and which of them have snapped (all open until told otherwise).
  const std::vector<Cell>& Traps() const { return traps_; }
  void SetShutTraps(std::set<Cell> shut) {
    if (shut == shutTraps_) return;
    shutTraps_ = std::move(shut);
    LayoutChanged();
  }
  // Counts the changes of boxes and traps: what is worked out from the map holds while it stays.
  uint64_t LayoutVersion() const { return layoutVersion_; }
  bool IsOpenTrap(Cell c) const;

  // The tiles from one cell to another (both included), or empty when there is no way. Tiles to
  // avoid are not entered (the start may be one).
  std::vector<Cell> FindPath(Cell from, Cell to, const std::set<Cell>& avoid = {}) const;
  // FindPath to each of the targets, in one search.
  std::vector<std::vector<Cell>> FindPaths(Cell from, const std::vector<Cell>& targets, const std::set<Cell>& avoid = {}) const;
  // The index of the target with the shortest way (the first of equals) and that way; with no way
  // to any, targets.size() and the way to the fallback; nullopt when there is no way to either.
  std::optional<size_t> FindNearest(Cell from, const std::vector<Cell>& targets, std::optional<Cell> fallback,
                                    const std::set<Cell>& avoid, std::vector<Cell>& way) const;
  // The way to the walkable tile outside `avoid`, at most maxSteps away and pushing no box, that
  // `safety` rates highest (the nearer of equals); empty when there is none.
  std::vector<Cell> PathToSafest(Cell from, const std::set<Cell>& avoid, const std::function<float(Cell)>& safety,
                                 int maxSteps) const;
  // Whether nothing that stops sight (a wall, a box, a tunnel roof) lies between two tiles.
  bool ClearLine(Cell a, Cell b) const;
  // The tile a pipe teleports to: the mouth of another pipe.
  std::optional<Cell> PipeMouth(Cell pipe) const;
  // The pipe whose mouth this tile is, if any: walking into it is how a pipe is taken.
  std::optional<Cell> PipeAtMouth(Cell mouth) const;

private:
  bool Walkable(Cell c) const;
  // Boxes on the map are looked up in a flat mask (the searches ask for every tile they reach).
  bool IsBox(Cell c) const {
    if (c.first >= 0 && c.second >= 0 && c.first < width_ && c.second < height_)
      return boxMask_[static_cast<size_t>(c.second * width_ + c.first)] != 0;
    return boxes_.count(c) != 0;
  }
  void MaskBoxes();
  void LayoutChanged();
  // What each tile is now (boxes moved, traps snapped), the pipes' mouths (in the pipes' order) and
  // a flat mask of the tiles that are one, worked out again after the boxes or the traps changed:
  // a search asks at every tile it reaches.
  void RefreshDerived() const {
    if (derivedStale_) WorkOutDerived();
  }
  void WorkOutDerived() const;
  Tile WorkOutTile(int x, int y) const;
  std::vector<Cell> Neighbours(Cell c) const;
  void NeighboursInto(Cell c, std::vector<Cell>& out) const;
  void PipeNeighboursInto(Cell c, std::vector<Cell>& out) const;
  // Whether a step from the tile leads on: onto a walkable tile, or a box with free floor beyond.
  bool StepLeadsOn(Cell c, const int (&d)[2]) const;
  FlatPathSearch& Searcher() const;
  std::vector<Cell> Search(Cell from, const std::set<Cell>& avoid, const std::function<bool(Cell)>& isGoal) const;
  static Tile KindOf(const std::string& elementName);

  int width_ = 0;
  int height_ = 0;
  std::vector<Tile> tiles_;
  std::vector<Cell> cheese_;
  std::vector<Cell> pipes_;
  std::set<Cell> boxes_;
  std::vector<uint8_t> boxMask_;
  std::vector<Cell> traps_;
  std::set<Cell> shutTraps_;
  std::optional<Cell> finish_;
  std::optional<Cell> start_;
  mutable std::optional<FlatPathSearch> search_; // made at the first search, kept for the next
  mutable bool derivedStale_ = true;
  mutable std::vector<Tile> now_;
  mutable std::vector<std::optional<Cell>> mouths_;
  mutable std::vector<uint8_t> mouthMask_;
  mutable std::vector<uint8_t> stepMask_; // per tile, a bit for each step (in kSteps' order) that leads on
  // The last few ways found, while the boxes and traps stay as they were: the player asks for the
  // same ones frame after frame while it waits for a cat to look away.
  struct KnownWay {
    Cell from;
    Cell to;
    std::set<Cell> avoid;
    std::vector<Cell> way;
  };
  static constexpr size_t kKnownWays = 4;
  mutable std::vector<KnownWay> knownWays_;
  mutable size_t nextKnownWay_ = 0;
  // The last few nearest targets found: asked for again while neither the mouse nor the cats move.
  struct KnownNearest {
    Cell from;
    std::vector<Cell> targets;
    std::optional<Cell> fallback;
    std::set<Cell> avoid;
    std::optional<size_t> nearest;
    std::vector<Cell> way;
  };
  mutable std::vector<KnownNearest> knownNearest_;
  mutable size_t nextKnownNearest_ = 0;
  uint64_t layoutVersion_ = 0;
};
