// The level generator's map scan: pixels to elements.
#include <algorithm>

#include "GameNames.h"
#include "InsectFlightTargets.h"
#include "LevelGeneratorScript.h"
#include "LocalizationScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Matches anywhere in the text and minds upper and lower case.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Drawing orders of limit walls are drawn at random, so the overlapping blocks look heaped.
constexpr int kLimitWallOrderFrom = 30;
// The upper end is not drawn, so the orders run from 30 to 59.
constexpr int kLimitWallOrderTo = 60;

// The tunnel colour row when the mapping names none.
constexpr size_t kDefaultTunnelRow = 13;

} // namespace

// Gathers everything into one ScanState, which starts fresh for each build. The tunnel colour and
// the row kinds must be ready before the scan, as HandlePixel reads kinds[i] for row i and wall
// holes look for tunnel neighbours. The report, the insects' points and the camera come after it,
// because they need the final counts and extent.
void LevelGeneratorScript::GenerateLevel() {
  ScanState scan;
  scan.tunnelColor = TunnelColor();
  // Each row's element is named once per build, not at each of its pixels.
  for (const ColorToPrefabScript& row : colorToPrefabMappingArray) scan.kinds.push_back(KindOf(row.prefabNameToInitiate));
  // A built-in map wins over the level's own. If there is none and no map carries the level's
  // name, nothing is scanned, and the report then logs both the player and the finish as missing.
  if (staticBuiltInMap) {
    ScanMap(*staticBuiltInMap, scan);
  } else if (const eng::MapRef* mapRef = FindMap()) {
    std::string error;
    if (auto map = eng::PixelImage::LoadResource(mapRef->path, error))
      ScanMap(*map, scan);
    else
      eng::Log::Error(error);
  }
  ReportPlayerAndFinishCounts(scan);
  InsectFlightTargets::PlaceAround(GetScene(), scan.smallestX, scan.largestX, scan.largestY, scan.smallestY);
  InicializeCamera(scan.smallestX, scan.largestX, scan.largestY, scan.smallestY);
}

// Looks for the first row named as a tunnel, then falls back to row 13, the fourteenth. With fewer
// rows than that there is no tunnel colour, and wall holes then find no tunnel to close.
std::optional<eng::Color> LevelGeneratorScript::TunnelColor() const {
  auto tunnel = std::find_if(colorToPrefabMappingArray.begin(), colorToPrefabMappingArray.end(),
                             [](const ColorToPrefabScript& row) { return Contains(row.prefabNameToInitiate, "Wall Tunnel"); });
  if (tunnel != colorToPrefabMappingArray.end()) return tunnel->color;
  if (kDefaultTunnelRow < colorToPrefabMappingArray.size()) return colorToPrefabMappingArray[kDefaultTunnelRow].color;
  return std::nullopt;
}

// Compares the whole name, not the number: a selection of "007" counts as level 7 in Start but
// finds only a map named "007". The result points into mapsArray, so the array must not change
// while it is in use.
const eng::MapRef* LevelGeneratorScript::FindMap() const {
  for (const eng::MapRef& map : mapsArray)
    if (map.Name() == currentSceneName) return &map;
  return nullptr;
}

// The order of the scan decides which cheese and traps make it under the limit and which template
// each rotating element gets. A map of 2 by 2 is visited as (0,0), (0,1), (1,0), (1,1).
void LevelGeneratorScript::ScanMap(const eng::PixelImage& map, ScanState& scan) {
  // Lets the element rules look at neighbouring pixels through PixelAt while the scan runs.
  map_ = &map;
  // Column by column from the left, each column from the bottom up.
  for (int x = 0; x < map.Width(); ++x)
    for (int y = 0; y < map.Height(); ++y) {
      eng::Color pixel = map.GetPixel(x, y);
      if (pixel.a != 0.0f) HandlePixel(x, y, pixel, scan);
    }
  // The loaded map lives only as long as the statement in GenerateLevel that holds it, so the
  // pointer must not outlast the scan.
  map_ = nullptr;
}

