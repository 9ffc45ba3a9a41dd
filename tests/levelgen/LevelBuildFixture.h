/*
 * Builds small levels out of maps drawn in the test and gives access to what the generator placed.
 * A test paints a TestMap with the colours below; BuildLevel writes it as a PNG into the temporary
 * assets, sets up the scene and steps one frame, in which the build runs. Colours link the two
 * sides: TestRows maps each to an element name and its templates, which SetUp has written
 * beforehand. Placed, PlacedNames and BuildErrors read the result, so they are for use after the
 * scene is prepared.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ApplicationBuildSettingsScript.h"
#include "CameraControllerScript.h"
#include "GameManagerScript.h"
#include "LevelGeneratorScript.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/testing/Harness.h"
#include "support/TempAssets.h"

namespace levelgentest {

// Three values give an opaque colour, as alpha defaults to 255. A pixel left unset in a TestMap
// has alpha 0 instead, which keeps empty apart from painted.
struct Rgba8 {
  uint8_t r, g, b, a = 255;
  eng::Color AsColor() const { return eng::Color::FromBytes(r, g, b, a); }
};

// A map image drawn in the test: pixel (x, y) counts y from the bottom, as the generator reads it.
class TestMap {
public:
  // Four bytes per pixel, all zero, so a new map is fully transparent.
  TestMap(int width, int height) : width_(width), height_(height), rgba_(static_cast<size_t>(width * height) * 4, 0) {}
  TestMap& Set(int x, int y, Rgba8 c) {
    // The buffer holds the top row first, so y is turned over. On a map 4 wide and 3 high, (1, 0)
    // is pixel (3 - 1 - 0) * 4 + 1 = 9 and starts at byte 36. There is no range check: x and y
    // must lie inside the map.
    size_t i = (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    rgba_[i] = c.r;
    rgba_[i + 1] = c.g;
    rgba_[i + 2] = c.b;
    rgba_[i + 3] = c.a;
    // Returning the map lets calls be chained, as AddFinishAndPlayer does.
    return *this;
  }
  // Draws rows given top row first, one character per pixel; '.' is empty.
  TestMap& Draw(const std::vector<std::string>& rowsFromTop, const std::map<char, Rgba8>& colours) {
    // With three rows, the first lands at y = 2 and the last at y = 0. The number of rows counts,
    // not the map's height, so a shorter drawing sits at the bottom. Characters without a colour
    // leave the pixel as it was, which lets one drawing go over another.
    for (size_t r = 0; r < rowsFromTop.size(); ++r)
      for (size_t x = 0; x < rowsFromTop[r].size(); ++x)
        if (auto it = colours.find(rowsFromTop[r][x]); it != colours.end())
          Set(static_cast<int>(x), static_cast<int>(rowsFromTop.size() - 1 - r), it->second);
    return *this;
  }
  // A fatal assertion leaves just this function, which must return void for it; the caller goes on
  // with the test already marked as failed.
  void WriteTo(const std::filesystem::path& file) const {
    std::string error;
    ASSERT_TRUE(eng::PngFile::Write(file, rgba_, width_, height_, error)) << error;
  }

private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
};

// The colour of every element kind in the test mapping.
namespace colours {
// The colours share their red and differ in green and blue by steps of ten, so no two rows of the
// mapping match the same pixel.
inline constexpr Rgba8 kWall{100, 10, 10};
inline constexpr Rgba8 kTunnel{100, 20, 20};
inline constexpr Rgba8 kHole{100, 30, 30};
inline constexpr Rgba8 kPipe{100, 40, 40};
inline constexpr Rgba8 kObstacle{100, 50, 50};
inline constexpr Rgba8 kFinish{100, 60, 60};
inline constexpr Rgba8 kCheese{100, 70, 70};
inline constexpr Rgba8 kTrap{100, 80, 80};
inline constexpr Rgba8 kLimit{100, 90, 90};
inline constexpr Rgba8 kPlayer{100, 100, 100};
inline constexpr Rgba8 kCatA{100, 110, 110};
// Has a mapping row too, but with "Banana" as its name, which none of the written templates
// carries.
inline constexpr Rgba8 kUnknown{100, 120, 120};
inline constexpr Rgba8 kUsableA{100, 130, 130};
inline constexpr Rgba8 kStain{100, 140, 140};
} // namespace colours

// A small level scene built in code: build settings, the camera with its markers, the player's
// container and a level generator whose mapping rows point at plain templates named after their
// kind. Maps are written as "Maps/N" into a throw-away resource folder.
class LevelBuildFixture : public ::testing::Test {
protected:
  static constexpr const char* kElements = "Prefabs/_Scene Elements/";

  void SetUp() override {
    // These indexes are static and keep their values from one test to the next; starting at zero
    // makes the result independent of test order.
    LevelGeneratorScript::static_index_UsableObject_Type_A = 0;
    LevelGeneratorScript::static_index_UsableObject_Type_B = 0;
    LevelGeneratorScript::static_index_Enemy_Type_A = 0;
    LevelGeneratorScript::static_index_Enemy_Type_B = 0;
    GameManagerScript::staticSelectedCurrentScene = "1";
    WriteElementTemplates();
  }
  void TearDown() override { GameManagerScript::staticSelectedCurrentScene = "0"; }

  // The name goes into the JSON as it is, so it must not contain quotes or backslashes.
  void WritePlain(const std::string& path, const std::string& name) const {
    assets.Write(path + ".json", "{\"name\": \"" + name + "\"}");
  }

  // Writes the files that the template references of TestRows and PrepareScene point to; a new row
  // there needs its file here.
  void WriteElementTemplates() const {
    // Here the theme number is part of the object's name, unlike in the game's own templates, so a
    // test can tell from a placed name which theme was used.
    for (int t = 0; t < 4; ++t) {
      std::string theme = std::to_string(t);
      WritePlain("Prefabs/T/Wall Only T" + theme, "Wall Only T" + theme);
      WritePlain("Prefabs/T/Wall Tunnel T" + theme, "Wall Tunnel T" + theme);
      WritePlain("Prefabs/T/Finish Position T" + theme, "Finish Position T" + theme);
      WritePlain("Prefabs/T/Background T" + theme, "Background T" + theme);
      for (const char* dir : {"Up", "Down", "Left", "Right"})
        WritePlain(std::string("Prefabs/T/Wall Whole ") + dir + " T" + theme, std::string("Wall Whole ") + dir + " T" + theme);
      // The limit wall needs more than a name: a "Wall Limit Sprite" child with a renderer, the
      // same structure as in the game's templates.
      assets.Write("Prefabs/T/Wall Limit T" + theme + ".json",
                   R"({"name": "Wall Limit T)" + theme +
                       R"(", "children": [{"name": "Wall Limit Sprite", "components": [{"type": "SpriteRenderer"}]}]})");
    }
    for (const char* name : {"Cheese", "Trap", "Cat A 0", "Cat A 1", "Cat A 2", "Usable A 0", "Usable A 1", "Stain 0"})
      WritePlain(std::string("Prefabs/T/") + name, name);
    // Pipes and obstacles have no templates in their mapping rows, so their files go under the
    // folder layout of the real elements instead of "Prefabs/T".
    for (const std::string dir : {"Up", "Down", "Left", "Right"}) {
      for (int v = 1; v <= 3; ++v) {
        std::string name = "Wall Pipe " + dir + " Variant " + std::to_string(v);
        WritePlain(kElements + std::string("_Walls/Wall Pipe/") + dir + "/" + name, name);
      }
      for (const std::string letter : {"A", "B"}) {
        std::string name = "Obstacle " + letter + " " + dir + " Variant";
        WritePlain(kElements + std::string("_Obstacle/Obstacle ") + letter + "/" + name, name);
      }
    }
    // The wave and the push have no mapping row at all and are likewise written under their full
    // element paths.
    WritePlain(std::string(kElements) + "_Waves/Sound Wave", "Sound Wave");
    WritePlain(std::string(kElements) + "_Push/Push Variant 1", "Push Variant 1");
  }

  // The position in the list is the theme number: Themed("Wall Only")[2] refers to "Prefabs/T/Wall
  // Only T2".
  static std::vector<eng::TemplateRef> Themed(const std::string& stem) {
    std::vector<eng::TemplateRef> refs;
    for (int t = 0; t < 4; ++t) refs.emplace_back("Prefabs/T/" + stem + " T" + std::to_string(t));
    return refs;
  }
  // Without a third argument the row has an empty template list, as for the player, holes, pipes
  // and obstacles.
  static ColorToPrefabScript Row(Rgba8 colour, std::string name, std::vector<eng::TemplateRef> templates = {}) {
    ColorToPrefabScript row;
    row.color = colour.AsColor();
    row.prefabNameToInitiate = std::move(name);
    row.prefabsArray = std::move(templates);
    return row;
  }
  // "Cat A" has three templates and "UsableObject_Type_A" two, so that a choice between several
  // can be tested; the cheese, trap and stain have one.
  static std::vector<ColorToPrefabScript> TestRows() {
    using namespace colours;
    return {
        Row(kWall, "Wall Only", Themed("Wall Only")),
        Row(kTunnel, "Wall Tunnel", Themed("Wall Tunnel")),
        Row(kHole, "Wall Whole"),
        Row(kPipe, "Wall Pipe"),
        Row(kObstacle, "Obsticle"),
        Row(kFinish, "Finish Position", Themed("Finish Position")),
        Row(kCheese, "Cheese", {eng::TemplateRef("Prefabs/T/Cheese")}),
        Row(kTrap, "Trap", {eng::TemplateRef("Prefabs/T/Trap")}),
        Row(kLimit, "Wall Limit", Themed("Wall Limit")),
        Row(kPlayer, "Player"),
        Row(kCatA, "Cat A", {eng::TemplateRef("Prefabs/T/Cat A 0"), eng::TemplateRef("Prefabs/T/Cat A 1"),
                             eng::TemplateRef("Prefabs/T/Cat A 2")}),
        Row(kUnknown, "Banana"),
        Row(kStain, "StickyStain", {eng::TemplateRef("Prefabs/T/Stain 0")}),
        Row(kUsableA, "UsableObject_Type_A", {eng::TemplateRef("Prefabs/T/Usable A 0"), eng::TemplateRef("Prefabs/T/Usable A 1")}),
    };
  }

  // Writes the map of a level and builds the scene; the build runs on the first frame.
  void BuildLevel(const TestMap& map, int level = 1) {
    // The image must be on disk before the frame is stepped, because the build reads it then. The
    // default level 1 fits the scene "1" that SetUp selects.
    map.WriteTo(assets.Root() / ("Maps/" + std::to_string(level) + ".png"));
    PrepareScene();
    harness.Step();
  }

  // The one count goes both into the build settings and into the length of the maps list, so the
  // two agree. Tests that need to change the generator before it builds can call this and step the
  // frame themselves.
  void PrepareScene(int levelsAmountInGame = 5) {
    eng::Scene& scene = harness.GetScene();
    scene.CreateObject("Build Settings")->AddComponent<ApplicationBuildSettingsScript>()->levelsAmountInGame =
        levelsAmountInGame;
    camera = scene.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    cameraController = camera->AddComponent<CameraControllerScript>();
    scene.CreateObject("Camera Limit Top-Left");
    scene.CreateObject("Camera Limit Bottom-Right");
    playerContainer = scene.CreateObject("Player Container");
    // The player is a child of the container, so moving the container carries it along.
    player = scene.CreateObject("Player", &playerContainer->GetTransform());
    player->SetTag("Player");
    eng::SceneObject* generatorObject = scene.CreateObject("Level Generator");
    // The fields are filled after the component is added. That is early enough because the build
    // waits for the first frame; a step in between would run it with empty fields.
    generator = generatorObject->AddComponent<LevelGeneratorScript>();
    for (const char* parent : {"Generated_Walls", "Generated_Tunnels", "Generated_Elements", "Generated_Characters",
                               "Generated_Cheeses", "Generated_LimitWalls", "Generated_Background"})
      scene.CreateObject(parent, &generatorObject->GetTransform());
    // The parents are looked up by the names in the loop above, so a name changed in one place has
    // to change in the other.
    generator->Generated_Walls = generatorObject->FindChild("Generated_Walls");
    generator->Generated_Tunnels = generatorObject->FindChild("Generated_Tunnels");
    generator->Generated_Elements = generatorObject->FindChild("Generated_Elements");
    generator->Generated_Characters = generatorObject->FindChild("Generated_Characters");
    generator->Generated_Cheeses = generatorObject->FindChild("Generated_Cheeses");
    generator->Generated_LimitWalls = generatorObject->FindChild("Generated_LimitWalls");
    generator->Generated_Background = generatorObject->FindChild("Generated_Background");
    generator->colorToPrefabMappingArray = TestRows();
    // Levels count from 1 and the list from 0, so level 1 is at index 0.
    for (int level = 1; level <= levelsAmountInGame; ++level)
      generator->mapsArray.emplace_back("Maps/" + std::to_string(level));
    generator->WholeTunnelUp = Themed("Wall Whole Up");
    generator->WholeTunnelDown = Themed("Wall Whole Down");
    generator->WholeTunnelLeft = Themed("Wall Whole Left");
    generator->WholeTunnelRight = Themed("Wall Whole Right");
    generator->backgroundsArray = Themed("Background");
  }

  // Objects placed under one of the generator's parents, in placing order.
  std::vector<eng::SceneObject*> Placed(const char* parentName) const {
    // Needs PrepareScene to have run, and a parent name out of those created there. The pointers
    // refer to objects in the harness's scene and are not owned.
    std::vector<eng::SceneObject*> out;
    eng::SceneObject* parent = generator->Object().FindChild(parentName);
    for (eng::Transform* child : parent->GetTransform().Children()) out.push_back(&child->Object());
    return out;
  }
  // Plain strings in placing order, which a test can compare with an expected list in one check.
  std::vector<std::string> PlacedNames(const char* parentName) const {
    std::vector<std::string> names;
    for (eng::SceneObject* o : Placed(parentName)) names.push_back(o->Name());
    return names;
  }
  // Error lines of the build apart from the level count check and the camera's complaint about
  // narrow levels, which these small scenes trip.
  std::vector<std::string> BuildErrors() {
    std::vector<std::string> out;
    // rfind with position 0 asks whether the line starts with the text. The second prefix stops
    // before the accented letter of the camera's message, so the comparison stays within plain
    // ASCII.
    for (const auto& line : harness.Logs().Lines())
      if (line.level == eng::LogLevel::Error && line.text.rfind("levelsAmountInGame", 0) != 0 &&
          line.text.rfind("Problem z kamer", 0) != 0)
        out.push_back(line.text);
    return out;
  }

  eng::Harness harness;
  testsupport::TempAssets assets;
  // Null until PrepareScene fills them, so a test must not use them before.
  LevelGeneratorScript* generator = nullptr;
  eng::SceneObject* camera = nullptr;
  CameraControllerScript* cameraController = nullptr;
  eng::SceneObject* playerContainer = nullptr;
  eng::SceneObject* player = nullptr;
};

// A finish in its niche and the player: the least a level needs to build without complaint.
inline TestMap& AddFinishAndPlayer(TestMap& map, int finishX, int finishY, int playerX, int playerY) {
  using namespace colours;
  // The finish gets walls to the left, to the right and above, and is open below: at (3, 4) they
  // are (2, 4), (4, 4) and (3, 5). The map therefore needs a free column on both sides and a row
  // above. The player is set last and would replace whatever was drawn on its pixel.
  map.Set(finishX, finishY, kFinish)
      .Set(finishX - 1, finishY, kWall)
      .Set(finishX + 1, finishY, kWall)
      .Set(finishX, finishY + 1, kWall)
      .Set(playerX, playerY, kPlayer);
  return map;
}

} // namespace levelgentest
