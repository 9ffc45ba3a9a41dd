// Every button the shipped interface shows does something when pressed: each panel the game can
// show is brought up as the game brings it up, and every button showing on it must be one the
// button dispatcher acts on. A button that could not work is not shown at all.
#include <functional>
#include <vector>

#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayingSceneFixture.h"
#include "engine/ui/Button.h"

namespace {

using playingtest::PlayingSceneFixture;

struct ShownPanel {
  const char* name;
  const char* selection;
  std::function<void(PlayingSceneFixture&, CanvasUI_Script&)> bringUp;
};

void PrintTo(const ShownPanel& panel, std::ostream* os) { *os << panel.name; }

class ShownButtonsTest : public PlayingSceneFixture, public ::testing::WithParamInterface<ShownPanel> {
protected:
  // The buttons a player sees now: showing and pressable.
  std::vector<eng::SceneObject*> ShowingButtons() {
    std::vector<eng::Button*> buttons;
    ui->Object().GetComponentsInChildren(buttons, true);
    std::vector<eng::SceneObject*> showing;
    for (eng::Button* b : buttons)
      if (b->Object().ActiveInHierarchy() && b->Interactable()) showing.push_back(&b->Object());
    return showing;
  }
};

void CatchTheMouse(CanvasUI_Script& ui, int lives) {
  eng::Scene& scene = ui.Object().GetScene();
  scene.FindObjectOfType<GameManagerScript>()->playerLivesCounter = lives;
  auto* cat = scene.CreateObject("Cat Body");
  scene.FindObjectOfType<PlayerControllerScript>()->PromptRecoveryLifeIfExists(cat);
}

TEST_P(ShownButtonsTest, EveryShowingButtonActsWhenPressed) {
  Play(GetParam().selection);
  harness.StepSeconds(2.5);
  GetParam().bringUp(*this, *ui);
  harness.StepSeconds(4.0); // panels and their buttons have come in (the level end counts its points topmost)
  std::vector<eng::SceneObject*> showing = ShowingButtons();
  ASSERT_FALSE(showing.empty());
  for (eng::SceneObject* button : showing)
    EXPECT_TRUE(CanvasUI_Script::CanButtonAct(button)) << "\"" << button->Name() << "\" shows but does nothing";
  // Pressed where it shows, the last of them (drawn on top) reaches the dispatcher, which knows it.
  eng::SceneObject* topmost = showing.back();
  harness.Logs().Clear();
  harness.Tap(CentreOf(topmost));
  EXPECT_TRUE(Logged("pressed button name = " + topmost->Name())) << topmost->Name();
  EXPECT_FALSE(Logged("Nie rozpoznalem przycisku!")) << topmost->Name();
}

INSTANTIATE_TEST_SUITE_P(
    EveryPanel, ShownButtonsTest,
    ::testing::Values(
        ShownPanel{"StartMenu", "0", [](PlayingSceneFixture&, CanvasUI_Script&) {}},
        ShownPanel{"InfoPanel", "0", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.OpenInfoMenuPanel(); }},
        ShownPanel{"SupportPanel", "0", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.OpenSupportMenuPanel(); }},
        ShownPanel{"QuitPanel", "0", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.OpenQuitMenuPanel(); }},
        ShownPanel{"LevelControls", "3", [](PlayingSceneFixture&, CanvasUI_Script&) {}},
        ShownPanel{"PauseMenu", "3", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.ActivatePauseLevel(true); }},
        ShownPanel{"LevelEnd", "3", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.ActivateSuccededLevelPanel(true, 2); }},
        ShownPanel{"LastLevelEnd", "5", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.ActivateSuccededLevelPanel(false, 3); }},
        ShownPanel{"GameOver", "3", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.ActivateFailedLevelMenuPanel(); }},
        ShownPanel{"LevelsMenu", "0", [](PlayingSceneFixture&, CanvasUI_Script& ui) { ui.OpenLevelsMenu(); }},
        ShownPanel{"LevelsMenuOverLevelEnd", "3",
                   [](PlayingSceneFixture&, CanvasUI_Script& ui) {
                     ui.ActivateSuccededLevelPanel(true, 2);
                     ui.OpenLevelsMenu();
                   }},
        ShownPanel{"RecoverLifeWithALife", "3", [](PlayingSceneFixture&, CanvasUI_Script& ui) { CatchTheMouse(ui, 1); }},
        ShownPanel{"RecoverLifeWithoutALife", "3", [](PlayingSceneFixture&, CanvasUI_Script& ui) { CatchTheMouse(ui, 0); }}),
    [](const ::testing::TestParamInfo<ShownPanel>& info) { return std::string(info.param.name); });

// A build with adverts off offers no video to a caught mouse without a life, and the level end and
// game over panels offer the levels menu.
TEST_F(PlayingSceneFixture, NoVideoIsOfferedWhileAdvertsAreOffAndTheLevelEndPanelsOfferTheLevelsMenu) {
  Play("3");
  harness.StepSeconds(2.5);
  scene().FindObjectOfType<ApplicationBuildSettingsScript>()->isAdEnabled = false;
  CatchTheMouse(*ui, 0);
  harness.Step();
  EXPECT_TRUE(Showing(ui->recoverLifeMenuPanel));
  EXPECT_FALSE(Showing(ui->buttonVideoBonusFRecoverLife));
  EXPECT_FALSE(Showing(ui->buttonUseCollectedLife));
  EXPECT_TRUE(Showing(ui->recoverLifeMenuPanel->FindChild("Button Close RLMP")));
  ui->CloseRecoverLifeMenuPanel();
  ui->ActivateSuccededLevelPanel(true, 2);
  harness.Step();
  EXPECT_TRUE(Showing(ui->buttonsPanelSucceded->FindChild("Button Open Levels Menu")));
  EXPECT_TRUE(Showing(ui->buttonsPanelSucceded->FindChild("Button Restart")));
  ui->ActivateFailedLevelMenuPanel();
  harness.Step();
  EXPECT_TRUE(Showing(ui->buttonsPanelFailed->FindChild("Button Open Levels Menu")));
}

} // namespace
