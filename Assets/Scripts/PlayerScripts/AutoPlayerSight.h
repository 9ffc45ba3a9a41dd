#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "PlayerScripts/LevelPathMap.h"
#include "engine/core/Vector2.h"

// The tiles a cat would see the mouse on, as the built-in player reckons them: within a reach of
// the cat, on a clear line from its tile, and (for a cat that is not hunting) not right behind it.
// A cat that stands still looks at the same tiles frame after frame while the mouse waits, so the
// tiles of the last few looks are kept, each for exactly the look and the boxes and traps it saw;
// a cat on the move looks from the same tile for many frames, so which lines from a tile are clear
// is kept too, until a box or a trap changes.
// One is used with one map all along.
class AutoPlayerSight {
public:
  struct Look {
    eng::Vector2 at;
    eng::Vector2 facing; // of unit length
    bool hunting = false;
    float reach = 0.0f;
    bool operator==(const Look& other) const {
      return at.x == other.at.x && at.y == other.at.y && facing.x == other.facing.x && facing.y == other.facing.y &&
             hunting == other.hunting && reach == other.reach;
    }
  };

  // Adds the tiles seen by a cat looking so over the map as it is now.
  void AddWatched(const LevelPathMap& map, const Look& look, std::set<LevelPathMap::Cell>& watched);
  // The tiles seen, worked out afresh.
  static std::vector<LevelPathMap::Cell> Seen(const LevelPathMap& map, const Look& look);
  // Seen, with the clear lines from the cat's tile looked up where they were found before.
  std::vector<LevelPathMap::Cell> SeenKnowingLines(const LevelPathMap& map, const Look& look);

private:
  struct KnownLook {
    Look look;
    uint64_t layoutVersion;
    std::vector<LevelPathMap::Cell> seen;
  };
  static constexpr size_t kKnownLooks = 8;
  std::vector<KnownLook> known_;
  size_t nextKnown_ = 0;
  // Lines from a tile to the tiles within kLineReach of it, per tile of the map: 0 not looked
  // along yet, 1 clear, 2 stopped; for the boxes and traps of linesVersion_.
  static constexpr int kLineReach = 8;
  static constexpr int kLineSide = 2 * kLineReach + 1;
  bool ClearLine(const LevelPathMap& map, LevelPathMap::Cell from, LevelPathMap::Cell to);
  std::vector<std::vector<uint8_t>> lines_;
  uint64_t linesVersion_ = 0;
};
