/*
 * Scans the square of tiles around a cat and keeps those within reach, outside the blind wedge and
 * on a clear line, with two layers of reuse over that one scan. AddWatched first looks for a kept
 * result with the same look and layout version; on a miss it scans through SeenKnowingLines, which
 * asks the map only about lines its table cannot answer. Seen runs the same scan but asks the map
 * every time and uses no stored state.
 */
#include "PlayerScripts/AutoPlayerSight.h"

#include <cmath>
#include <cstdlib>

namespace {
using Cell = LevelPathMap::Cell;

Cell CellOf(eng::Vector2 p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))}; }
eng::Vector2 CentreOf(Cell c) { return {static_cast<float>(c.first), static_cast<float>(c.second)}; }
// Half the blind wedge behind a cat, as the cosine of the angle off its facing.
constexpr float kBlindWedgeCosine = -0.92f;
} // namespace

namespace {
template <class IsClear> std::vector<Cell> TilesSeen(const AutoPlayerSight::Look& look, const IsClear& isClear) {
  std::vector<Cell> seen;
  Cell centre = CellOf(look.at);
  // Rounded up so the square covers the whole circle: a reach of 2.5 scans 3 tiles each way, and
  // the length check drops the corners.
  int r = static_cast<int>(std::ceil(look.reach));
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      Cell c{centre.first + dx, centre.second + dy};
      eng::Vector2 to = CentreOf(c) - look.at;
      if (to.Length() > look.reach) continue;
      // Right behind an idle cat the mouse is not seen (a hunting one turns).
      if (!look.hunting && to.Length() > 1.5f && eng::Vector2::Dot(to.Normalized(), look.facing) < kBlindWedgeCosine)
        continue;
      if (isClear(centre, c)) seen.push_back(c);
    }
  return seen;
}
} // namespace

std::vector<Cell> AutoPlayerSight::Seen(const LevelPathMap& map, const Look& look) {
  return TilesSeen(look, [&map](Cell a, Cell b) { return map.ClearLine(a, b); });
}

std::vector<Cell> AutoPlayerSight::SeenKnowingLines(const LevelPathMap& map, const Look& look) {
  return TilesSeen(look, [this, &map](Cell a, Cell b) { return ClearLine(map, a, b); });
}

bool AutoPlayerSight::ClearLine(const LevelPathMap& map, Cell from, Cell to) {
  int dx = to.first - from.first, dy = to.second - from.second;
  bool inside = from.first >= 0 && from.second >= 0 && from.first < map.Width() && from.second < map.Height();
  if (!inside || std::abs(dx) > kLineReach || std::abs(dy) > kLineReach) return map.ClearLine(from, to);
  size_t tiles = static_cast<size_t>(map.Width()) * static_cast<size_t>(map.Height());
  // One stale answer could hide a moved box, so a new layout drops every line at once.
  if (linesVersion_ != map.LayoutVersion() || lines_.size() != tiles) {
    lines_.assign(tiles, {});
    linesVersion_ = map.LayoutVersion();
  }
  std::vector<uint8_t>& fromHere = lines_[static_cast<size_t>(from.second * map.Width() + from.first)];
  if (fromHere.empty()) fromHere.assign(kLineSide * kLineSide, 0);
  // Rows go by dy and columns by dx, both shifted to start at 0: dx = 2, dy = -1 gives 7 * 17 + 10
  // = 129.
  uint8_t& known = fromHere[static_cast<size_t>((dy + kLineReach) * kLineSide + dx + kLineReach)];
  if (known == 0) known = map.ClearLine(from, to) ? 1 : 2;
  return known == 1;
}

void AutoPlayerSight::AddWatched(const LevelPathMap& map, const Look& look, std::set<Cell>& watched) {
  for (const KnownLook& known : known_)
    if (known.layoutVersion == map.LayoutVersion() && known.look == look) {
      watched.insert(known.seen.begin(), known.seen.end());
      return;
    }
  KnownLook fresh{look, map.LayoutVersion(), SeenKnowingLines(map, look)};
  watched.insert(fresh.seen.begin(), fresh.seen.end());
  if (known_.size() < kKnownLooks) {
    known_.push_back(std::move(fresh));
    return;
  }
  // The index moves before the write, so slot 1 is the first replaced and slot 0 the last.
  nextKnown_ = (nextKnown_ + 1) % kKnownLooks;
  known_[nextKnown_] = std::move(fresh);
}
