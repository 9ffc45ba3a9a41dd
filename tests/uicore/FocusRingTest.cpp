/*
 * Walks the focus ring through the start menu, an information panel, the pause menu and the sound
 * settings by sending key presses to the engine. After a press the tests compare the name of the
 * focused object with the button expected, and check the log to see which button was pressed. They
 * also cover the moments without a ring: before the first key, after a finger's tap, during play
 * and under the click blocker. One test records the draw calls to see where the ring's edges lie.
 */
#include "UiCoreFixture.h"

#include "ui/RecordingRenderer.h"

// The keyboard's and a controller's way through the interface's panels: a ring over the buttons a
// tap could reach, moved by the arrows, the d-pad and Tab, pressing with Enter or A.
namespace uicoretest {

class FocusRingTest : public UiCoreFixture {
protected:
  // Sends one complete press, taking two frames: one with the key down, one after its release, so
  // the next call counts as a new press. Shift goes down before the key and comes up after it, so
  // the key is seen with Shift held.
  void Key(eng::Key key, bool withShift = false) {
    if (withShift) harness.PressKey(eng::Key::LeftShift);
    harness.PressKey(key);
    harness.Step();
    harness.ReleaseKey(key);
    if (withShift) harness.ReleaseKey(eng::Key::LeftShift);
    harness.Step();
  }
  eng::UiSystem& Ui() { return *harness.GetEngine().GetSystem<eng::UiSystem>(); }
  // An empty string means that nothing is focused, which the tests compare with directly.
  std::string Ring() {
    eng::SceneObject* focused = Ui().FocusedObject();
    return focused ? focused->Name() : "";
  }
};

TEST_F(FocusRingTest, TheArrowsAndTabWalkTheStartMenuAndEnterPressesTheButtonInTheRing) {
  StartScene("0", true);
  harness.StepSeconds(1.0);
  EXPECT_EQ(Ring(), "") << "no ring until a key asks for it";
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Button Start Game") << "the first key shows the ring on the first button";
  // The rows form one walk: each starts on the button where the row before landed, the first on
  // Button Start Game. A row put in or taken out changes the start of the next one.
  struct Move {
    eng::Key key;
    bool shift;
    const char* lands;
  } moves[] = {
      {eng::Key::Down, false, "Button Info"},       // below the start button, nearest its middle
      {eng::Key::Left, false, "Button Settings"},
      {eng::Key::Left, false, "Button Settings"},   // nothing further left: the ring stays
      {eng::Key::Right, false, "Button Info"},
      {eng::Key::Right, false, "Button Support"},
      {eng::Key::Right, false, "Button Share"},
      {eng::Key::Right, false, "Button Quit Game"},
      {eng::Key::Up, false, "Button Open Levels Menu"}, // straight above the quit button
      {eng::Key::Left, false, "Button Start Game"},
      {eng::Key::Tab, false, "Button Open Levels Menu"}, // reading order: rows from the top
      {eng::Key::Tab, false, "Button Settings"},
      {eng::Key::Tab, true, "Button Open Levels Menu"}, // Shift+Tab goes back
      {eng::Key::Tab, true, "Button Start Game"},
      {eng::Key::Tab, true, "Button Quit Game"},    // and wraps round
      {eng::Key::Tab, false, "Button Start Game"},
      {eng::Key::PadDown, false, "Button Info"},    // a controller's d-pad moves it the same way
      {eng::Key::PadRight, false, "Button Support"},
      {eng::Key::PadLeft, false, "Button Info"},
  };
  // A wrong landing does not stop the loop, so later rows may fail as a result. The first failure
  // is the one to read.
  for (const Move& m : moves) {
    Key(m.key, m.shift);
    EXPECT_EQ(Ring(), m.lands);
  }
  // The last row left the ring on Button Info, so that is the button Enter presses.
  Key(eng::Key::Enter);
  EXPECT_TRUE(Logged("pressed button name = Button Info"));
  harness.StepSeconds(0.5);
  EXPECT_TRUE(Child("Info Menu Panel")->ActiveSelf());
  EXPECT_EQ(Ring(), "Button Link Web") << "the ring follows onto the panel that opened over the menu";
  Key(eng::Key::Down);
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Button Close IMP") << "below the links and the store buttons";
  Key(eng::Key::PadA);
  EXPECT_TRUE(Logged("pressed button name = Button Close IMP"));
  harness.StepSeconds(0.5);
  EXPECT_FALSE(Child("Info Menu Panel")->ActiveSelf());
  // Closing the panel puts the ring on the menu's first button, not back on Button Info, which
  // opened the panel.
  EXPECT_EQ(Ring(), "Button Start Game");
}

TEST_F(FocusRingTest, AFingerHidesTheRingAndTheArrowsSteerInPlayButWalkThePauseMenu) {
  StartScene("0", true);
  harness.StepSeconds(1.0);
  Key(eng::Key::Tab);
  EXPECT_EQ(Ring(), "Button Start Game");
  harness.Tap({270, 700}); // the menu's picture, not a button
  EXPECT_EQ(Ring(), "") << "a finger or the mouse takes over";

  // Moves from the start menu to a level inside one test. The selection is static, so it outlives
  // the unloading and is in place when the level starts. The interface system is told of the
  // change before the new scene is set up.
  GameManagerScript::staticSelectedCurrentScene = "3";
  harness.GetScene().UnloadAllButSurvivors();
  harness.GetEngine().GetSystem<eng::UiSystem>()->SceneLoaded();
  StartLevelReadyToPause();
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "") << "in play the arrows steer the mouse";
  EXPECT_FALSE(Ui().KeyboardNavigation());
  harness.Back();
  harness.StepSeconds(1.0);
  // Stops here if the pause did not take, since the keys below would otherwise steer the mouse
  // instead of walking the menu.
  ASSERT_TRUE(ui->isGamePaused);
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Button Unpause");
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Button Restart");
  // Goes back from Restart to Unpause, so that Enter resumes the level.
  Key(eng::Key::Up);
  Key(eng::Key::Enter);
  EXPECT_TRUE(Logged("pressed button name = Button Unpause"));
  harness.StepSeconds(1.0);
  EXPECT_FALSE(ui->isGamePaused);
  EXPECT_EQ(Ring(), "");
}

