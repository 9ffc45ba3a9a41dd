/*
 * Checks when the game accepts a pause, what pausing and resuming do to time, panels and sound,
 * and how long clicks stay blocked. A test starts a scene through the fixture, acts on the UI
 * directly or through a simulated back key, focus change or tap, and then steps the harness before
 * reading the result. The stepping matters, because key presses, closing animations and timed
 * blocks take effect as time advances. A level refuses pauses during its first two seconds, so the
 * tests of later behaviour begin with StartLevelReadyToPause.
 */
#include "UiCoreFixture.h"

namespace {

using uicoretest::UiCoreFixture;

// Each panel that refuses a pause while it is switched on.
enum class BlockingPanel { LevelEnd, LevelsMenu, StartMenu, GameOver };

// The enum value is the index into the names, so the array must keep the order of BlockingPanel.
// GoogleTest puts the result into the test's name, which must be unique and free of spaces.
std::string PanelName(const ::testing::TestParamInfo<BlockingPanel>& info) {
  static const char* const names[] = {"LevelEnd", "LevelsMenu", "StartMenu", "GameOver"};
  return names[static_cast<int>(info.param)];
}

class PauseRefused : public UiCoreFixture, public ::testing::WithParamInterface<BlockingPanel> {};

TEST_P(PauseRefused, APauseRequestChangesNothingWhileABlockingPanelIsOn) {
  StartLevelReadyToPause();
  eng::SceneObject* panel = nullptr;
  switch (GetParam()) {
  case BlockingPanel::LevelEnd: panel = ui->succededMenuPanel; break;
  case BlockingPanel::StartMenu: panel = ui->startMenuPanel; break;
  case BlockingPanel::GameOver: panel = ui->failedMenuPanel; break;
  case BlockingPanel::LevelsMenu:
    // The levels menu is laid out with its own work; a stand-in container will do.
    ui->levelsMenusContainer = panel = scene().CreateObject("Levels Menus Container", &ui->GetTransform());
    break;
  }
  // ASSERT ends the test here on a null panel, before the next line would dereference it.
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  // The pause is asked for in two ways, by a direct call and by the back key, and one set of
  // checks covers both. The step lets the key press be handled first.
  ui->ActivatePauseLevel(true);
  harness.Back();
  harness.Step();
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_FALSE(ui->pauseMenuPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(SoundAsked("FX-GAME-Pause Activated"));
}

INSTANTIATE_TEST_SUITE_P(EachPanel, PauseRefused,
                         ::testing::Values(BlockingPanel::LevelEnd, BlockingPanel::LevelsMenu, BlockingPanel::StartMenu,
                                           BlockingPanel::GameOver),
                         PanelName);

TEST_F(UiCoreFixture, PauseIsRefusedInTheFirstTwoSecondsOfALevelAndAcceptedAfter) {
  StartScene("3");
  EXPECT_TRUE(Logged("isAllowedToChangePauseStatus = False"));
  // The two waits bracket the two-second limit: at 1.8 s the request is still refused, and at 1.8
  // + 0.3 = 2.1 s it is accepted.
  harness.StepSeconds(1.8);
  ui->ActivatePauseLevel(true);
  EXPECT_FALSE(ui->isGamePaused);
  harness.StepSeconds(0.3);
  EXPECT_TRUE(Logged("isAllowedToChangePauseStatus = True"));
  ui->ActivatePauseLevel(true);
  EXPECT_TRUE(ui->isGamePaused);
}

TEST_F(UiCoreFixture, ThePauseSwitchesTheLevelIntroAndTheCoverOff) {
  StartLevelReadyToPause();
  // Both objects are switched on by hand, so finding them off afterwards can be put down to the
  // pause.
  ui->sceneIntro->SetActive(true);
  ui->uiCovePanel->SetActive(true);
  ui->ActivatePauseLevel(false);
  EXPECT_FALSE(ui->sceneIntro->ActiveSelf());
  EXPECT_FALSE(ui->uiCovePanel->ActiveSelf());
}

TEST_F(UiCoreFixture, TheBackKeyPausesThenResumesAndClosesTheRewardAndUpdatePanels) {
  StartLevelReadyToPause();
  ui->rewardInfoMenuPanel = scene().CreateObject("Reward Info Menu Panel", &ui->GetTransform());
  ui->infoUpdateGameMenuPanel = scene().CreateObject("Info Update Game Menu Panel", &ui->GetTransform());
  harness.Back();
  harness.Step();
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_TRUE(SoundAsked("FX-GAME-Pause Activated"));
  EXPECT_FALSE(ui->rewardInfoMenuPanel->ActiveSelf());
  EXPECT_FALSE(ui->infoUpdateGameMenuPanel->ActiveSelf());

  // The first press has already switched this panel off. It is put back so that the resume has
  // something to close too.
  ui->rewardInfoMenuPanel->SetActive(true);
  harness.Back();
  // Resuming takes a moment while the menu closes, so time scale is read after 0.6 s and not after
  // a single step.
  harness.StepSeconds(0.6);
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(ui->rewardInfoMenuPanel->ActiveSelf());
}

TEST_F(UiCoreFixture, TheBackKeyOverAFrozenGameChangesNothing) {
  // The level end and recover-life panels freeze the game and forbid pause changes.
  StartLevelReadyToPause();
  // Freezing sets isGamePaused and stops time just as a pause does, but the pause menu stays off.
  // That is how the checks below tell the two apart.
  ui->SetFreezeGameStatus(true);
  harness.Back();
  // This is the wait that completes a resume in the test above, so a resume wrongly begun by the
  // key would show by now as running time.
  harness.StepSeconds(0.6);
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_FALSE(ui->pauseMenuPanel->ActiveSelf());
  ui->SetFreezeGameStatus(false);
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_TRUE(ui->isAllowedToChangePauseStatus);
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
}

TEST_F(UiCoreFixture, LosingTheFocusPausesSilentlyInTheMiddleOfALevelButNotInItsFirstSeconds) {
  StartScene("3");
  harness.Focus(false);
  harness.Step();
  EXPECT_TRUE(Logged("iApplicationFocused = False"));
  EXPECT_FALSE(ui->isGamePaused) << "first 2 s of the level";
  // The focus has to return before it can be lost a second time. The 2.1 s that follow carry the
  // level past its first two seconds.
  harness.Focus(true);
  harness.StepSeconds(2.1);
  EXPECT_TRUE(Logged("iApplicationFocused = True"));
  harness.Focus(false);
  harness.Step();
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_TRUE(ui->pauseMenuPanel->ActiveSelf());
  EXPECT_FALSE(SoundAsked("FX-GAME-Pause Activated"));
}

TEST_F(UiCoreFixture, APauseThatBeginsWhileTheMenuClosesStaysInForce) {
  StartLevelReadyToPause();
  ui->ActivatePauseLevel(true);
  harness.StepSeconds(1.0);
  ui->DectivatePauseLevel(true);
  // The new pause arrives 0.2 s into the closing of the menu, before the resume has finished.
  harness.StepSeconds(0.2);
  harness.Focus(false);
  // One more second outlasts the rest of the closing. If the interrupted resume were still
  // pending, it would by now have set time scale back to 1 and played its sound.
  harness.StepSeconds(1.0);
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_TRUE(ui->pauseMenuPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_FALSE(SoundAsked("FX-GAME-Pause Deactivated"));
}

TEST_F(UiCoreFixture, ResumingWhenNotPausedStillPlaysTheOutAnimationsAndRunsTime) {
  StartLevelReadyToPause();
  // Time is stopped by hand without a pause, so the final value of 1 must come from the resume. It
  // also shows that the resume completes although game time stands still.
  harness.GetTime().SetTimeScale(0.0f);
  ui->DectivatePauseLevel(false);
  EXPECT_EQ(StateOf(ui->pauseMenuPanel), "Pause_Out_Animation");
  EXPECT_EQ(StateOf(ui->buttonsPanelPause), "Buttons Panel Out Animation");
  harness.StepSeconds(0.55);
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(ui->isGamePaused);
}

TEST_F(UiCoreFixture, TheClickBlockerStaysUpUntilTheLatestOfItsPendingEnds) {
  StartLevelReadyToPause();
  harness.StepSeconds(2.0); // the level's own start-up block is long over
  // With an earlier block still running, the checks below could not tell which block holds the
  // clicks.
  ASSERT_FALSE(ui->AreClicksBlocked());
  const double t0 = harness.GetTime().RealTime();
  // The long block runs from 0 to 2.0 s, the short one from 1.0 to 1.5 s. The end of the short one
  // must not release the long one.
  ui->PreventUserClicksTemporarly(2.0f);
  harness.StepSeconds(1.0);
  ui->PreventUserClicksTemporarly(0.5f);
  harness.StepSeconds(0.6); // 1.6 s: the short block is over, the long one is not
  EXPECT_TRUE(ui->AreClicksBlocked());
  TapOn("Level UI Panel/Button Pause");
  EXPECT_FALSE(ui->isGamePaused) << "the blocker takes the touch";
  while (harness.GetTime().RealTime() - t0 < 2.0 - eng::Time::kTolerance) harness.Step();
  // The loop stops within the clock's tolerance of 2.0 s, and this extra step lets the end of the
  // block be handled.
  harness.Step();
  EXPECT_FALSE(ui->AreClicksBlocked());
  // The same tap that did nothing under the blocker now pauses, which proves that the path and the
  // button work.
  TapOn("Level UI Panel/Button Pause");
  EXPECT_TRUE(ui->isGamePaused);
}

TEST_F(UiCoreFixture, ALevelBlocksClicksForItsFirstTwoSecondsAndShowsItsIntro) {
  StartScene("4");
  EXPECT_TRUE(ui->AreClicksBlocked());
  EXPECT_TRUE(ui->sceneIntro->ActiveSelf());
  EXPECT_TRUE(ui->uiCovePanel->ActiveSelf());
  EXPECT_EQ(StateOf(ui->uiCovePanel), "UI_Cover_FadeOut_Animation");
  EXPECT_FALSE(ui->startMenuPanel->ActiveSelf());
  EXPECT_TRUE(ui->levelUIPanelRef->ActiveSelf());
  harness.StepSeconds(0.55);
  EXPECT_TRUE(SoundAsked("FX-UI-Intro Start Level"));
  // 0.55 + 1.5 = 2.05 s puts this just past the two-second block. The intro outlives it and is
  // checked at 5.05 s.
  harness.StepSeconds(1.5);
  EXPECT_FALSE(ui->AreClicksBlocked());
  EXPECT_FALSE(ui->uiCovePanel->ActiveSelf());
  harness.StepSeconds(3.0);
  EXPECT_FALSE(ui->sceneIntro->ActiveSelf());
}

TEST_F(UiCoreFixture, TheMenuShowsTheStartMenuWithoutTheHeadsUpPanel) {
  StartScene("0");
  EXPECT_TRUE(ui->startMenuPanel->ActiveSelf());
  EXPECT_FALSE(ui->levelUIPanelRef->ActiveSelf());
  EXPECT_FALSE(ui->AreClicksBlocked());
  EXPECT_EQ(StateOf(ui->mauseUiImageOnStartMenu), "Mause_Intro_Animation");
  harness.StepSeconds(1.05);
  EXPECT_TRUE(SoundAsked("FX-GAME-Suprise"));
}

} // namespace