// Tries the rows in order for one pixel that is not fully transparent. A pixel whose colour
// matches no row is passed over without a message and does not widen the level's extent, yet its
// neighbours still see it as occupied.
void LevelGeneratorScript::HandlePixel(int x, int y, eng::Color pixel, ScanState& scan) {
  for (size_t i = 0; i < colorToPrefabMappingArray.size(); ++i) {
    const ColorToPrefabScript& row = colorToPrefabMappingArray[i];
    if (!(row.color == pixel)) continue;
    // The extent grows before the rule is applied, so a pixel counts even when its rule places
    // nothing, such as a cheese over the limit.
    scan.smallestX = std::min(scan.smallestX, x);
    scan.largestX = std::max(scan.largestX, x);
    scan.smallestY = std::min(scan.smallestY, y);
    scan.largestY = std::max(scan.largestY, y);
    // Most rules end the search here. Player and usable object rows let it go on, so a later row
    // with the same colour also takes effect at this pixel.
    if (ApplyRule(row, scan.kinds[i], x, y, scan)) return;
  }
}

// The first match wins, so the order of the tests is part of the rule: a name holding both
// "Stopper" and "Player" is a stopper. A new test has to go ahead of any broader one that would
// also match its names.
LevelGeneratorScript::RuleKind LevelGeneratorScript::KindOf(const std::string& name) {
  if (Contains(name, "Insect")) return RuleKind::Insect;
  if (Contains(name, "Cat A")) return RuleKind::CatA;
  if (Contains(name, "Cat B")) return RuleKind::CatB;
  if (Contains(name, "StickyStain")) return RuleKind::StickyStain;
  if (Contains(name, "Wall Pipe")) return RuleKind::Pipe;
  // Plain "Wall" is not enough: a row named so matches no test here and ends as Unknown.
  if (Contains(name, "Wall Wood") || Contains(name, "Wall Iron") || Contains(name, "Wall Only")) return RuleKind::Wall;
  if (Contains(name, "Finish Position")) return RuleKind::Finish;
  // The spelling has to agree with the names in the mapping rows; changing it here alone would
  // turn those rows into Unknown.
  if (Contains(name, "Obsticle")) return RuleKind::Obstacle;
  if (Contains(name, "Stopper")) return RuleKind::Stopper;
  if (Contains(name, "Wall Tunnel")) return RuleKind::Tunnel;
  if (Contains(name, "Wall Whole")) return RuleKind::WallHole;
  if (Contains(name, "Cheese") || Contains(name, "Trap")) return RuleKind::CheeseOrTrap;
  if (Contains(name, "Wall Limit")) return RuleKind::LimitWall;
  if (Contains(name, "Player")) return RuleKind::Player;
  if (Contains(name, "UsableObject_Type_A")) return RuleKind::UsableA;
  if (Contains(name, "UsableObject_Type_B")) return RuleKind::UsableB;
  return RuleKind::Unknown;
}

// Pipes, obstacles and wall holes take only the position from the map and find their templates
// elsewhere, so the row's own template list has no effect for them. An unknown kind is logged at
// each of its pixels and also ends the search.
bool LevelGeneratorScript::ApplyRule(const ColorToPrefabScript& row, RuleKind kind, int x, int y, ScanState& scan) {
  const std::string& name = row.prefabNameToInitiate;
  switch (kind) {
  case RuleKind::Insect: PlaceRandom(row, Generated_Characters, x, y); break;
  case RuleKind::CatA: PlaceRotating(row, static_index_Enemy_Type_A, Generated_Characters, x, y); break;
  case RuleKind::CatB: PlaceRotating(row, static_index_Enemy_Type_B, Generated_Characters, x, y); break;
  case RuleKind::StickyStain: PlaceRandom(row, Generated_Elements, x, y); break;
  case RuleKind::Pipe: PlacePipe(x, y); break;
  case RuleKind::Wall: PlaceByTheme(row.prefabsArray, name, Generated_Walls, x, y); break;
  case RuleKind::Finish: PlaceFinish(row, x, y, scan); break;
  case RuleKind::Obstacle: PlaceObstacle(x, y); break;
  case RuleKind::Stopper: PlaceStopper(row, x, y); break;
  case RuleKind::Tunnel: PlaceByTheme(row.prefabsArray, name, Generated_Tunnels, x, y); break;
  case RuleKind::WallHole: PlaceWallHole(x, y, scan); break;
  case RuleKind::CheeseOrTrap: PlaceCheeseOrTrap(row, x, y, scan); break;
  case RuleKind::LimitWall: PlaceLimitWall(row, x, y); break;
  case RuleKind::Player: MovePlayer(x, y, scan); return false;
  case RuleKind::UsableA: PlaceRotating(row, static_index_UsableObject_Type_A, Generated_Elements, x, y); return false;
  case RuleKind::UsableB: PlaceRotating(row, static_index_UsableObject_Type_B, Generated_Elements, x, y); return false;
  case RuleKind::Unknown: eng::Log::Error("nierozpoznany prefabName = " + name); break;
  }
  return true;
}

