/*
 * Tests how a pressed button finds its action and what the actions do to the game. The dispatcher
 * compares the pressed object's name with a table of rows, and the first match decides what runs.
 * The first tests check that lookup, by given names and by the buttons in the scene; the others
 * press buttons, by touch or by a direct call, and look at panels, pause state, sounds, time scale
 * and log lines.
 */
#include "UiCoreFixture.h"

namespace {

using uicoretest::UiCoreFixture;

struct NameCase {
  const char* objectName;
  int row; // 0: no button
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case, so it must
// stay in the same namespace as NameCase.
void PrintTo(const NameCase& c, std::ostream* os) { *os << "\"" << c.objectName << "\" is row " << c.row; }

// The fixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DispatcherNames : public UiCoreFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DispatcherNames, AnObjectNameSelectsTheFirstRowWhoseButtonNameItContains) {
  StartScene("0");
  EXPECT_EQ(CanvasUI_Script::DispatcherRowFor(GetParam().objectName), GetParam().row) << GetParam().objectName;
}

// A row matches when its button name occurs anywhere in the object's name, with case respected.
// "Button Unpause Variant" is row 28 because "Button Pause" does not occur in it, and "button
// pause" matches nothing. When two rows match, the lower one wins: "Button Info Button Pause"
// contains the texts of rows 2 and 27 and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatcherNames,
    ::testing::Values(NameCase{"Button Start Game", 1}, NameCase{"Button Info", 2}, NameCase{"Button Close IMP", 9},
                      NameCase{"Button Support", 6}, NameCase{"Button Close SupportMP", 7},
                      NameCase{"Button Quit Game", 12}, NameCase{"Button Close QMP", 13},
                      NameCase{"Button Confirm Quit", 14}, NameCase{"Button Pause", 27}, NameCase{"Button Unpause", 28},
                      NameCase{"Button Restart", 40}, NameCase{"Button Start Next Level", 41},
                      NameCase{"Button Video UseCollectedLife", 34}, NameCase{"Button Close RLMP", 50},
                      NameCase{"Button Action 1 Variant", 51}, NameCase{"Button Action 2 Variant", 52},
                      NameCase{"Button Navigate Next Level Menu", 23}, NameCase{"Button Navigate Previous Level Menu", 24},
                      NameCase{"Button Navigate Back From Levels Menu", 25}, NameCase{"Button Video Unlock Episode", 37},
                      NameCase{"Button Video Unlock Episode Extra", 37}, NameCase{"Button Open Levels Menu", 42},
                      NameCase{"Button Open Automatically Levels Menu", 43},
                      // Text around the button name, as copies of a template get.
                      NameCase{"Big Button Start Game (1)", 1}, NameCase{"Level Icon 7", 26},
                      NameCase{"Button Pause(Clone)", 27},
                      // Similar names: exact, case-sensitive containment, earlier rows first.
                      NameCase{"Button Unpause Variant", 28}, NameCase{"button pause", 0},
                      NameCase{"Button Restart Button Settings", 40}, NameCase{"Button Info Button Pause", 2},
                      NameCase{"Button Confirm Quit Game", 14}, NameCase{"Button Quit Game Confirm Quit", 12},
                      NameCase{"Button Start Game Start Next Level", 1}, NameCase{"Buttonpause", 0},
                      NameCase{"Pause Menu Panel", 0}, NameCase{"", 0}));

TEST_F(UiCoreFixture, EveryButtonOfTheInterfaceIsDispatchedByItsOwnRow) {
  StartScene("0");
  std::vector<eng::Button*> buttons;
  ui->Object().GetComponentsInChildren(buttons, true);
  ASSERT_FALSE(buttons.empty());
  // Several names may share a row: both level icons contain the text of row 26, and the Extra
  // button contains the whole name of the plain unlock button in row 37.
  const std::map<std::string, int> expected = {
      {"Button Start Game", 1}, {"Button Info", 2}, {"Button Support", 6}, {"Button Close SupportMP", 7},
      {"Button Close IMP", 9}, {"Button Quit Game", 12}, {"Button Close QMP", 13}, {"Button Confirm Quit", 14},
      {"Button Pause", 27}, {"Button Unpause", 28}, {"Button Restart", 40}, {"Button Start Next Level", 41},
      {"Button Video UseCollectedLife", 34}, {"Button Close RLMP", 50}, {"Button Action 1 Variant", 51},
      {"Button Action 2 Variant", 52}, {"Button Navigate Next Level Menu", 23},
      {"Button Navigate Previous Level Menu", 24}, {"Button Navigate Back From Levels Menu", 25},
      {"Button Video Unlock Episode", 37}, {"Button Video Unlock Episode Extra", 37}, {"Button Open Levels Menu", 42},
      {"Button Open Automatically Levels Menu", 43}, {"Level Icon 1", 26}, {"Level Icon 5", 26}};
  for (eng::Button* b : buttons) {
    auto it = expected.find(b->Name());
    // The rest come with their own panels' work.
    if (it == expected.end()) continue;
    EXPECT_EQ(CanvasUI_Script::DispatcherRowFor(b->Name()), it->second) << b->Name();
  }
}

TEST_F(UiCoreFixture, APressedObjectMatchingNoButtonIsLoggedAfterTheButtonSoundAndChangesNothing) {
  StartLevelReadyToPause();
  eng::SceneObject* stray = scene().CreateObject("Decoration Star");
  // Cleared after the level has started, so that the three lines counted below come from the press
  // alone.
  harness.Logs().Clear();
  ui->ExecutePressedButtonsAction(*stray);
  std::vector<std::string> lines = harness.Logs().Texts();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "pressed button name = Decoration Star");
  EXPECT_EQ(lines[1], "Sound: FX-UI-Button Default not found");
  EXPECT_EQ(lines[2], "Nie rozpoznalem przycisku!");
  EXPECT_FALSE(ui->isGamePaused);
  // An unknown name must not start the click block, or a stray press would lock the interface for
  // a while.
  EXPECT_FALSE(ui->AreClicksBlocked());
}

