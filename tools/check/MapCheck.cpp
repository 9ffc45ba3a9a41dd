#include "tools/check/MapCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/check/MapReachability.h"

namespace contentcheck {

using levels::ElementKind;

namespace {

// The level generator builds at most this many cheese and traps together, in scan order.
constexpr int kCheeseOrTrapLimit = 3;
// The camera limit markers sit this far inside the outermost elements.
constexpr double kCameraInsetSides = 6.5, kCameraInsetTop = 12.0, kCameraInsetBottom = 6.5;
// The background tiles cover this much of the world.
constexpr int kBackgroundMaxX = 60, kBackgroundMaxY = 50;
// How many problems of one sort a map lists before it only counts them.
constexpr int kListedOfOneSort = 10;
// A cat sees this far (its sight area's radius), plus a tile for the step it takes before it looks.
constexpr double kCatSightReach = 4.5;
// A cat turns on its tile and the eight around it, and sniffs one-tile steps around it.
constexpr int kCatSniffRange = 3;
constexpr int kCatSniffTilesNeeded = 16;

bool BlocksSight(std::optional<ElementKind> kind) {
  if (!kind) return false;
  switch (*kind) {
  case ElementKind::Wall: case ElementKind::WoodBox: case ElementKind::IronBox: case ElementKind::Pipe:
  case ElementKind::Tunnel: case ElementKind::WallHole: case ElementKind::LimitWall: return true;
  default: return false;
  }
}

} // namespace

// One check of one map: the tiles, and the problems found so far.
class MapCheck::Run {
public:
  Run(const MapTiles& tiles, const std::string& file) : tiles_(tiles), file_(file) {}

  std::vector<Problem> All() {
    CheckColours();
    CheckPlayer();
    CheckFinish();
    CheckCheese();
    CheckPipes();
    CheckObstacles();
    CheckWallHoles();
    CheckReachability();
    CheckCats();
    CheckCameraLimits();
    CheckBackgroundCover();
    CountUnlisted();
    return std::move(problems_);
  }

private:
  // Problems of one sort (same text, or same `sort` where texts differ) are listed a few times,
  // then counted: a picture that is no map would otherwise give a line per pixel.
  void Report(Severity severity, std::optional<Point> place, std::string text, std::string sort = {}) {
    if (sort.empty()) sort = text;
    auto& seen = sorts_[sort];
    if (++seen.count > kListedOfOneSort) return;
    seen.severity = severity;
    problems_.push_back({severity, file_, place ? place->ToString() : std::string(), std::move(text)});
  }
  void Error(std::optional<Point> place, std::string text) { Report(Severity::Error, place, std::move(text)); }
  void Warning(std::optional<Point> place, std::string text) { Report(Severity::Warning, place, std::move(text)); }

  void CountUnlisted() {
    for (const auto& [sort, seen] : sorts_) {
      if (seen.count <= kListedOfOneSort) continue;
      problems_.push_back({seen.severity, file_, "",
                           "and " + std::to_string(seen.count - kListedOfOneSort) + " more: " + sort});
    }
  }

  void CheckColours() {
    for (const Point p : tiles_.ScanOrder()) {
      if (tiles_.IsStray(p)) {
        Report(Severity::Error, p, "colour " + tiles_.ColorAt(p).ToHex() + " is not in the legend", "a colour not in the legend");
      }
    }
  }

  // Exactly one of a kind; reports a missing one and every one after the first.
  void RequireOne(ElementKind kind, const std::string& what, const std::string& whichActs) {
    const auto found = tiles_.PositionsOf(kind);
    if (found.empty()) Error(std::nullopt, "no " + what);
    for (std::size_t i = 1; i < found.size(); ++i) Error(found[i], "another " + what + " (" + whichActs + ")");
  }

  void CheckPlayer() { RequireOne(ElementKind::Player, "player start", "the mouse starts at the last one"); }

  void CheckFinish() {
    RequireOne(ElementKind::Finish, "finish", "a level has one");
    for (const Point finish : tiles_.PositionsOf(ElementKind::Finish)) {
      if (!tiles_.IsEmpty(finish + Point{0, -1})) Error(finish, "the finish is blocked below (it is entered from below)");
      std::vector<std::string> open;
      if (tiles_.IsEmpty(finish + Point{0, 1})) open.push_back("above");
      if (tiles_.IsEmpty(finish + Point{-1, 0})) open.push_back("on the left");
      if (tiles_.IsEmpty(finish + Point{1, 0})) open.push_back("on the right");
      if (!open.empty()) Error(finish, "the finish is open " + Join(open) + " (it must be closed above and at both sides)");
    }
  }