// Only logs, and the level stays as built. With several player pixels the last one scanned sets
// the position, while each finish pixel places its own finish.
void LevelGeneratorScript::ReportPlayerAndFinishCounts(const ScanState& scan) const {
  if (scan.playerPixels == 0) eng::Log::Error("Brak pixela dla okreslenia pozycji playera");
  else if (scan.playerPixels > 1) eng::Log::Error("Za wiele pixeli dla okreslewnia pozycji Playera");
  if (scan.finishPixels == 0) eng::Log::Error("Brak pixela dla okreslenia pozycji Finish Position");
  else if (scan.finishPixels > 1) eng::Log::Error("Za wiele pixeli dla okreslewnia pozycji Finish Position");
}

// ---------------------------------------------------------------- element rules

const char* LevelGeneratorScript::FirstEmptySide(int x, int y, const SideNames& names) const {
  // The order of the tests settles which side counts when several are empty. Pixels beyond the map
  // are empty, so an element in the bottom row always gets the name for below. Null means all four
  // sides are occupied.
  if (IsEmptyAt(x, y - 1)) return names.below;
  if (IsEmptyAt(x, y + 1)) return names.above;
  if (IsEmptyAt(x + 1, y)) return names.right;
  if (IsEmptyAt(x - 1, y)) return names.left;
  return nullptr;
}

void LevelGeneratorScript::PlacePipe(int x, int y) {
  // A pipe opens towards its empty neighbour, looked for below, above, right, then left.
  const char* direction = FirstEmptySide(x, y, {"Up", "Down", "Left", "Right"});
  // A pixel closed in on all sides gives no direction, so no pipe is placed and the scan goes on.
  if (!direction) {
    eng::Log::Error("Wall Pipe nie ma wzkazanego kierunku, dlatego nie zostalo instanciated");
    return;
  }
  std::string dir = direction;
  // Both ends can be drawn, so each direction needs variants 1 to 3. An empty pixel below and a
  // draw of 2 give the path ending "Up/Wall Pipe Up Variant 2".
  std::string variant = std::to_string(GetRandom().IntInclusive(1, 3));
  PlaceAt(LocalizationScript::PATH_SCENE_ELEMENTS + "_Walls/Wall Pipe/" + dir + "/Wall Pipe " + dir + " Variant " +
              variant,
          Generated_Tunnels, static_cast<float>(x), static_cast<float>(y));
}

void LevelGeneratorScript::PlaceObstacle(int x, int y) {
  // An obstacle faces away from its empty neighbour: the pipe's order with every side turned.
  const char* direction = FirstEmptySide(x, y, {"Down", "Up", "Right", "Left"});
  if (!direction) {
    eng::Log::Error("Obstacle nie ma wzkazanego kierunku, dlatego nie zostalo instanciated");
    return;
  }
  // Draws 0 or 1, so both looks are equally likely. With "A" and an empty pixel below, the path
  // ends in "Obstacle A/Obstacle A Down Variant".
  std::string letter = GetRandom().IntExclusive(0, 2) == 0 ? "A" : "B";
  PlaceAt(LocalizationScript::PATH_SCENE_ELEMENTS + "_Obstacle/Obstacle " + letter + "/Obstacle " + letter + " " +
              direction + " Variant",
          Generated_Elements, static_cast<float>(x), static_cast<float>(y));
}

