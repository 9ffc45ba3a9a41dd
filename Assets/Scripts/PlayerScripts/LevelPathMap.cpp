/*
 * Builds a level's tile grid from an image or from text rows and answers path and sight questions
 * over it. The builders fill the fixed tiles and the lists of boxes, pipes and traps; where the
 * boxes lie now and which traps are shut is laid over those tiles later. Queries read tables
 * worked out on first need, and a change of boxes or traps marks them stale and drops the
 * remembered ways. Const queries therefore still write to the object's mutable caches. A start on
 * the map is searched by the shared FlatPathSearch, one off the map by the loops written out here.
 */
#include "PlayerScripts/LevelPathMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>

#include "engine/render/PixelImage.h"

namespace {
// Right, left, up, down. Bit k of a stepMask_ entry stands for row k here, so writer and reader
// must share this order. It also sets the order in which neighbours are handed to a search.
constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
}

// The order of the tests matters because the names overlap: "Wall Pipe" also contains "Wall", so
// the general wall test has to come after the special ones or tunnels, holes, pipes and boxes
// would all turn into plain walls.
LevelPathMap::Tile LevelPathMap::KindOf(const std::string& name) {
  auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
  if (has("Wall Tunnel")) return Tile::Tunnel;
  if (has("Wall Whole")) return Tile::Hole;
  if (has("Wall Pipe")) return Tile::Pipe;
  if (has("Wall Wood") || has("Wall Iron")) return Tile::Box;
  if (has("Finish Position")) return Tile::Finish;
  if (has("Cheese")) return Tile::Cheese;
  if (has("Trap")) return Tile::Trap;
  if (has("Wall") || has("Obsticle") || has("Stopper")) return Tile::Wall;
  return Tile::Floor; // the start, stains, cats, insects and objects stand on floor
}

LevelPathMap LevelPathMap::FromImage(const eng::PixelImage& image, const std::vector<ColorToPrefabScript>& rows) {
  LevelPathMap map;
  map.width_ = image.Width();
  map.height_ = image.Height();
  map.tiles_.assign(static_cast<size_t>(map.width_ * map.height_), Tile::Floor);
  for (int y = 0; y < map.height_; ++y)
    for (int x = 0; x < map.width_; ++x) {
      eng::Color pixel = image.GetPixel(x, y);
      // A fully transparent pixel keeps the Floor it was filled with. Any other alpha goes through
      // the lookup and ends as Wall if no row has exactly that colour.
      if (pixel.a == 0.0f) continue;
      Tile kind = Tile::Wall; // a colour no row knows is nothing to walk on
      // The first row with the pixel's colour decides, so when two rows share a colour their order
      // counts.
      for (const ColorToPrefabScript& row : rows)
        if (row.color == pixel) {
          kind = KindOf(row.prefabNameToInitiate);
          if (row.prefabNameToInitiate.find("Player") != std::string::npos) map.start_ = Cell{x, y};
          break;
        }
      // Tiles lie row after row: on a map 10 wide, cell (3, 2) is at index 23. Every mask in this
      // class uses the same index.
      map.tiles_[static_cast<size_t>(y * map.width_ + x)] = kind;
      if (kind == Tile::Cheese) map.cheese_.push_back({x, y});
      if (kind == Tile::Finish) map.finish_ = Cell{x, y};
      if (kind == Tile::Pipe) map.pipes_.push_back({x, y});
      if (kind == Tile::Box) map.boxes_.insert({x, y});
      if (kind == Tile::Trap) map.traps_.push_back({x, y});
    }
  // boxes_ was filled directly and not through SetBoxes, so the mask has to be built before IsBox
  // is first asked. The derived tables need no call, as a new map starts out stale.
  map.MaskBoxes();
  return map;
}

void LevelPathMap::SetBoxes(std::set<Cell> boxes) {
  // An unchanged set returns early, which keeps the remembered ways and the layout version when
  // the same boxes are reported again.
  if (boxes == boxes_) return;
  boxes_ = std::move(boxes);
  MaskBoxes();
  LayoutChanged();
}

void LevelPathMap::LayoutChanged() {
  // The tables are only marked here and worked out at the next query, so several changes in a row
  // cost one rebuild. The searcher is kept, since it was made from the width and height alone and
  // these do not change with the layout.
  derivedStale_ = true;
  knownWays_.clear();
  knownNearest_.clear();
  ++layoutVersion_;
}