TEST_F(UiCoreFixture, TappingThePauseButtonPausesWithItsSoundAndBlocksClicksForHalfASecond) {
  StartLevelReadyToPause();
  TapOn("Level UI Panel/Button Pause");
  EXPECT_TRUE(Logged("pressed button name = Button Pause"));
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_TRUE(ui->pauseMenuPanel->ActiveSelf());
  EXPECT_EQ(StateOf(ui->pauseMenuPanel), "Pause_In_Animation");
  EXPECT_EQ(StateOf(ui->buttonsPanelPause), "Buttons Panel In Animation");
  EXPECT_TRUE(SoundAsked("FX-GAME-Pause Activated"));
  EXPECT_TRUE(ui->AreClicksBlocked());
  // The time scale is 0 here, so the block can only run out if it is timed in real seconds rather
  // than game time.
  harness.StepSeconds(0.5);
  EXPECT_FALSE(ui->AreClicksBlocked());
}

TEST_F(UiCoreFixture, TheResumeButtonClosesThePauseMenuAfterHalfASecondOfRealTime) {
  StartLevelReadyToPause();
  ui->ActivatePauseLevel(false);
  harness.StepSeconds(0.5);
  TapOn("Pause Menu Panel/Buttons Panel Pause/Button Unpause");
  EXPECT_EQ(StateOf(ui->pauseMenuPanel), "Pause_Out_Animation");
  // The two waits enclose the half second: at 0.4 the game is still paused while the panel
  // animates out, and at 0.55 it has resumed. Game time stands still until then, so the delay has
  // to count real time.
  harness.StepSeconds(0.4);
  EXPECT_TRUE(ui->isGamePaused);
  harness.StepSeconds(0.15);
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_FALSE(ui->pauseMenuPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_TRUE(SoundAsked("FX-GAME-Pause Deactivated"));
}

TEST_F(UiCoreFixture, InfoAndQuitPanelsOpenAndCloseAndForbidPauseWhileUp) {
  StartScene("0");
  harness.StepSeconds(2.1);
  TapOn("Start Menu Panel/Buttons Panel Start/Button Info");
  EXPECT_TRUE(ui->infoMenuPanel->ActiveSelf());
  // Opening the info or quit panel withdraws the pause permission and closing it gives it back, so
  // each close is checked for its flag or its panel before the next one opens.
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus);
  EXPECT_EQ(ui->versionNumberTextTMP->Text(), "Version: 2.3.4");
  TapOn("Info Menu Panel/Button Close IMP");
  EXPECT_FALSE(ui->infoMenuPanel->ActiveSelf());
  EXPECT_TRUE(ui->isAllowedToChangePauseStatus);

  TapOn("Start Menu Panel/Buttons Panel Start/Button Support");
  EXPECT_TRUE(ui->supportMenuPanel->ActiveSelf());
  EXPECT_TRUE(ui->isAllowedToChangePauseStatus) << "the support panel leaves the pause permission alone";
  TapOn("Support Menu Panel/Button Close SupportMP");
  EXPECT_FALSE(ui->supportMenuPanel->ActiveSelf());

  TapOn("Start Menu Panel/Buttons Panel Start/Button Quit Game");
  EXPECT_TRUE(ui->quitMenuPanel->ActiveSelf());
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus);
  TapOn("Quit Menu Panel/Button Close QMP");
  EXPECT_FALSE(ui->quitMenuPanel->ActiveSelf());
  // Opening the quit panel and closing it again must not end the program; that takes the confirm
  // button.
  EXPECT_FALSE(harness.GetEngine().QuitRequested());
}

TEST_F(UiCoreFixture, ConfirmingQuitEndsTheProgram) {
  StartScene("0");
  ui->OpenQuitMenuPanel();
  harness.Step();
  TapOn("Quit Menu Panel/Button Confirm Quit");
  EXPECT_TRUE(Logged("Quiting game..."));
  EXPECT_TRUE(harness.GetEngine().QuitRequested());
  // Clicks are blocked after the confirmation too, so no further button is handled while the
  // program is ending.
  EXPECT_TRUE(ui->AreClicksBlocked());
}

} // namespace

// The using-declaration in the unnamed namespace above still makes the fixture's name visible
// here, and the test joins the same suite.
TEST_F(UiCoreFixture, TheRecoverLifePanelOffersAStoredLifeAndItsButtonSavesTheMouse) {
  StartScene("2", true);
  // Has to be set before the panel opens, since the choice between the stored life and the video
  // button is already visible right after the call.
  gameManager->playerLivesCounter = 2;
  ui->OpenRecoverLifeMenuPanel();
  EXPECT_TRUE(ui->recoverLifeMenuPanel->ActiveSelf());
  EXPECT_TRUE(ui->buttonUseCollectedLife->ActiveSelf());
  EXPECT_FALSE(ui->buttonVideoBonusFRecoverLife->ActiveSelf());
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 0.0f);
  // No step runs before the checks, so this one call has to close the panel, take the life from 2
  // to 1 and restore the time scale.
  ui->ExecutePressedButtonsAction(*ui->buttonUseCollectedLife);
  EXPECT_FALSE(ui->recoverLifeMenuPanel->ActiveSelf());
  EXPECT_EQ(gameManager->playerLivesCounter, 1);
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
}