// The finish hangs under the generator's own object, unlike the other elements, which go under the
// Generated_ parents. The count is of pixels, so it rises even if no template could be placed.
void LevelGeneratorScript::PlaceFinish(const ColorToPrefabScript& row, int x, int y, ScanState& scan) {
  PlaceByTheme(row.prefabsArray, row.prefabNameToInitiate, &Object(), x, y);
  ++scan.finishPixels;
  // The finish sits in a niche: open below, walled above and at both sides.
  if (!IsEmptyAt(x, y - 1)) eng::Log::Error("Finish Position jest czyms zablokowane od dołu");
  // Like the check before it, this only logs; a finish in a bad spot stays in the level.
  if (IsEmptyAt(x, y + 1) || IsEmptyAt(x + 1, y) || IsEmptyAt(x - 1, y))
    eng::Log::Error("Finish Position nie jest ogrodzona z gory i boku");
}

// Takes the first template whatever the theme, and needs the placed object back to vary its swing
// and side.
void LevelGeneratorScript::PlaceStopper(const ColorToPrefabScript& row, int x, int y) {
  eng::SceneObject* stopper = PlaceEntry(row.prefabsArray, 0, row.prefabNameToInitiate, Generated_Elements, x, y);
  if (!stopper) return;
  // Spiders start at different points of their swing, and half of them hang mirrored.
  if (eng::SceneObject* body = stopper->FindChild(GameNames::kStopperBody))
    if (auto* animator = body->GetComponent<eng::Animator>())
      animator->Play(animator->CurrentStateName(), GetRandom().Value());
  if (GetRandom().IntExclusive(0, 2) == 0) {
    // Turning the sign of x mirrors the stopper together with its children, and keeps its size.
    eng::Vector3 scale = stopper->GetTransform().LocalScale();
    stopper->GetTransform().SetLocalScale({-scale.x, scale.y, scale.z});
  }
}

// Looks below, above, right, then left, and the first tunnel found decides: one below picks
// WholeTunnelUp. With no tunnel on any side nothing is placed and nothing is logged. The theme
// then picks the entry in the chosen list.
void LevelGeneratorScript::PlaceWallHole(int x, int y, const ScanState& scan) {
  // The hole's end faces away from the tunnel it closes.
  const std::vector<eng::TemplateRef>* ends = IsTunnelAt(x, y - 1, scan)   ? &WholeTunnelUp
                                              : IsTunnelAt(x, y + 1, scan) ? &WholeTunnelDown
                                              : IsTunnelAt(x + 1, y, scan) ? &WholeTunnelLeft
                                              : IsTunnelAt(x - 1, y, scan) ? &WholeTunnelRight
                                                                           : nullptr;
  if (ends) PlaceByTheme(*ends, "Wall Whole", Generated_Tunnels, x, y);
}

// Cheese and traps share one limit of three per scan. A fourth pixel is dropped without a message,
// and since the scan runs from the left it is the rightmost ones that go.
void LevelGeneratorScript::PlaceCheeseOrTrap(const ColorToPrefabScript& row, int x, int y, ScanState& scan) {
  if (scan.cheeseOrTraps >= kMaxCheeseAndTraps) return;
  PlaceEntry(row.prefabsArray, 0, row.prefabNameToInitiate, Generated_Cheeses, x, y);
  // Counts the pixel even when the row had no template to place.
  ++scan.cheeseOrTraps;
}

// Picks by theme as PlaceByTheme does, but calls PlaceEntry itself because it needs the placed
// object to set the drawing order.
void LevelGeneratorScript::PlaceLimitWall(const ColorToPrefabScript& row, int x, int y) {
  eng::SceneObject* wall = PlaceEntry(row.prefabsArray, static_cast<size_t>(currentThemeNr), row.prefabNameToInitiate,
                                      Generated_LimitWalls, x, y);
  if (!wall) return;
  if (eng::SceneObject* sprite = wall->FindChild(GameNames::kWallLimitSprite))
    if (auto* renderer = sprite->GetComponent<eng::SpriteRenderer>())
      renderer->SetSortingOrder(GetRandom().IntExclusive(kLimitWallOrderFrom, kLimitWallOrderTo));
}