  void CheckCheese() {
    int placed = 0, cheese = 0;
    for (const Point p : tiles_.ScanOrder()) {
      const bool isCheese = tiles_.Is(p, ElementKind::Cheese);
      if (!isCheese && !tiles_.Is(p, ElementKind::Trap)) continue;
      if (placed == kCheeseOrTrapLimit) {
        Error(p, std::string(isCheese ? "cheese" : "trap") + " beyond the third cheese or trap is never built");
        continue;
      }
      ++placed;
      if (isCheese) {
        ++cheese;
        builtCheese_.push_back(p);
      }
    }
    if (cheese == 0) Error(std::nullopt, "no cheese is built, so the level cannot be won");
  }

  void CheckPipes() {
    const auto pipes = tiles_.PositionsOf(ElementKind::Pipe);
    for (const Point pipe : pipes) {
      if (!tiles_.PipeMouth(pipe)) Error(pipe, "the pipe has no open side, so it is not built");
    }
    if (pipes.size() == 1) Error(pipes.front(), "a pipe on its own leads nowhere (pipes come in pairs)");
  }

  void CheckObstacles() {
    for (const Point obstacle : tiles_.PositionsOf(ElementKind::Obstacle)) {
      const bool open = std::any_of(std::begin(MapTiles::kNeighbourSteps), std::end(MapTiles::kNeighbourSteps),
                                    [&](Point step) { return tiles_.IsEmpty(obstacle + step); });
      if (!open) Error(obstacle, "the obstacle has no open side, so it is not built");
    }
  }

  void CheckWallHoles() {
    for (const Point hole : tiles_.PositionsOf(ElementKind::WallHole)) {
      if (!tiles_.HoleTunnel(hole)) Warning(hole, "the wall hole has no tunnel beside it, so nothing is built there");
    }
  }

  void CheckReachability() {
    const auto players = tiles_.PositionsOf(ElementKind::Player);
    if (players.empty()) return;
    const MapReachability reach(tiles_, players.back());
    for (const Point cheese : builtCheese_) {
      if (!reach.Reaches(cheese)) Error(cheese, "the mouse cannot reach this cheese from its start");
    }
    for (const Point finish : tiles_.PositionsOf(ElementKind::Finish)) {
      if (!reach.Reaches(finish)) Error(finish, "the mouse cannot reach the finish from its start");
    }
    for (const Point box : reach.StuckBoxes()) {
      Warning(box, "the mouse reaches this box but cannot push it aside into free floor");
    }
    if (const auto exit = reach.EdgeExit()) Warning(*exit, "the mouse can walk off the map here");
    CheckThingsToPushAreReached(reach);
    CheckCatsShareTheMousesMaze(reach);
  }

  // Usable objects and boxes are there to be pushed: one the mouse never gets to is a mistake.
  void CheckThingsToPushAreReached(const MapReachability& reach) {
    for (ElementKind kind : {ElementKind::UsableObjectA, ElementKind::UsableObjectB}) {
      for (const Point object : tiles_.PositionsOf(kind)) {
        if (!reach.Reaches(object)) Error(object, "the mouse cannot reach this object, so it can never push it");
      }
    }
    for (ElementKind kind : {ElementKind::WoodBox, ElementKind::IronBox}) {
      for (const Point box : tiles_.PositionsOf(kind)) {
        if (!reach.Reaches(box) && !reach.Touches(box)) Error(box, "the mouse never gets next to this box");
      }
    }
  }

  // A cat walled off from every tile the mouse reaches never meets it: the level is easier than drawn.
  void CheckCatsShareTheMousesMaze(const MapReachability& reach) {
    for (ElementKind kind : {ElementKind::CatA, ElementKind::CatB}) {
      for (const Point cat : tiles_.PositionsOf(kind)) {
        if (!reach.Reaches(cat)) Warning(cat, "the cat is shut away where the mouse never goes");
      }
    }
  }

  // Every cat has room to turn (its eight neighbours are open) and to sniff (enough open tiles
  // within three tiles of it that it reaches without crossing anything), and none starts where it
  // would see the mouse's start: within its sight reach with nothing that blocks sight between.
  void CheckCats() {
    const auto players = tiles_.PositionsOf(ElementKind::Player);
    for (ElementKind kind : {ElementKind::CatA, ElementKind::CatB}) {
      for (const Point cat : tiles_.PositionsOf(kind)) {
        if (!RoomToTurn(cat)) Error(cat, "the cat has no room to turn: its eight neighbours must be open floor");
        else if (SniffTiles(cat) < kCatSniffTilesNeeded)
          Error(cat, "the cat has no room to sniff: fewer than " + std::to_string(kCatSniffTilesNeeded) +
                         " open tiles within " + std::to_string(kCatSniffRange) + " tiles of it");
        if (!players.empty() && Sees(cat, players.back()))
          Error(cat, "the cat starts within sight of the mouse's start");
      }
    }
  }