TEST_F(FocusRingTest, TheClickBlockerKeepsEnterFromPressingAndTheRingIsDrawnAroundItsButton) {
  StartScene("0", true);
  harness.StepSeconds(1.0);
  Key(eng::Key::Down);
  ui->PreventUserClicksTemporarly(1.0f);
  // One frame with the blocker up before Enter is tried.
  harness.Step();
  Key(eng::Key::Enter);
  EXPECT_FALSE(Logged("pressed button name = Button Start Game"));
  EXPECT_EQ(Ring(), "") << "nothing can be reached under the blocker";
  // Just past the blocker's one second.
  harness.StepSeconds(1.1);
  EXPECT_EQ(Ring(), "Button Start Game") << "the ring comes back with the buttons";

  uitest::RecordingRenderer renderer;
  Ui().DrawLayerContents(renderer);
  eng::RectF button = Child("Start Menu Panel/Buttons Panel Start/Button Start Game")->GetComponent<eng::RectTransform>()->CanvasRect();
  int yellowAround = 0;
  for (const auto& call : renderer.calls) {
    // Keeps untextured rectangles with red of at least 0.9 and blue of at most 0.5. Green is not
    // looked at.
    if (call.texture || call.tint.b > 0.5f || call.tint.r < 0.9f) continue;
    const eng::RectF& r = call.destination;
    // Touching counts as outside: for a button starting at x = 100, an edge at x = 96 that is 4
    // wide ends at 100 and passes. A rectangle overlapping the button is not counted.
    bool outside = r.x + r.w <= button.x || r.x >= button.x + button.w || r.y + r.h <= button.y || r.y >= button.y + button.h;
    // The whole rectangle must lie within 30 units of the button on every side, which leaves out
    // yellow shapes elsewhere on the canvas.
    bool near = r.x >= button.x - 30 && r.x + r.w <= button.x + button.w + 30 && r.y >= button.y - 30 && r.y + r.h <= button.y + button.h + 30;
    if (outside && near) ++yellowAround;
  }
  EXPECT_EQ(yellowAround, 4) << "four bright edges frame the button without covering it";
}

} // namespace uicoretest

namespace uicoretest {

TEST_F(FocusRingTest, TheKeysReachTheSoundSettingsAndMoveTheMusicSlider) {
  StartScene("0", true);
  harness.StepSeconds(1.0);
  Key(eng::Key::Tab);
  Key(eng::Key::Tab);
  Key(eng::Key::Tab);  // start, levels, then the first of the round buttons
  ASSERT_EQ(Ring(), "Button Settings");
  Key(eng::Key::Enter);
  harness.StepSeconds(0.6);
  ASSERT_TRUE(ui->settingsMenuPanel->ActiveSelf());
  while (Ring() != "Button Open Settings Sound Menu Panel" && Ring() != "") Key(eng::Key::Down);
  // The loop above ends on the sound button or when the ring is gone. In the second case Enter
  // opens nothing and the assertion below reports it.
  Key(eng::Key::Enter);
  harness.StepSeconds(0.6);
  ASSERT_TRUE(ui->settingsSoundsMenuPanel->ActiveSelf());
  EXPECT_EQ(Ring(), "Music Slider") << "the first control of the panel that opened";
  const float before = gameManager->musicVolume;
  // Left acts on the slider itself while the ring is on it, with no Enter first.
  Key(eng::Key::Left);
  EXPECT_LT(gameManager->musicVolume, before) << "the move is written at once, as a finger's";
}

} // namespace uicoretest