// The player is not created but moved, so its container has to be in the scene already. Without it
// nothing moves, yet the pixel is still counted.
void LevelGeneratorScript::MovePlayer(int x, int y, ScanState& scan) {
  if (eng::SceneObject* player = GetScene().Find(GameNames::kPlayerContainer))
    player->GetTransform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
  ++scan.playerPixels;
}

// ---------------------------------------------------------------- choosing and placing templates

void LevelGeneratorScript::PlaceRotating(const ColorToPrefabScript& row, int& index, eng::SceneObject* parent, int x,
                                         int y) {
  // Kept signed, since the index is an int: with an unsigned count a negative index would turn
  // into a huge number before the modulo.
  int count = static_cast<int>(row.prefabsArray.size());
  if (count == 0) {
    PlaceEntry(row.prefabsArray, 0, row.prefabNameToInitiate, parent, x, y); // says the row is empty
    return;
  }
  // Rows of one kind share the index, and a row naming one exact thing holds one template: each
  // row reads the index modulo its own length, and a row of one has no rotation to advance.
  int pick = ((index % count) + count) % count;
  PlaceEntry(row.prefabsArray, static_cast<size_t>(pick), row.prefabNameToInitiate, parent, x, y);
  // The index refers to one of the static counters, so the next element of the kind, in this level
  // or a later one, carries on from here. In a row of 4, index 3 places template 3 and leaves 0;
  // index 6, left by a longer row, places template 2 and leaves 3.
  if (count > 1) index = (pick + 1) % count;
}

void LevelGeneratorScript::PlaceRandom(const ColorToPrefabScript& row, eng::SceneObject* parent, int x, int y) {
  // Every pixel draws anew, so the same template can come up twice in a row.
  int pick = GetRandom().IntExclusive(0, static_cast<int>(row.prefabsArray.size()));
  PlaceEntry(row.prefabsArray, static_cast<size_t>(pick), row.prefabNameToInitiate, parent, x, y);
}

// The theme number is the position in the list, so the templates must stand in theme order, with
// an entry for each theme in use.
void LevelGeneratorScript::PlaceByTheme(const std::vector<eng::TemplateRef>& templates, const std::string& what,
                                        eng::SceneObject* parent, int x, int y) {
  PlaceEntry(templates, static_cast<size_t>(currentThemeNr), what, parent, x, y);
}

// The check on the index that the row and theme rules share. The text in "what" serves only the
// message: theme 3 with a list of three logs that there is no template number 3. Callers that go
// on to change the object must allow for null.
eng::SceneObject* LevelGeneratorScript::PlaceEntry(const std::vector<eng::TemplateRef>& templates, size_t index,
                                                   const std::string& what, eng::SceneObject* parent, int x, int y) {
  if (index >= templates.size()) {
    eng::Log::Error("\"" + what + "\" has no template number " + std::to_string(index) + " (it has " +
                    std::to_string(templates.size()) + ")");
    return nullptr;
  }
  return PlaceAt(templates[index].path, parent, static_cast<float>(x), static_cast<float>(y));
}

// Scanned elements and background tiles all go through here, with z at 0 and a default rotation. A
// missing parent is passed on as null.
eng::SceneObject* LevelGeneratorScript::PlaceAt(const std::string& templatePath, eng::SceneObject* parent, float x,
                                                float y) {
  return eng::Prefabs::Instantiate(GetScene(), templatePath, {x, y, 0.0f}, eng::Quaternion{},
                                   parent ? &parent->GetTransform() : nullptr);
}

// ---------------------------------------------------------------- map pixels

eng::Color LevelGeneratorScript::PixelAt(int x, int y) const {
  // Outside a scan map_ is null and every pixel reads as empty. The bounds test lets the rules ask
  // for neighbours of edge pixels without checks of their own.
  if (!map_ || x < 0 || y < 0 || x >= map_->Width() || y >= map_->Height()) return eng::Color::Clear();
  return map_->GetPixel(x, y);
}

bool LevelGeneratorScript::IsTunnelAt(int x, int y, const ScanState& scan) const {
  eng::Color pixel = PixelAt(x, y);
  // The colour is tested for presence first, because reading an empty optional is undefined. The
  // alpha test keeps empty pixels, including those beyond the map, from passing as tunnel.
  return scan.tunnelColor && pixel.a != 0.0f && pixel == *scan.tunnelColor;
}
