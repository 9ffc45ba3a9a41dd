/*
 * Sets up a level at start: it settles which level to build, chooses its theme, lays the
 * background and then hands over to GenerateLevel. Start leads the way, and the order matters: the
 * demo cap may rewrite the selected level before the name is read, and the theme number must be
 * set before the background or an element that varies by theme is chosen. A selection that gives
 * no number builds nothing and only draws new starting templates for the usable objects.
 * InicializeCamera is called back with the extent the map scan found, while the wave and push
 * methods place objects on request.
 */
#include "GameNames.h"
#include "LevelGeneratorScript.h"

#include <charconv>

#include "ApplicationBuildSettingsScript.h"
#include "AudioManagerScript.h"
#include "CameraControllerScript.h"
#include "GameManagerScript.h"
#include "LocalizationScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(LevelGeneratorScript);

namespace {

// Themes of the levels of every hundred, digit k for its (k+1)-th level.
constexpr const char* kThemePattern =
    "0001112223" "3311000222" "1100022233" "3110002223" "3311100022"
    "1133002223" "3111000223" "3311100022" "2111333000" "2221122330";

// The first four levels of each hundred have themes of their own.
constexpr int kHundredOpenings[10][4] = {
    {0, 0, 0, 1}, {1, 1, 0, 0}, {2, 2, 0, 0}, {0, 0, 0, 1}, {2, 2, 0, 1},
    {0, 0, 0, 1}, {1, 1, 0, 1}, {0, 2, 2, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
};

// The background is a grid of tiles wide enough for any level.
constexpr int kBackgroundColumns = 7;
constexpr int kBackgroundRows = 15;
constexpr float kBackgroundLeft = -10.0f;
constexpr float kBackgroundBottom = -30.0f;
// The spacing of the tiles, which the camera's backdrop also takes as its picture size; changing
// one without the other use would put the two out of step.
constexpr float kBackgroundTileWidth = 12.6f;
constexpr float kBackgroundTileHeight = 6.0f;

// Reads the digits a text starts with. "12" gives 12 and "12b" also gives 12, while a text that
// starts with no number, or with one too large for an int, leaves the 0 in place. Start relies on
// that 0 to recognise a selection that is not a level.
int ParseWholeNumber(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

} // namespace

// Names the members to the visitor. The theme table, the scene name and number and the three
// script references are left out, because Awake and Start fill them.
void LevelGeneratorScript::Fields(eng::FieldVisitor& f) {
  f.Field("Generated_Walls", Generated_Walls);
  f.Field("Generated_Tunnels", Generated_Tunnels);
  f.Field("Generated_Elements", Generated_Elements);
  f.Field("Generated_Characters", Generated_Characters);
  f.Field("Generated_Cheeses", Generated_Cheeses);
  f.Field("Generated_LimitWalls", Generated_LimitWalls);
  f.Field("Generated_Background", Generated_Background);
  f.Field("currentThemeNr", currentThemeNr);
  f.Field("mapsArray", mapsArray);
  f.Field("colorToPrefabMappingArray", colorToPrefabMappingArray);
  f.Field("WholeTunnelUp", WholeTunnelUp);
  f.Field("WholeTunnelRight", WholeTunnelRight);
  f.Field("WholeTunnelDown", WholeTunnelDown);
  f.Field("WholeTunnelLeft", WholeTunnelLeft);
  f.Field("backgroundsArray", backgroundsArray);
}

// Level 102 has i = 101, so it takes entry 1 of the second row of openings, theme 1. Level 105 has
// i = 104 and takes character 4 of the pattern, '1', also theme 1. The first four characters of
// the pattern are therefore never read. The openings have ten rows, so a guide longer than 1000
// entries needs more of them.
std::vector<int> LevelGeneratorScript::BuildThemeGuide() {
  std::vector<int> guide(kThemeGuideLength);
  for (int i = 0; i < kThemeGuideLength; ++i) {
    int inHundred = i % 100;
    guide[static_cast<size_t>(i)] =
        inHundred < 4 ? kHundredOpenings[i / 100][inHundred] : kThemePattern[inHundred] - '0';
  }
  return guide;
}

// Start counts and indexes this table, so it has to be filled before Start runs.
void LevelGeneratorScript::Awake() { themeGuideArrayDDD = BuildThemeGuide(); }

void LevelGeneratorScript::Start() {
  eng::Scene& scene = GetScene();
  gameManagerScriptRef = scene.FindObjectOfType<GameManagerScript>();
  canvasUIScriptRef = scene.FindObjectOfType<CanvasUI_Script>();
  applicationBuildSettingsScriptRef = scene.FindObjectOfType<ApplicationBuildSettingsScript>();
  // Has to run before the name is read below, since it may replace the selection with "10". It
  // also needs the two references found just above.
  CheckIfDemoRelease();
  CheckLevelCounts();

  currentSceneName = GameManagerScript::staticSelectedCurrentScene;
  eng::Log::Info("Generating Scene for Level = " + currentSceneName);
  currentSceneNumber = ParseWholeNumber(currentSceneName);
  // No level is selected, so no map, background or camera limits are set up. The usable objects
  // still get a random starting template for the next build.
  if (currentSceneNumber == 0) {
    SetStaticIndexesForObjectsTypeAandB();
    return;
  }
  // Without build settings the level count is 0, so every positive number ends here too.
  if (currentSceneNumber < 1 || currentSceneNumber > LevelsAmountInGame()) {
    eng::Log::Error("Nie mogę wygenerować żądanego currentSceneNumber = " + std::to_string(currentSceneNumber) +
                    " ,poniewaa ten poza valid range");
    return;
  }
  // Level 1 reads entry 0. Both calls that follow use this number to choose templates.
  currentThemeNr = themeGuideArrayDDD[static_cast<size_t>(currentSceneNumber - 1)];
  InstanciateBackground();
  GenerateLevel();
}

// Shows the watermark in a demo build and hides it otherwise. A scene without a game manager
// counts as a full build, and one without the canvas script or the panel is still capped.
void LevelGeneratorScript::CheckIfDemoRelease() {
  eng::SceneObject* watermark = canvasUIScriptRef ? canvasUIScriptRef->uiDemoWatermarkPanel : nullptr;
  if (!gameManagerScriptRef || !gameManagerScriptRef->isDemoRelease) {
    if (watermark) watermark->SetActive(false);
    return;
  }
  eng::Log::Warning("DEMO RELEASE");
  if (watermark) watermark->SetActive(true);
  // A demo build plays up to level 10: later selections build level 10's map.
  if (ParseWholeNumber(GameManagerScript::staticSelectedCurrentScene) > 10)
    GameManagerScript::staticSelectedCurrentScene = "10";
}

// Answers 0 when the scene has no build settings, which makes Start refuse every level while
// CheckLevelCounts finds nothing too short.
int LevelGeneratorScript::LevelsAmountInGame() const {
  return applicationBuildSettingsScriptRef ? applicationBuildSettingsScriptRef->levelsAmountInGame : 0;
}

// Only logs; Start goes on whatever it finds. With 120 levels, 1000 themes, 120 maps and 119
// statuses it reports an error, because the statuses fall short by one.
void LevelGeneratorScript::CheckLevelCounts() const {
  int levels = LevelsAmountInGame();
  int themes = static_cast<int>(themeGuideArrayDDD.size());
  int maps = static_cast<int>(mapsArray.size());
  int statuses = gameManagerScriptRef ? static_cast<int>(gameManagerScriptRef->levelsStatusArray.size()) : 0;
  // The theme table always has a row per possible level, and a save may know more levels than this
  // build: only a table too short for the build's levels is a fault.
  if (themes >= levels && maps >= levels && statuses >= levels) return;
  eng::Log::Error("levelsAmountInGame = " + std::to_string(levels) + " , but themeGuideArray.Length = " +
                  std::to_string(themes) + " | mapsArray.Length = " + std::to_string(maps) +
                  " | levelsStatusArray.Length = " + std::to_string(statuses));
}

// The indexes are static, so the draw made here carries over to the next level built. If several
// rows are of one type the last one decides, and PlaceRotating later fits the index to the length
// of each row. The cat indexes are left as they are.
void LevelGeneratorScript::SetStaticIndexesForObjectsTypeAandB() {
  for (const ColorToPrefabScript& row : colorToPrefabMappingArray) {
    int count = static_cast<int>(row.prefabsArray.size());
    if (row.prefabNameToInitiate.find("UsableObject_Type_A") != std::string::npos)
      static_index_UsableObject_Type_A = GetRandom().IntExclusive(0, count);
    else if (row.prefabNameToInitiate.find("UsableObject_Type_B") != std::string::npos)
      static_index_UsableObject_Type_B = GetRandom().IntExclusive(0, count);
  }
}

// Lays 7 by 15 tiles of the theme's picture, 105 in all. A theme without a background is logged
// and the level is still built.
void LevelGeneratorScript::InstanciateBackground() {
  if (static_cast<size_t>(currentThemeNr) >= backgroundsArray.size()) {
    eng::Log::Error("backgroundsArray has no background for theme " + std::to_string(currentThemeNr));
    return;
  }
  const std::string& tile = backgroundsArray[static_cast<size_t>(currentThemeNr)].path;
  eng::SceneObject* first = nullptr;
  for (int column = 0; column < kBackgroundColumns; ++column)
    for (int row = 0; row < kBackgroundRows; ++row) {
      // Column 2, row 5 lands at x = -10 + 2 * 12.6 = 15.2 and y = -30 + 5 * 6 = 0.
      eng::SceneObject* placed = PlaceAt(tile, Generated_Background, kBackgroundLeft + kBackgroundTileWidth * static_cast<float>(column),
                                         kBackgroundBottom + kBackgroundTileHeight * static_cast<float>(row));
      // Keeps the first tile that was really placed; all share one template, so any of them can
      // supply the picture.
      if (!first) first = placed;
    }
  ContinueBackgroundBeyondTheTiles(first);
}

// A window wider than a phone sees past the laid tiles: the camera repeats the same picture in
// step with them behind the whole view.
void LevelGeneratorScript::ContinueBackgroundBeyondTheTiles(eng::SceneObject* firstTile) const {
  eng::Camera* camera = MainCamera();
  auto* sprite = firstTile ? firstTile->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (!camera || !sprite) return;
  // Passing the size and corner the tiles were laid with is what makes the repeated picture line
  // up with them.
  camera->SetBackdrop({sprite->Sprite().path, {kBackgroundTileWidth, kBackgroundTileHeight}, {kBackgroundLeft, kBackgroundBottom}});
}

// With columns 0 to 30 and rows 0 to 40 the top left limit goes to (6.5, 28) and the bottom right
// one to (23.5, 6.5). A limit object the scene lacks is skipped.
void LevelGeneratorScript::InicializeCamera(int givenSmallest_X, int givenLargest_X, int givenLargest_Y,
                                            int givenSmallest_Y) {
  eng::Scene& scene = GetScene();
  // The camera's centre keeps this far inside the outermost elements: the view's half width on a
  // phone at the sides and the bottom, more at the top where the heads-up display covers the level.
  if (eng::SceneObject* topLeft = scene.Find(GameNames::kCameraLimitTopLeft))
    topLeft->GetTransform().SetPosition({static_cast<float>(givenSmallest_X) + 6.5f,
                                         static_cast<float>(givenLargest_Y) - 12.0f, 0.0f});
  if (eng::SceneObject* bottomRight = scene.Find(GameNames::kCameraLimitBottomRight))
    bottomRight->GetTransform().SetPosition({static_cast<float>(givenLargest_X) - 6.5f,
                                             static_cast<float>(givenSmallest_Y) + 6.5f, 0.0f});
  // Comes last, so that both limits already stand in their new places when the camera sets itself
  // up.
  if (auto* camera = scene.FindObjectOfType<CameraControllerScript>()) camera->InitializeCameraSettings();
}

// Places a template without a parent. It takes the location's x and y once, with z set to 0, so it
// does not follow the location object afterwards. Without a location its position is not set here,
// and the result may be null.
eng::SceneObject* LevelGeneratorScript::PlaceFree(const std::string& templatePath, eng::SceneObject* locationObject) {
  eng::SceneObject* placed = eng::Prefabs::Instantiate(GetScene(), templatePath, nullptr);
  if (placed && locationObject) {
    eng::Vector3 at = locationObject->GetTransform().Position();
    placed->GetTransform().SetPosition({at.x, at.y, 0.0f});
  }
  return placed;
}

// The wave type is the last part of the template's path, so it must match a template name under
// "_Waves/". The sound is requested whether or not the wave can be placed.
void LevelGeneratorScript::InstanciateVave(eng::SceneObject* locationObject, const std::string& waveType) {
  if (auto* audio = GetScene().FindObjectOfType<AudioManagerScript>()) audio->PlaySound("FX-GAME-Soundwave", false);
  PlaceFree(LocalizationScript::PATH_SCENE_ELEMENTS + "_Waves/" + waveType, locationObject);
}

void LevelGeneratorScript::InstanciatePush(eng::SceneObject* locationObject, const std::string& pushObjectName) {
  PlaceFree(LocalizationScript::PATH_SCENE_ELEMENTS + "_Push/" + pushObjectName, locationObject);
}
