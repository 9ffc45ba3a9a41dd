#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ColorToPrefabScript.h"
#include "StartOrder.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace eng {
class PixelImage;
}
class ApplicationBuildSettingsScript;
class CanvasUI_Script;
class GameManagerScript;

// Builds the level from its map image before the first frame: every opaque pixel whose colour
// matches a mapping row becomes that row's element at the pixel's place. It also picks the level's
// theme, lays the background, hands the level's extent to the camera, rotates the cat and usable
// object variants from level to level, caps a demo build at level 10, and places sound and push
// waves during play.
class LevelGeneratorScript : public eng::Component {
public:
  static constexpr int kThemeGuideLength = 1000;
  static constexpr int kMaxCheeseAndTraps = 3;

  std::vector<int> themeGuideArrayDDD;
  eng::SceneObject* Generated_Walls = nullptr;
  eng::SceneObject* Generated_Tunnels = nullptr;
  eng::SceneObject* Generated_Elements = nullptr;
  eng::SceneObject* Generated_Characters = nullptr;
  eng::SceneObject* Generated_Cheeses = nullptr;
  eng::SceneObject* Generated_LimitWalls = nullptr;
  eng::SceneObject* Generated_Background = nullptr;
  int currentThemeNr = 0;
  std::vector<eng::MapRef> mapsArray;
  std::vector<ColorToPrefabScript> colorToPrefabMappingArray;
  std::string currentSceneName;
  int currentSceneNumber = 0;
  std::vector<eng::TemplateRef> WholeTunnelUp;
  std::vector<eng::TemplateRef> WholeTunnelRight;
  std::vector<eng::TemplateRef> WholeTunnelDown;
  std::vector<eng::TemplateRef> WholeTunnelLeft;
  std::vector<eng::TemplateRef> backgroundsArray;
  GameManagerScript* gameManagerScriptRef = nullptr;
  CanvasUI_Script* canvasUIScriptRef = nullptr;
  ApplicationBuildSettingsScript* applicationBuildSettingsScriptRef = nullptr;

  // A map made in code (a world larger than the level tool draws, for measuring) built in place of
  // the level's own map while set.
  static inline const eng::PixelImage* staticBuiltInMap = nullptr;

  // Next template indexes of the rotating kinds; they live for the whole run of the program.
  static inline int static_index_UsableObject_Type_A = 0;
  static inline int static_index_UsableObject_Type_B = 0;
  static inline int static_index_Enemy_Type_A = 0;
  static inline int static_index_Enemy_Type_B = 0;

  // Builds first, so the game manager counts the cheese of a finished level.
  int ExecutionOrder() const override { return OrderOf(StartOrder::LevelGenerator); }
  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

  // The theme of every level, entry L-1 for level L.
  static std::vector<int> BuildThemeGuide();

  void CheckIfDemoRelease();
  void SetStaticIndexesForObjectsTypeAandB();
  void InstanciateBackground();
  void GenerateLevel();
  void InicializeCamera(int givenSmallest_X, int givenLargest_X, int givenLargest_Y, int givenSmallest_Y);
  void InstanciateVave(eng::SceneObject* locationObject, const std::string& waveType);
  void InstanciatePush(eng::SceneObject* locationObject, const std::string& pushObjectName);

private:
  // What a mapping row places, told by the element name it gives.
  enum class RuleKind {
    Insect, CatA, CatB, StickyStain, Pipe, Wall, Finish, Obstacle, Stopper, Tunnel, WallHole, CheeseOrTrap,
    LimitWall, Player, UsableA, UsableB, Unknown
  };
  static RuleKind KindOf(const std::string& name);

  // What one scan of the map gathers.
  struct ScanState {
    std::vector<RuleKind> kinds; // of each mapping row
    int smallestX = 1000, largestX = 0, largestY = 0, smallestY = 1000;
    int playerPixels = 0;
    int finishPixels = 0;
    int cheeseOrTraps = 0;
    std::optional<eng::Color> tunnelColor;
  };

  void CheckLevelCounts() const;
  int LevelsAmountInGame() const;
  const eng::MapRef* FindMap() const;
  std::optional<eng::Color> TunnelColor() const;
  void ScanMap(const eng::PixelImage& map, ScanState& scan);
  void HandlePixel(int x, int y, eng::Color pixel, ScanState& scan);
  // Places a row's element; false when the remaining rows are still tested for the same pixel.
  bool ApplyRule(const ColorToPrefabScript& row, RuleKind kind, int x, int y, ScanState& scan);
  void ReportPlayerAndFinishCounts(const ScanState& scan) const;

  // What to call each side of a pixel; the first empty one names the element's direction.
  struct SideNames {
    const char* below;
    const char* above;
    const char* right;
    const char* left;
  };
  const char* FirstEmptySide(int x, int y, const SideNames& names) const;
  void PlacePipe(int x, int y);
  void PlaceObstacle(int x, int y);
  void PlaceFinish(const ColorToPrefabScript& row, int x, int y, ScanState& scan);
  void PlaceStopper(const ColorToPrefabScript& row, int x, int y);
  void PlaceWallHole(int x, int y, const ScanState& scan);
  void PlaceCheeseOrTrap(const ColorToPrefabScript& row, int x, int y, ScanState& scan);
  void PlaceLimitWall(const ColorToPrefabScript& row, int x, int y);
  void MovePlayer(int x, int y, ScanState& scan);
  void PlaceRotating(const ColorToPrefabScript& row, int& index, eng::SceneObject* parent, int x, int y);
  void PlaceRandom(const ColorToPrefabScript& row, eng::SceneObject* parent, int x, int y);
  void PlaceByTheme(const std::vector<eng::TemplateRef>& templates, const std::string& what,
                    eng::SceneObject* parent, int x, int y);
  eng::SceneObject* PlaceAt(const std::string& templatePath, eng::SceneObject* parent, float x, float y);
  void ContinueBackgroundBeyondTheTiles(eng::SceneObject* firstTile) const;
  eng::SceneObject* PlaceEntry(const std::vector<eng::TemplateRef>& templates, size_t index,
                               const std::string& what, eng::SceneObject* parent, int x, int y);
  eng::SceneObject* PlaceFree(const std::string& templatePath, eng::SceneObject* locationObject);

  // Pixels outside the map are empty.
  eng::Color PixelAt(int x, int y) const;
  bool IsEmptyAt(int x, int y) const { return PixelAt(x, y).a == 0.0f; }
  bool IsTunnelAt(int x, int y, const ScanState& scan) const;

  const eng::PixelImage* map_ = nullptr;
};
