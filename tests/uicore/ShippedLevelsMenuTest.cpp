// The levels menu in the shipped playing scene, taken as a player does: taps at the buttons' screen
// points open it from the start menu, the pause menu and the level end and game over panels, and a
// tap on a level button plays that level through the loading screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameManagerScript.h"
#include "LoadingManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr const char* kLevelButtons = "Levels Menus Panel/Levels Menus Container/Levels Menu (1)/Level Buttons/Level Icon ";

class ShippedLevelsMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    harness.GetInput().Reset();
    eng::Screen::SetSize(540, 960);
    static int n = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("crumbtrail-shipped-menu-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    eng::DataFolders::SetDataDir(dataDir);
    harness.GetEngine().AddSystem(std::make_unique<eng::UiSystem>(harness.GetEngine()));
    harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
    CanvasUI_Script::displaySupportMenuPanelCounter = 0;
  }
  void TearDown() override {
    GameManagerScript::staticSelectedCurrentScene = "0";
    harness.GetTime().SetTimeScale(1.0f);
    harness.GetInput().Reset();
    eng::Screen::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // Starts the playing scene on a selection with this progress saved, and runs its first frame.
  void Play(const std::string& selection, std::vector<int> progress) {
    GameManagerScript::staticSelectedCurrentScene = "0";
    ASSERT_TRUE(harness.LoadScene("1"));
    harness.Step();
    Manager()->levelsStatusArray = std::move(progress);
    Manager()->SaveGameDataToFile();
    GameManagerScript::staticSelectedCurrentScene = selection;
    ASSERT_TRUE(harness.LoadScene("1"));
    harness.Step();
  }
  GameManagerScript* Manager() { return harness.GetScene().FindObjectOfType<GameManagerScript>(); }
  CanvasUI_Script* Interface() { return harness.GetScene().FindObjectOfType<CanvasUI_Script>(); }
  eng::SceneObject* Child(const std::string& path) { return Interface()->Object().FindChild(path); }
  bool Shown(const std::string& path) {
    eng::SceneObject* o = Child(path);
    return o && o->ActiveInHierarchy();
  }
  // A tap at the centre of the button on screen, then half a second for its click block.
  void TapOn(const std::string& path) {
    eng::SceneObject* o = Child(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is not on screen";
    eng::RectF r = o->GetComponent<eng::RectTransform>()->CanvasRect();
    harness.Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    harness.StepSeconds(0.6);
  }
  // Steps until the loading screen has brought the new scene up, at most this long.
  std::string LoadedLevel(double seconds) {
    bool began = false;
    const double end = harness.GetTime().RealTime() + seconds;
    while (harness.GetTime().RealTime() < end) {
      harness.Step();
      LoadingManagerScript* loader = LoadingManagerScript::Instance;
      if (loader && loader->_isLoading && !began) {
        began = true;
        shownOnLoadingPanel = loader->textTMP ? loader->textTMP->Text() : "";
      }
      if (began && loader && !loader->_isLoading) return Manager() ? Manager()->currentLevelName : "";
    }
    return "";
  }

  eng::Harness harness{1.0f / 60.0f};
  std::filesystem::path dataDir;
  std::string shownOnLoadingPanel;
};

TEST_F(ShippedLevelsMenuTest, FromTheStartMenuALevelButtonPlaysItsLevelThroughTheLoadingScreen) {
  Play("0", {3, 2, 4, 0, 0});
  TapOn("Start Menu Panel/Buttons Panel Start/Button Open Levels Menu");
  ASSERT_TRUE(Shown("Levels Menus Panel/Levels Menus Container/Levels Menu (1)"));
  TapOn(std::string(kLevelButtons) + "2");
  EXPECT_EQ(LoadedLevel(8.0), "2");
  EXPECT_EQ(shownOnLoadingPanel, "2");
  EXPECT_EQ(Manager()->gameStatus, "Play");
}

TEST_F(ShippedLevelsMenuTest, FromThePauseMenuAnotherLevelIsPlayed) {
  Play("1", {3, 2, 4, 0, 0});
  harness.StepSeconds(2.5);
  TapOn("Level UI Panel/Button Pause");
  TapOn("Pause Menu Panel/Buttons Panel Pause/Button Open Levels Menu");
  TapOn(std::string(kLevelButtons) + "3");
  EXPECT_EQ(LoadedLevel(8.0), "3");
  EXPECT_EQ(shownOnLoadingPanel, "3");
}

TEST_F(ShippedLevelsMenuTest, TheLevelEndPanelsLevelsButtonLeadsToAnyOpenLevel) {
  Play("2", {3, 4, 0, 0, 0});
  harness.StepSeconds(2.5);
  Interface()->ActivateSuccededLevelPanel(true, 2);  // as the level's end does
  harness.StepSeconds(1.0);
  TapOn("Succeded Menu Panel/Buttons Panel Succeded/Button Open Levels Menu");
  ASSERT_TRUE(Shown("Levels Menus Panel/Levels Menus Container/Levels Menu (1)"));
  TapOn(std::string(kLevelButtons) + "1");
  EXPECT_EQ(LoadedLevel(8.0), "1");
}

TEST_F(ShippedLevelsMenuTest, TheGameOverPanelsLevelsButtonOpensTheMenuAndItsBackButtonReturns) {
  Play("2", {3, 4, 0, 0, 0});
  harness.StepSeconds(2.5);
  Interface()->ActivateFailedLevelMenuPanel();  // as the mouse's death does
  harness.StepSeconds(1.0);
  TapOn("Failed Menu Panel/Buttons Panel Failed/Button Open Levels Menu");
  ASSERT_TRUE(Shown("Levels Menus Panel/Levels Menus Container/Levels Menu (1)"));
  TapOn("Levels Menus Panel/Levels Menu Navigation/Button Navigate Back From Levels Menu");
  harness.StepSeconds(1.0);
  EXPECT_FALSE(Shown("Levels Menus Panel"));
  EXPECT_TRUE(Shown("Failed Menu Panel"));
  EXPECT_FALSE(Interface()->isAllowedToChangePauseStatus) << "the game over panel's refusal is back";
}

} // namespace
