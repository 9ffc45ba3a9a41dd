// The levels menu in the shipped playing scene, taken as a player does: taps at the buttons' screen
// points open it from the start menu, the pause menu and the level end and game over panels, and a
// tap on a level button plays that level through the loading screen.
#include <string>
#include <vector>

#include "PlayingSceneFixture.h"
#include "engine/ui/TextLabel.h"

namespace {

constexpr const char* kPage = "Levels Menus Panel/Levels Menus Container/Levels Menu (1)";

class LevelsMenuTapsTest : public playingtest::PlayingSceneFixture {
protected:
  // The playing scene on a selection, with this progress saved before it starts.
  void PlayWithProgress(const std::string& selection, std::vector<int> progress) {
    Play("0");
    scene().FindObjectOfType<GameManagerScript>()->levelsStatusArray = std::move(progress);
    scene().FindObjectOfType<GameManagerScript>()->SaveGameDataToFile();
    Play(selection);
  }
  eng::SceneObject* Child(const std::string& path) { return ui->Object().FindChild(path); }
  eng::SceneObject* LevelButton(int place) { return Child(std::string(kPage) + "/Level Buttons/Level Icon " + std::to_string(place)); }
  // A tap, then half a second for its click block.
  void TapAndSettle(const eng::SceneObject* o) {
    TapOn(o);
    harness.StepSeconds(0.6);
  }
  // Steps until the loading screen has brought a new scene up, at most this long; its level.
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
      if (began && loader && !loader->_isLoading) {
        auto* manager = scene().FindObjectOfType<GameManagerScript>();
        return manager ? manager->currentLevelName : "";
      }
    }
    return "";
  }
  std::string shownOnLoadingPanel;
};

TEST_F(LevelsMenuTapsTest, FromTheStartMenuALevelButtonPlaysItsLevelThroughTheLoadingScreen) {
  PlayWithProgress("0", {3, 2, 4, 0, 0});
  TapAndSettle(Child("Start Menu Panel/Buttons Panel Start/Button Open Levels Menu"));
  ASSERT_TRUE(Showing(Child(kPage)));
  TapAndSettle(LevelButton(2));
  EXPECT_EQ(LoadedLevel(8.0), "2");
  EXPECT_EQ(shownOnLoadingPanel, "2");
  EXPECT_EQ(scene().FindObjectOfType<GameManagerScript>()->gameStatus, "Play");
}

TEST_F(LevelsMenuTapsTest, FromThePauseMenuAnotherLevelIsPlayed) {
  PlayWithProgress("1", {3, 2, 4, 0, 0});
  harness.StepSeconds(2.5);
  TapAndSettle(Child("Level UI Panel/Button Pause"));
  TapAndSettle(Child("Pause Menu Panel/Buttons Panel Pause/Button Open Levels Menu"));
  TapAndSettle(LevelButton(3));
  EXPECT_EQ(LoadedLevel(8.0), "3");
  EXPECT_EQ(shownOnLoadingPanel, "3");
}

TEST_F(LevelsMenuTapsTest, TheLevelEndPanelsLevelsButtonLeadsToAnyOpenLevel) {
  PlayWithProgress("2", {3, 4, 0, 0, 0});
  harness.StepSeconds(2.5);
  ui->ActivateSuccededLevelPanel(true, 2);  // as the level's end does
  harness.StepSeconds(1.0);
  TapAndSettle(Child("Succeded Menu Panel/Buttons Panel Succeded/Button Open Levels Menu"));
  ASSERT_TRUE(Showing(Child(kPage)));
  TapAndSettle(LevelButton(1));
  EXPECT_EQ(LoadedLevel(8.0), "1");
}

TEST_F(LevelsMenuTapsTest, TheGameOverPanelsLevelsButtonOpensTheMenuAndItsBackButtonReturns) {
  PlayWithProgress("2", {3, 4, 0, 0, 0});
  harness.StepSeconds(2.5);
  ui->ActivateFailedLevelMenuPanel();  // as the mouse's death does
  harness.StepSeconds(1.0);
  TapAndSettle(Child("Failed Menu Panel/Buttons Panel Failed/Button Open Levels Menu"));
  ASSERT_TRUE(Showing(Child(kPage)));
  TapAndSettle(Child("Levels Menus Panel/Levels Menu Navigation/Button Navigate Back From Levels Menu"));
  harness.StepSeconds(1.0);
  EXPECT_FALSE(Showing(ui->levelsMenusPanel));
  EXPECT_TRUE(Showing(ui->failedMenuPanel));
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus) << "the game over panel's refusal is back";
}

} // namespace
