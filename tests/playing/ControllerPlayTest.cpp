/*
 * Plays through a virtual SDL pad, so input takes the whole route from controller events through
 * GameControllers and the harness's input to the mouse or the menu. The one test runs in sequence
 * and each stage needs the one before: steer, pause, move the focus, press the focused button,
 * play on.
 */
#include "PlayingSceneFixture.h"

#include "PlayerScripts/PlayerVoiceScript.h"
#include "engine/input/GameControllers.h"
#include "support/VirtualPad.h"

// A level of the shipped scene played with a game controller, as a player holding one would: the
// stick leads the mouse, Start pauses, the d-pad walks the pause menu and A presses in it.
namespace playingtest {

class ControllerPlayTest : public PlayingSceneFixture {
protected:
  void SetUp() override {
    PlayingSceneFixture::SetUp();
    harness.GetEngine().AddSystem(std::make_unique<eng::GameControllers>(harness.GetInput()));
  }
  eng::Vector3 MousePosition() { return scene().Find("Player")->GetTransform().Position(); }
  // Two frames down and two up let both edges be seen, and leave the button released for the next
  // press.
  void Press(testsupport::VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Hold(button, true);
    harness.Step(2);
    pad.Hold(button, false);
    harness.Step(2);
  }
};

TEST_F(ControllerPlayTest, TheStickLeadsTheMouseAndStartPausesWhereTheDPadAndAResume) {
  PlayPastIntro("1");
  testsupport::VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  harness.Step(2);

  eng::Vector3 before = MousePosition();
  // SDL's vertical stick axis is negative when pushed up, while y in the scene grows upwards.
  pad.Tilt(0.0f, -1.0f); // pushed up
  harness.StepSeconds(0.5);
  pad.Tilt(0.0f, 0.0f);
  harness.Step(3);
  EXPECT_GT(MousePosition().y - before.y, 1.0f) << "half a second of full tilt carries the mouse up";

  Press(pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(ui->isGamePaused);
  harness.StepSeconds(1.0);
  eng::Vector3 paused = MousePosition();
  Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_FLOAT_EQ(MousePosition().y, paused.y) << "the d-pad walks the menu; it does not steer the paused mouse";
  // Stops here if nothing has the focus, since the name is read through this pointer next.
  ASSERT_NE(harness.GetEngine().GetSystem<eng::UiSystem>()->FocusedObject(), nullptr);
  EXPECT_EQ(harness.GetEngine().GetSystem<eng::UiSystem>()->FocusedObject()->Name(), "Button Unpause");
  Press(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(Logged("pressed button name = Button Unpause"));
  auto* voice = scene().FindObjectOfType<PlayerVoiceScript>(true);
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->Object().ActiveSelf()) << "A on a panel presses the button; it does not squeak";
  // The pause is checked only after a second, which gives the resume time to finish.
  harness.StepSeconds(1.0);
  EXPECT_FALSE(ui->isGamePaused);
}

} // namespace playingtest
