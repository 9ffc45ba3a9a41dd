// The level generator's build sequence around the map scan: themes, the demo cap, the menu scene,
// the rotating variants, the background, the camera markers and the waves placed during play.
#include "LevelBuildFixture.h"
#include "UI_Scripts/CanvasUI_Script.h"

namespace levelgentest {
namespace {

using namespace colours;

// Builds small maps as image files, runs the level generator on them inside a test scene and
// checks what was placed, logged and left in static state. PlainLevel gives the smallest map that
// builds without errors, and BuildLevel takes a map through the whole build. Tests that need
// another level, more objects or changed mapping rows do the steps themselves: select the level,
// call PrepareScene, adjust the generator, then call Step, which runs the build. The selected
// scene and the variant indexes are static, so they outlive a destroyed scene.
class LevelBuildSequenceTest : public LevelBuildFixture {
protected:
  // A level that builds without complaint: a finish in its niche and the player.
  static TestMap PlainLevel() {
    // The finish at y 22 has its upper wall at y 23, the top row of a map 24 high, so neither
    // number can change alone.
    TestMap map(30, 24);
    AddFinishAndPlayer(map, 15, 22, 15, 2);
    return map;
  }
};

struct ThemeCase {
  // Levels count from 1, while themes count from 0 and match the T number in template names.
  int level;
  int theme;
};

class ThemeGuideTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeGuideTest, EveryLevelHasItsTheme) {
  // Static, so the table is built once for all the cases.
  static const std::vector<int> guide = LevelGeneratorScript::BuildThemeGuide();
  // Asserted rather than expected, because the lookup below would run past the end of a shorter
  // table.
  ASSERT_EQ(guide.size(), 1000u);
  // Level n sits at index n - 1, so level 1000 reads entry 999, the last one.
  EXPECT_EQ(guide[static_cast<size_t>(GetParam().level - 1)], GetParam().theme) << "level " << GetParam().level;
}

// The first four levels of a hundred have their own themes, the rest follow the hundred's pattern.
INSTANTIATE_TEST_SUITE_P(Levels, ThemeGuideTest,
                         ::testing::Values(ThemeCase{1, 0}, ThemeCase{4, 1}, ThemeCase{5, 1}, ThemeCase{10, 3},
                                           ThemeCase{15, 0}, ThemeCase{100, 0}, ThemeCase{101, 1}, ThemeCase{104, 0},
                                           ThemeCase{105, 1}, ThemeCase{204, 0}, ThemeCase{404, 1}, ThemeCase{702, 2},
                                           ThemeCase{703, 2}, ThemeCase{904, 1}, ThemeCase{999, 3}, ThemeCase{1000, 0}));

TEST_F(LevelBuildSequenceTest, LevelsBuildWithTheTemplatesOfTheirTheme) {
  // Level 4 is the first of theme 1.
  TestMap map = PlainLevel();
  // The map goes into level 4's own image, and the level is selected before the build step, which
  // reads both.
  map.WriteTo(assets.Root() / "Maps/4.png");
  GameManagerScript::staticSelectedCurrentScene = "4";
  PrepareScene();
  harness.Step();
  EXPECT_EQ(generator->currentThemeNr, 1);
  EXPECT_EQ(PlacedNames("Generated_Walls").front(), "Wall Only T1(Clone)");
  // The finish is a child of the generator itself, so it is looked up there and not under one of
  // the Generated parents.
  EXPECT_NE(generator->Object().FindChild("Finish Position T1(Clone)"), nullptr);
  EXPECT_EQ(Placed("Generated_Background").front()->Name(), "Background T1(Clone)");
  EXPECT_TRUE(harness.Logs().Contains("Generating Scene for Level = 4"));
}

TEST_F(LevelBuildSequenceTest, BackgroundIsSevenColumnsOfFifteenTiles) {
  BuildLevel(PlainLevel());
  auto tiles = Placed("Generated_Background");
  // 7 columns times 15 tiles.
  ASSERT_EQ(tiles.size(), 105u);
  EXPECT_EQ(tiles.front()->GetTransform().Position(), (eng::Vector3{-10, -30, 0}));
  // Tiles are placed column by column from the bottom up. Index 15 therefore starts the second
  // column at x -10 + 12.6 = 2.6, and index 16 is one tile higher at y -30 + 6 = -24.
  EXPECT_NEAR(tiles[15]->GetTransform().Position().x, 2.6f, 1e-4);
  EXPECT_EQ(tiles[16]->GetTransform().Position().y, -24.0f);
  eng::Vector3 last = tiles.back()->GetTransform().Position();
  // Six steps right and fourteen up from the first tile: x 65.6 and y 54.
  EXPECT_NEAR(last.x, -10 + 12.6f * 6, 1e-4);
  EXPECT_NEAR(last.y, -30 + 6.0f * 14, 1e-4);
}

TEST_F(LevelBuildSequenceTest, CameraMarkersStandInsideTheOutermostElements) {
  // A map 30 wide whose elements reach from x 2 to 27 and from y 1 to 20.
  TestMap map(30, 24);
  // The player at (2, 1) sets the left and bottom bounds, the far wall the right one at 27, and
  // the wall above the finish the top one at 20.
  AddFinishAndPlayer(map, 15, 19, 2, 1).Set(27, 12, kWall);
  BuildLevel(map);
  // The top-left marker is at left + 6.5 and top - 12, here 2 + 6.5 and 20 - 12. The bottom-right
  // one is at right - 6.5 and bottom + 6.5, here 27 - 6.5 and 1 + 6.5.
  EXPECT_EQ(harness.GetScene().Find("Camera Limit Top-Left")->GetTransform().Position(), (eng::Vector3{8.5f, 8, 0}));
  EXPECT_EQ(harness.GetScene().Find("Camera Limit Bottom-Right")->GetTransform().Position(), (eng::Vector3{20.5f, 7.5f, 0}));
  // The camera starts in the middle of its limits and then stands on the player, clamped.
  EXPECT_FALSE(harness.Logs().Contains("Problem z kamerą"));
  // The player at (2, 1) lies left of and below the limits, x 8.5 to 20.5 and y 7.5 to 8, so both
  // coordinates are clamped to the lower limit.
  EXPECT_EQ(camera->GetTransform().Position().xy(), (eng::Vector2{8.5f, 7.5f}));
  EXPECT_EQ(camera->GetComponent<eng::Camera>()->OrthographicSize(), 14.0f);
}

TEST_F(LevelBuildSequenceTest, InsectsFlyToPointsBeyondTheCornersAndBelowTheBottomOfEachLevel) {
  struct Level {
    int width, height, finishX, finishY, wallX, wallY;
  };
  // Elements from x 2 to 27 and y 1 to 20, then a smaller level from x 2 to 15 and y 1 to 12.
  for (const Level& l : {Level{30, 24, 15, 19, 27, 12}, Level{18, 14, 8, 11, 15, 6}}) {
    SCOPED_TRACE(l.width);
    // Without this the second round would have the points of both levels in the scene under the
    // same names.
    harness.GetScene().DestroyEverything();
    TestMap map(l.width, l.height);
    AddFinishAndPlayer(map, l.finishX, l.finishY, 2, 1).Set(l.wallX, l.wallY, kWall);
    map.WriteTo(assets.Root() / "Maps/1.png");
    PrepareScene();
    // The points must exist before the step, since the build moves objects it finds in the scene.
    for (int n = 1; n <= 3; ++n) harness.GetScene().CreateObject("Fortune Point (" + std::to_string(n) + ")");
    harness.Step();
    // The top is one above the finish because of the wall over it. For the first level this gives
    // points at (-2, 24), (31, 24) and (14.5, -4).
    const float left = 2, right = static_cast<float>(l.wallX), top = static_cast<float>(l.finishY + 1), bottom = 1;
    auto at = [&](const char* name) { return harness.GetScene().Find(name)->GetTransform().Position(); };
    EXPECT_EQ(at("Fortune Point (1)"), (eng::Vector3{left - 4, top + 4, 0}));
    EXPECT_EQ(at("Fortune Point (2)"), (eng::Vector3{right + 4, top + 4, 0}));
    EXPECT_EQ(at("Fortune Point (3)"), (eng::Vector3{(left + right) / 2, bottom - 5, 0}));
  }
}

TEST_F(LevelBuildSequenceTest, MissingMapBuildsNothingAndSaysWhatIsMissing) {
  GameManagerScript::staticSelectedCurrentScene = "3";
  PrepareScene();
  // Maps/30 stands third and begins like Maps/3, so level 3 must be matched neither by position
  // nor by the start of a name.
  generator->mapsArray = {eng::MapRef("Maps/1"), eng::MapRef("Maps/2"), eng::MapRef("Maps/30")};
  harness.Step();
  EXPECT_TRUE(Placed("Generated_Walls").empty());
  EXPECT_EQ(BuildErrors(), (std::vector<std::string>{"Brak pixela dla okreslenia pozycji playera",
                                                     "Brak pixela dla okreslenia pozycji Finish Position"}));
  // Bounds never touched: 1000, 0, 0, 1000.
  EXPECT_EQ(harness.GetScene().Find("Camera Limit Top-Left")->GetTransform().Position(), (eng::Vector3{1006.5f, -12, 0}));
  // The minimum bounds start at 1000 and the maximum ones at 0, so that the first element replaces
  // them. Left untouched, they put the right limit at 0 - 6.5 and the bottom one at 1000 + 6.5.
  EXPECT_EQ(harness.GetScene().Find("Camera Limit Bottom-Right")->GetTransform().Position(),
            (eng::Vector3{-6.5f, 1006.5f, 0}));
  // The distances are right minus left, -6.5 - 1006.5 = -1013, and top minus bottom, -12 - 1006.5
  // = -1018.5. Negative ones trigger the message.
  EXPECT_TRUE(harness.Logs().Contains("Problem z kamerą ponieważ distanceBetweenX = -1013, oraz distanceBetweenY = -1018.5"));
}

TEST_F(LevelBuildSequenceTest, ListedMapThatCannotBeReadIsReportedAndBuildsNothing) {
  GameManagerScript::staticSelectedCurrentScene = "2";
  PrepareScene();
  // The path stays in the map list but its content cannot be decoded, which is a different case
  // from a map that is not listed.
  assets.Write("Maps/2.png", "not a picture");
  harness.Step();
  std::vector<std::string> errors = BuildErrors();
  // Stops here on another count, since the entries are read by index below. The read error comes
  // first, then the checks for missing pixels.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Maps/2"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "Brak pixela dla okreslenia pozycji playera");
  EXPECT_TRUE(Placed("Generated_Walls").empty());
}

TEST_F(LevelBuildSequenceTest, LevelOutOfRangeBuildsNothing) {
  GameManagerScript::staticSelectedCurrentScene = "7";
  // Only five levels exist, so 7 is past the end.
  PrepareScene(5);
  harness.Step();
  // A single error shows that the build stops at the range check: the missing player and finish
  // are not reported.
  EXPECT_EQ(BuildErrors(), std::vector<std::string>{
                               "Nie mogę wygenerować żądanego currentSceneNumber = 7 ,poniewaa ten poza valid range"});
  EXPECT_TRUE(Placed("Generated_Background").empty());
}

// The theme table is longer than the build by rule; only a table shorter than the build's levels
// is reported. Here there is no level status array at all.
TEST_F(LevelBuildSequenceTest, LevelCountMismatchIsReportedAndTheBuildGoesOn) {
  BuildLevel(PlainLevel());
  EXPECT_TRUE(harness.Logs().Contains(
      "levelsAmountInGame = 5 , but themeGuideArray.Length = 1000 | mapsArray.Length = 5 | levelsStatusArray.Length = 0"));
  // The three walls around the finish.
  EXPECT_EQ(Placed("Generated_Walls").size(), 3u);
}

TEST_F(LevelBuildSequenceTest, AMapListShorterThanTheBuildIsReported) {
  PlainLevel().WriteTo(assets.Root() / "Maps/1.png");
  PrepareScene(5);
  // Dropping the last entry leaves level 1 listed, so only the count changes, from 5 to 4.
  generator->mapsArray.pop_back();
  harness.Step();
  EXPECT_TRUE(harness.Logs().Contains(
      "levelsAmountInGame = 5 , but themeGuideArray.Length = 1000 | mapsArray.Length = 4 | levelsStatusArray.Length = 0"));
}

TEST_F(LevelBuildSequenceTest, MenuSceneOnlyDrawsTheUsableObjectIndexes) {
  GameManagerScript::staticSelectedCurrentScene = "0";
  PrepareScene();
  generator->colorToPrefabMappingArray.push_back(
      Row(kUsableA, "UsableObject_Type_B", {eng::TemplateRef("a"), eng::TemplateRef("b"), eng::TemplateRef("c")}));
  // Set once before the visits and compared after them, to show that the menu leaves the cat index
  // alone.
  LevelGeneratorScript::static_index_Enemy_Type_A = 2;
  std::set<int> seenA, seenB;
  // The indexes are drawn anew on each visit; forty visits give each of the two or three values
  // ample chance to appear.
  for (int visit = 0; visit < 40; ++visit) {
    harness.GetScene().DestroyImmediate(generator->Object());
    PrepareScene();
    // The new generator has its own mapping rows, so the row with three templates has to be added
    // again before the step.
    generator->colorToPrefabMappingArray.push_back(
        Row(kUsableA, "UsableObject_Type_B", {eng::TemplateRef("a"), eng::TemplateRef("b"), eng::TemplateRef("c")}));
    harness.Step();
    seenA.insert(LevelGeneratorScript::static_index_UsableObject_Type_A);
    seenB.insert(LevelGeneratorScript::static_index_UsableObject_Type_B);
  }
  // The ranges follow the row lengths: two templates for type A, three for type B.
  EXPECT_EQ(seenA, (std::set<int>{0, 1}));
  EXPECT_EQ(seenB, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(LevelGeneratorScript::static_index_Enemy_Type_A, 2); // cats only ever advance
  EXPECT_TRUE(Placed("Generated_Background").empty());
  EXPECT_FALSE(harness.Logs().Contains("Brak pixela"));
}

TEST_F(LevelBuildSequenceTest, ConsecutiveLevelsRotateTheCatVariants) {
  TestMap map = PlainLevel();
  map.Set(5, 5, kCatA);
  map.WriteTo(assets.Root() / "Maps/1.png");
  std::vector<std::string> cats;
  for (int load = 0; load < 4; ++load) {
    // Clears the scene but not the static index or the image on disk, so the next load continues
    // the rotation on the same map.
    harness.GetScene().DestroyEverything();
    PrepareScene();
    harness.Step();
    for (const std::string& name : PlacedNames("Generated_Characters")) cats.push_back(name);
  }
  // The row has three variants, so the fourth load wraps around to variant 0.
  EXPECT_EQ(cats, (std::vector<std::string>{"Cat A 0(Clone)", "Cat A 1(Clone)", "Cat A 2(Clone)", "Cat A 0(Clone)"}));
}

TEST_F(LevelBuildSequenceTest, DemoBuildPlaysLevelTenInsteadOfLaterOnes) {
  TestMap map = PlainLevel();
  // The cheese marks this map, so finding it later proves that level 10's image was the one built.
  map.Set(4, 4, kCheese);
  map.WriteTo(assets.Root() / "Maps/10.png");
  GameManagerScript::staticSelectedCurrentScene = "12";
  eng::Scene& scene = harness.GetScene();
  auto* manager = scene.CreateObject("Game Manager")->AddComponent<GameManagerScript>();
  manager->isDemoRelease = true;
  auto* canvas = scene.CreateObject("Canvas UI")->AddComponent<CanvasUI_Script>();
  canvas->uiDemoWatermarkPanel = scene.CreateObject("Demo Watermark");
  // Switched off first, so that an active panel at the end can only come from the run.
  canvas->uiDemoWatermarkPanel->SetActive(false);
  // With twenty levels, 12 is in range, and the change to 10 must come from the demo cap.
  PrepareScene(20);
  harness.Step();
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "10");
  EXPECT_EQ(generator->currentSceneNumber, 10);
  EXPECT_EQ(Placed("Generated_Cheeses").size(), 1u);
  EXPECT_TRUE(canvas->uiDemoWatermarkPanel->ActiveSelf());
  EXPECT_TRUE(harness.Logs().Contains("DEMO RELEASE"));
}

TEST_F(LevelBuildSequenceTest, WavesAndPushesArePlacedAtTheirObject) {
  BuildLevel(PlainLevel());
  eng::SceneObject* place = harness.GetScene().CreateObject("Balloon");
  // The depth of 3 is there to show that x and y are taken over while z becomes 0.
  place->GetTransform().SetPosition({4.5f, 7.25f, 3.0f});
  generator->InstanciateVave(place, "Sound Wave");
  generator->InstanciatePush(place, "Push Variant 1");
  eng::SceneObject* wave = harness.GetScene().Find("Sound Wave(Clone)");
  eng::SceneObject* push = harness.GetScene().Find("Push Variant 1(Clone)");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(wave->GetTransform().Position(), (eng::Vector3{4.5f, 7.25f, 0}));
  EXPECT_EQ(push->GetTransform().Position(), (eng::Vector3{4.5f, 7.25f, 0}));
  // The wave stands at the top level of the scene, so it does not move along with the balloon.
  EXPECT_EQ(wave->GetTransform().Parent(), nullptr);
}

} // namespace
} // namespace levelgentest