void LevelPathMap::WorkOutDerived() const {
  // Cleared before the work, not after: the steps below call At, which calls RefreshDerived, and a
  // flag still set would recurse without end.
  derivedStale_ = false;
  now_.resize(tiles_.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) now_[static_cast<size_t>(y * width_ + x)] = WorkOutTile(x, y);
  // This needs now_ complete, because StepLeadsOn reads the current tiles through At. A tile whose
  // ways lead only right and up gets bits 0 and 2, so its mask is 5.
  stepMask_.assign(tiles_.size(), 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      for (size_t k = 0; k < 4; ++k)
        if (StepLeadsOn({x, y}, kSteps[k])) stepMask_[static_cast<size_t>(y * width_ + x)] |= static_cast<uint8_t>(1u << k);
  mouths_.clear();
  mouthMask_.assign(static_cast<size_t>(width_ * height_), 0);
  // mouths_ runs parallel to pipes_. A pipe closed on all sides still gets an empty entry, or the
  // later indices would point at the wrong pipes.
  for (const Cell& pipe : pipes_) {
    mouths_.push_back(PipeMouth(pipe));
    const std::optional<Cell>& m = mouths_.back();
    if (m && m->first >= 0 && m->second >= 0 && m->first < width_ && m->second < height_)
      mouthMask_[static_cast<size_t>(m->second * width_ + m->first)] = 1;
  }
}

void LevelPathMap::MaskBoxes() {
  // The mask is rebuilt whole, so tiles the boxes have left go back to 0. A box off the map gets
  // no entry here and is found by IsBox in boxes_ itself.
  boxMask_.assign(static_cast<size_t>(width_ * height_), 0);
  for (const Cell& c : boxes_)
    if (c.first >= 0 && c.second >= 0 && c.first < width_ && c.second < height_)
      boxMask_[static_cast<size_t>(c.second * width_ + c.first)] = 1;
}

LevelPathMap LevelPathMap::FromText(const std::vector<std::string>& lines) {
  LevelPathMap map;
  map.height_ = static_cast<int>(lines.size());
  // The longest line sets the width; what shorter lines lack on the right stays Floor.
  for (auto& l : lines) map.width_ = std::max(map.width_, static_cast<int>(l.size()));
  map.tiles_.assign(static_cast<size_t>(map.width_ * map.height_), Tile::Floor);
  for (int row = 0; row < map.height_; ++row) {
    // Text runs downwards while y grows upwards: of three lines, the first becomes y = 2 and the
    // last y = 0.
    int y = map.height_ - 1 - row;
    for (int x = 0; x < static_cast<int>(lines[static_cast<size_t>(row)].size()); ++x) {
      char ch = lines[static_cast<size_t>(row)][static_cast<size_t>(x)];
      Tile kind = Tile::Floor;
      switch (ch) {
      case '#': case 'X': kind = Tile::Wall; break;
      case 'w': kind = Tile::Box; map.boxes_.insert({x, y}); break;
      case 'p': kind = Tile::Pipe; map.pipes_.push_back({x, y}); break;
      case 'c': kind = Tile::Cheese; map.cheese_.push_back({x, y}); break;
      case 'F': kind = Tile::Finish; map.finish_ = Cell{x, y}; break;
      case 't': kind = Tile::Tunnel; break;
      case 'h': kind = Tile::Hole; break;
      case 'T': kind = Tile::Trap; map.traps_.push_back({x, y}); break;
      // The start is only noted and its tile stays Floor, as does that of any character without a
      // case.
      case 'P': map.start_ = Cell{x, y}; break;
      default: break;
      }
      map.tiles_[static_cast<size_t>(y * map.width_ + x)] = kind;
    }
  }
  map.MaskBoxes();
  return map;
}

LevelPathMap::Tile LevelPathMap::WorkOutTile(int x, int y) const {
  Tile t = tiles_[static_cast<size_t>(y * width_ + x)];
  // Boxes move: the tile under a box that has been pushed away is floor.
  if (t == Tile::Box && !IsBox({x, y})) return Tile::Floor;
  // A box hides whatever it was pushed onto, cheese or a trap included. This must come before the
  // trap test, or a box on a trap would read as wall or floor and could not be pushed on.
  if (t != Tile::Box && IsBox({x, y})) return Tile::Box;
  // Tile::Trap never gets into now_: a trap shows as Floor when shut and as Wall when open.
  if (t == Tile::Trap) return shutTraps_.count({x, y}) ? Tile::Floor : Tile::Wall;
  return t;
}

bool LevelPathMap::IsOpenTrap(Cell c) const {
  // Reads the fixed tiles, because At has already turned a trap into Wall or Floor. A box lying on
  // the trap does not change the answer.
  Tile t = (c.first < 0 || c.second < 0 || c.first >= width_ || c.second >= height_)
               ? Tile::Outside
               : tiles_[static_cast<size_t>(c.second * width_ + c.first)];
  return t == Tile::Trap && !shutTraps_.count(c);
}

bool LevelPathMap::Walkable(Cell c) const {
  switch (At(c.first, c.second)) {
  case Tile::Floor:
  case Tile::Cheese:
  case Tile::Finish:
  case Tile::Tunnel:
  case Tile::Hole: return true;
  default: return false;
  }
}

std::optional<LevelPathMap::Cell> LevelPathMap::PipeMouth(Cell pipe) const {
  // The mouth is the pipe's first open side, looked for as the level builder does: below, above,
  // right, left.
  const int order[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  // Walkable looks at the tiles as they are now, so a mouth can move. With a box on the tile below
  // the pipe, the tile above becomes the mouth if it is walkable, which is why mouths_ is rebuilt
  // after each layout change.
  for (auto& d : order) {
    Cell c{pipe.first + d[0], pipe.second + d[1]};
    if (Walkable(c)) return c;
  }
  return std::nullopt;
}

std::optional<LevelPathMap::Cell> LevelPathMap::PipeAtMouth(Cell mouth) const {
  // Where two pipes share a mouth, the earlier in pipes_ is returned. A closed pipe has no mouth
  // and so matches no cell.
  for (const Cell& pipe : pipes_)
    if (PipeMouth(pipe) == mouth) return pipe;
  return std::nullopt;
}

std::vector<LevelPathMap::Cell> LevelPathMap::Neighbours(Cell c) const {
  std::vector<Cell> out;
  NeighboursInto(c, out);
  return out;
}

FlatPathSearch& LevelPathMap::Searcher() const {
  if (!search_) search_.emplace(width_, height_);
  return *search_;
}

bool LevelPathMap::StepLeadsOn(Cell c, const int (&d)[2]) const {
  Cell n{c.first + d[0], c.second + d[1]};
  if (Walkable(n)) return true;
  // A box can be pushed on when the tile beyond it is free floor.
  return At(n.first, n.second) == Tile::Box && At(n.first + d[0], n.second + d[1]) == Tile::Floor;
}

void LevelPathMap::NeighboursInto(Cell c, std::vector<Cell>& out) const {
  // The result is appended to out, which is not cleared here. A cell off the map has no stepMask_
  // entry, so its four steps are tested one by one.
  bool inside = c.first >= 0 && c.second >= 0 && c.first < width_ && c.second < height_;
  if (inside) {
    RefreshDerived();
    uint8_t ways = stepMask_[static_cast<size_t>(c.second * width_ + c.first)];
    for (size_t k = 0; k < 4; ++k)
      if (ways & (1u << k)) out.push_back({c.first + kSteps[k][0], c.second + kSteps[k][1]});
    PipeNeighboursInto(c, out);
    return;
  }
  for (auto& d : kSteps)
    if (StepLeadsOn(c, d)) out.push_back({c.first + d[0], c.second + d[1]});
  PipeNeighboursInto(c, out);
}


void LevelPathMap::PipeNeighboursInto(Cell c, std::vector<Cell>& out) const {
  // Standing at a pipe's mouth, the mouse can step into the pipe and come out of another one's.
  if (pipes_.empty()) return;
  RefreshDerived();
  bool inside = c.first >= 0 && c.second >= 0 && c.first < width_ && c.second < height_;
  // This spares most tiles the loop over the pipes. A cell off the map skips the mask and then
  // matches nothing, as a mouth is a walkable tile and so lies inside.
  if (inside && !mouthMask_[static_cast<size_t>(c.second * width_ + c.first)]) return;
  for (size_t i = 0; i < pipes_.size(); ++i) {
    if (!mouths_[i] || *mouths_[i] != c) continue;
    // Each other pipe with a mouth is one step away, however far off it lies. Pipes that share a
    // mouth can add the same cell twice; the search loops below drop repeats through cameFrom.
    for (size_t j = 0; j < pipes_.size(); ++j)
      if (pipes_[j] != pipes_[i] && mouths_[j]) out.push_back(*mouths_[j]);
  }
}

std::vector<LevelPathMap::Cell> LevelPathMap::FindPath(Cell from, Cell to, const std::set<Cell>& avoid) const {
  // The avoid set is part of the key, since other tiles to avoid can give another way. An empty
  // way is remembered too, so a hopeless search is not repeated.
  for (const KnownWay& known : knownWays_)
    if (known.from == from && known.to == to && known.avoid == avoid) return known.way;
  KnownWay found{from, to, avoid, Search(from, avoid, [&](Cell c) { return c == to; })};
  if (knownWays_.size() < kKnownWays) {
    knownWays_.push_back(std::move(found));
    return knownWays_.back().way;
  }
  // Once the four slots are full they are overwritten in turn. The index moves on before it is
  // used, so from its initial 0 the order is 1, 2, 3, 0.
  nextKnownWay_ = (nextKnownWay_ + 1) % kKnownWays;
  knownWays_[nextKnownWay_] = std::move(found);
  return knownWays_[nextKnownWay_].way;
}

std::vector<std::vector<LevelPathMap::Cell>> LevelPathMap::FindPaths(Cell from, const std::vector<Cell>& targets,
                                                                     const std::set<Cell>& avoid) const {
  if (from.first >= 0 && from.second >= 0 && from.first < width_ && from.second < height_)
    return Searcher().ToEach(from, avoid, [this](Cell c, std::vector<Cell>& out) { NeighboursInto(c, out); }, targets);
  // A start off the map (never in play) goes the long way, one target at a time.
  std::vector<std::vector<Cell>> ways;
  for (Cell to : targets) ways.push_back(FindPath(from, to, avoid));
  return ways;
}

std::optional<size_t> LevelPathMap::FindNearest(Cell from, const std::vector<Cell>& targets, std::optional<Cell> fallback,
                                                const std::set<Cell>& avoid, std::vector<Cell>& way) const {
  // Targets are compared in order, because the answer is an index into that very list. On a match
  // the caller's way is overwritten as well.
  for (const KnownNearest& known : knownNearest_)
    if (known.from == from && known.targets == targets && known.fallback == fallback && known.avoid == avoid) {
      way = known.way;
      return known.nearest;
    }
  std::optional<size_t> nearest;
  if (from.first >= 0 && from.second >= 0 && from.first < width_ && from.second < height_) {
    nearest = Searcher().ToNearest(from, avoid, [this](Cell c, std::vector<Cell>& out) { NeighboursInto(c, out); },
                                   targets, fallback, way);
  } else { // a start off the map (never in play) goes the long way
    way.clear();
    std::vector<std::vector<Cell>> ways = FindPaths(from, targets, avoid);
    // The strict comparison keeps the first of equals: ways of 6, 4 and 4 tiles give index 1. An
    // empty way means the target cannot be reached and is passed over.
    for (size_t i = 0; i < ways.size(); ++i)
      if (!ways[i].empty() && (!nearest || ways[i].size() < way.size())) {
        nearest = i;
        way = ways[i];
      }
    if (!nearest && fallback) {
      way = FindPath(from, *fallback, avoid);
      // One past the last index stands for the fallback, so a caller must check for it before
      // indexing targets.
      if (!way.empty()) nearest = targets.size();
    }
  }
  KnownNearest found{from, targets, fallback, avoid, nearest, way};
  if (knownNearest_.size() < kKnownWays) {
    knownNearest_.push_back(std::move(found));
  } else {
    nextKnownNearest_ = (nextKnownNearest_ + 1) % kKnownWays;
    knownNearest_[nextKnownNearest_] = std::move(found);
  }
  return nearest;
}

std::vector<LevelPathMap::Cell> LevelPathMap::PathToSafest(Cell from, const std::set<Cell>& avoid,
                                                           const std::function<float(Cell)>& safety, int maxSteps) const {
  // Running off, the mouse has no time to shove a box aside.
  auto neighbours = [this](Cell c, std::vector<Cell>& out) {
    NeighboursInto(c, out);
    std::erase_if(out, [this](Cell n) { return IsBox(n); });
  };
  auto walkable = [this](Cell c) { return Walkable(c); };
  if (from.first >= 0 && from.second >= 0 && from.first < width_ && from.second < height_)
    return Searcher().ToBest(from, avoid, neighbours, walkable, safety, maxSteps);
  // A start off the map (never in play) goes the long way.
  std::map<Cell, std::pair<Cell, int>> cameFrom; // previous tile and steps from the start
  std::queue<Cell> frontier;
  frontier.push(from);
  cameFrom[from] = {from, 0};
  std::optional<Cell> best;
  float bestSafety = 0.0f;
  while (!frontier.empty()) {
    Cell c = frontier.front();
    frontier.pop();
    int steps = cameFrom[c].second;
    // Tiles come out of the queue in order of distance, so the strict comparison leaves the nearer
    // of equals in place. In this loop a tile in avoid can be crossed but not chosen.
    if (!avoid.count(c) && Walkable(c) && (!best || safety(c) > bestSafety)) {
      best = c;
      bestSafety = safety(c);
    }
    // A tile exactly maxSteps away can still be chosen but is not searched beyond. With maxSteps 0
    // only the start itself is considered.
    if (steps >= maxSteps) continue;
    for (Cell n : Neighbours(c)) {
      // Running off, the mouse has no time to shove a box aside.
      if (cameFrom.count(n) || IsBox(n)) continue;
      cameFrom[n] = {c, steps + 1};
      frontier.push(n);
    }
  }
  if (!best) return {};
  std::vector<Cell> path{*best};
  while (path.back() != from) path.push_back(cameFrom[path.back()].first);
  std::reverse(path.begin(), path.end());
  return path;
}

namespace {

// numerator / denominator (> 0) rounded to the nearest whole number, halves away from zero: the
// samples along a line of sight fall on exact fractions of it, so whole numbers round them exactly.
int RoundedQuotient(int64_t numerator, int64_t denominator) {
  // Doubling both sides lets a half be added in whole numbers: 6 / 4 gives (12 + 4) / 8 = 2.
  // Integer division cuts towards zero, so a negative value is turned positive first and -6 / 4
  // gives -2.
  if (numerator >= 0) return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
  return -static_cast<int>((-2 * numerator + denominator) / (2 * denominator));
}

} // namespace

bool LevelPathMap::ClearLine(Cell a, Cell b) const {
  int dx = b.first - a.first, dy = b.second - a.second;
  // About three samples fall on each tile of the longer axis. From (0, 0) to (2, 0) there are 7
  // parts, and i = 1 to 6 gives x = 0, 1, 1, 1, 1, 2, so both end tiles are tested too. For a
  // equal to b the loop does not run and the line is clear.
  int samples = 3 * std::max(std::abs(dx), std::abs(dy)) + 1;
  for (int i = 1; i < samples; ++i) {
    // The tile nearest to the point i / samples of the way from a to b.
    int x = RoundedQuotient(int64_t{a.first} * samples + int64_t{dx} * i, samples);
    int y = RoundedQuotient(int64_t{a.second} * samples + int64_t{dy} * i, samples);
    Tile t = At(x, y);
    if (t == Tile::Wall || t == Tile::Box || t == Tile::Tunnel || t == Tile::Hole || t == Tile::Pipe) return false;
  }
  return true;
}

std::vector<LevelPathMap::Cell> LevelPathMap::Search(Cell from, const std::set<Cell>& avoid,
                                                     const std::function<bool(Cell)>& isGoal) const {
  if (from.first >= 0 && from.second >= 0 && from.first < width_ && from.second < height_)
    return Searcher().ToGoal(from, avoid, [this](Cell c, std::vector<Cell>& out) { NeighboursInto(c, out); }, isGoal);
  // A start off the map (never in play) goes the long way.
  std::map<Cell, Cell> cameFrom;
  std::queue<Cell> frontier;
  frontier.push(from);
  cameFrom[from] = from;
  std::optional<Cell> goal;
  while (!frontier.empty()) {
    Cell c = frontier.front();
    frontier.pop();
    // Tested when a tile leaves the queue, so the start itself can be the goal and gives a way of
    // one tile. The first goal met is also a nearest one.
    if (isGoal(c)) {
      goal = c;
      break;
    }
    for (Cell n : Neighbours(c)) {
      // avoid is checked on entering a tile, so the start may be in it, but a goal in it cannot be
      // reached from elsewhere.
      if (cameFrom.count(n) || avoid.count(n)) continue;
      cameFrom[n] = c;
      frontier.push(n);
    }
  }
  if (!goal) return {};
  Cell to = *goal;
  std::vector<Cell> path{to};
  while (path.back() != from) path.push_back(cameFrom[path.back()]);
  std::reverse(path.begin(), path.end());
  return path;
}
