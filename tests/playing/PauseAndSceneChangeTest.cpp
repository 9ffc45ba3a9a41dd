// Pausing, resuming and changing scenes in the shipped playing scene, with the back key, focus and
// the pause menu's buttons pressed where they show on the screen.
#include "AudioManagerScript.h"
#include "PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

class PauseAndSceneChangeTest : public PlayingSceneFixture {
protected:
  eng::SceneObject* PauseButton(const char* name) { return ui->buttonsPanelPause->FindChild(name); }
  eng::SceneObject* LoadingPanel() { return LoadingManagerScript::Instance ? LoadingManagerScript::Instance->loadingPanel : nullptr; }
  // Steps frames until the condition holds, at most the given seconds; whether it came to hold.
  template <class Condition> bool StepUntil(Condition condition, double seconds) {
    for (double t = 0; t < seconds; t += harness.FrameSeconds()) {
      if (condition()) return true;
      harness.Step();
    }
    return condition();
  }
  // The interface of the scene running now (a load replaces it).
  CanvasUI_Script* CurrentInterface() { return ui = scene().FindObjectOfType<CanvasUI_Script>(); }
  bool Paused() { return ui->isGamePaused && harness.GetTime().TimeScale() == 0.0f && Showing(ui->pauseMenuPanel); }
};

TEST_F(PauseAndSceneChangeTest, TheBackKeyWhileTheMenuClosesPausesAgain) {
  PlayPastIntro();
  auto* audio = scene().FindObjectOfType<AudioManagerScript>();
  Back();
  ASSERT_TRUE(Paused());
  Back(); // resume: the menu takes half a second to close
  harness.StepSeconds(0.2);
  Back(); // and the key again before it has
  int resumeSounds = 0;
  for (int frame = 0; frame < 60; ++frame) {
    harness.Step();
    if (audio->IsPlaying("FX-GAME-Pause Deactivated")) ++resumeSounds;
  }
  EXPECT_TRUE(Paused()) << "the second press is a new pause";
  EXPECT_EQ(resumeSounds, 0);
  // And it resumes once from there.
  Back();
  harness.StepSeconds(0.6);
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_EQ(harness.GetTime().TimeScale(), 1.0f);
}

TEST_F(PauseAndSceneChangeTest, TheBackKeyIsIgnoredWhileARestartIsUnderWay) {
  PlayPastIntro();
  Back();
  harness.StepSeconds(0.6); // the pause menu's buttons have come in
  TapOn(PauseButton("Button Restart"));
  ASSERT_TRUE(Showing(ui->uiCovePanel));
  for (double at : {0.2, 0.3, 0.3}) {
    harness.StepSeconds(at);
    Back();
    EXPECT_TRUE(ui->isGamePaused) << "the level stays paused under the fading cover";
    EXPECT_EQ(harness.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(Showing(ui->uiCovePanel)) << "the cover stays up for the load";
  }
  // The load goes ahead and the level starts afresh.
  ASSERT_TRUE(StepUntil([&] { return CountLogged("isAllowedToChangePauseStatus = False") == 2; }, 2.0)) << "a new level";
  ASSERT_TRUE(StepUntil([&] { return !Showing(LoadingPanel()); }, 4.0));
  EXPECT_FALSE(CurrentInterface()->isGamePaused);
  EXPECT_EQ(harness.GetTime().TimeScale(), 1.0f);
}

TEST_F(PauseAndSceneChangeTest, FocusLostWhileTheLoadingPanelIsUpLeavesAGameThatCanBePausedAndResumedByTouch) {
  PlayPastIntro();
  Back();
  harness.StepSeconds(0.6);
  TapOn(PauseButton("Button Restart"));
  // Into the new level, at the moment pausing is allowed but the loading panel is still up.
  auto inNewLevel = [&] { return CountLogged("isAllowedToChangePauseStatus = False") == 2; };
  ASSERT_TRUE(StepUntil([&] { return inNewLevel() && CurrentInterface()->isAllowedToChangePauseStatus && Showing(LoadingPanel()); }, 6.0));
  harness.Focus(false);
  harness.Step();
  EXPECT_FALSE(ui->isGamePaused) << "no pause is taken under the loading panel";
  harness.Focus(true);
  ASSERT_TRUE(StepUntil([&] { return !Showing(LoadingPanel()); }, 1.0)) << "the loading panel ends";
  // The game pauses and resumes by touch as ever.
  TapOn(ui->levelUIPanelRef->FindChild("Button Pause"));
  ASSERT_TRUE(Paused());
  harness.StepSeconds(0.6);
  TapOn(PauseButton("Button Unpause"));
  harness.StepSeconds(0.6);
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_EQ(harness.GetTime().TimeScale(), 1.0f);
}

TEST_F(PauseAndSceneChangeTest, AChangeWithoutALoadingScreenGivesTheSceneBack) {
  PlayPastIntro();
  scene().Destroy(scene().Find("Loading Manager"));
  harness.Step();
  ASSERT_EQ(LoadingManagerScript::Instance, nullptr);
  Back();
  harness.StepSeconds(0.6);
  TapOn(PauseButton("Button Restart"));
  harness.StepSeconds(1.2);
  EXPECT_TRUE(Logged("No loading screen to load scene 3"));
  harness.StepSeconds(1.6);
  EXPECT_FALSE(Showing(ui->uiCovePanel)) << "the cover has faded away";
  EXPECT_TRUE(Paused()) << "the pause menu is there again";
  // A later change is taken, not ignored as if the first were still going on.
  TapOn(PauseButton("Button Restart"));
  harness.StepSeconds(1.2);
  EXPECT_EQ(CountLogged("No loading screen to load scene 3"), 2);
  EXPECT_FALSE(Logged("Scene change to 3 ignored: another one is under way"));
  harness.StepSeconds(1.6);
  // And the back key still resumes.
  Back();
  harness.StepSeconds(0.6);
  EXPECT_FALSE(ui->isGamePaused);
}

} // namespace