  bool OpenForCat(Point p) const {
    if (!tiles_.Contains(p)) return false;
    auto kind = tiles_.KindAt(p);
    return tiles_.IsEmpty(p) || kind == ElementKind::Player || kind == ElementKind::CatA || kind == ElementKind::CatB ||
           kind == ElementKind::Cheese;
  }

  bool RoomToTurn(Point cat) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (!OpenForCat(cat + Point{dx, dy})) return false;
    return true;
  }

  int SniffTiles(Point cat) const {
    std::vector<Point> todo{cat}, seen{cat};
    while (!todo.empty()) {
      Point p = todo.back();
      todo.pop_back();
      for (Point step : MapTiles::kNeighbourSteps) {
        Point n = p + step;
        if (std::abs(n.x - cat.x) > kCatSniffRange || std::abs(n.y - cat.y) > kCatSniffRange || !OpenForCat(n)) continue;
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
        seen.push_back(n);
        todo.push_back(n);
      }
    }
    return static_cast<int>(seen.size());
  }

  bool Sees(Point cat, Point mouse) const {
    const double dx = mouse.x - cat.x, dy = mouse.y - cat.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance > kCatSightReach) return false;
    const int samples = static_cast<int>(distance * 4) + 1;
    for (int i = 1; i < samples; ++i) {
      Point p{static_cast<int>(std::lround(cat.x + dx * i / samples)), static_cast<int>(std::lround(cat.y + dy * i / samples))};
      if (BlocksSight(tiles_.KindAt(p))) return false;
    }
    return true;
  }

  void CheckCameraLimits() {
    int minX = 1000, maxX = 0, minY = 1000, maxY = 0;
    for (const Point p : tiles_.ScanOrder()) {
      if (!tiles_.KindAt(p)) continue;
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (maxX < minX) {
      Error(std::nullopt, "no element at all, so the camera has no limits");
      return;
    }
    const double across = (maxX - kCameraInsetSides) - (minX + kCameraInsetSides);
    const double upDown = (maxY - kCameraInsetTop) - (minY + kCameraInsetBottom);
    if (across > 0 && upDown > 0) return;
    Error(std::nullopt, "the camera limits are empty or inverted: the outermost elements lie " +
                            std::to_string(maxX - minX) + " apart across (more than 13 needed) and " +
                            std::to_string(maxY - minY) + " up and down (more than 18.5 needed)");
  }

  void CheckBackgroundCover() {
    int outside = 0;
    std::optional<Point> first;
    for (const Point p : tiles_.ScanOrder()) {
      if (!tiles_.KindAt(p) || (p.x <= kBackgroundMaxX && p.y <= kBackgroundMaxY)) continue;
      if (!first) first = p;
      ++outside;
    }
    if (outside > 0) {
      Warning(first, std::to_string(outside) + " element(s) beyond the background, which covers x 0 to " +
                         std::to_string(kBackgroundMaxX) + " and y 0 to " + std::to_string(kBackgroundMaxY));
    }
  }

  static std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
      text += parts[i];
    }
    return text;
  }

  const MapTiles& tiles_;
  const std::string& file_;
  std::vector<Point> builtCheese_;
  struct SortSeen {
    int count = 0;
    Severity severity = Severity::Error;
  };
  std::vector<Problem> problems_;
  std::map<std::string, SortSeen> sorts_;
};

std::vector<Problem> MapCheck::Check(const levels::MapImage& map, const std::string& file) const {
  const MapTiles tiles(map, legend_);
  return Run(tiles, file).All();
}

std::vector<Problem> MapCheck::CheckFile(const std::filesystem::path& path) const {
  try {
    return Check(levels::MapImage::LoadPng(path), path.string());
  } catch (const levels::MapImageError& error) {
    // The message starts with the file's name, which the problem already carries.
    std::string text = error.what();
    if (const std::string prefix = path.string() + ": "; text.starts_with(prefix)) text.erase(0, prefix.size());
    return {{Severity::Error, path.string(), "", text}};
  }
}

} // namespace contentcheck
