/*
 * Steers a button and two sliders with simulated keys and checks where the focus ring goes and
 * what it changes. The constructor stacks the controls from top to bottom, switches keyboard
 * navigation on and runs a frame before a test begins. Key sends one full key stroke, and Ring
 * names the focused object for comparison.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

// The focus ring over a settings-like panel: a button above a volume slider and a whole-number
// type switch. Up and down walk between them; left and right move the slider in the ring.
namespace {

class FocusRingControlsTest : public uitest::UiFixture {
protected:
  FocusRingControlsTest() {
    eng::SceneObject* canvas = MakeCanvas("Canvas");
    auto* close = MakeBox(canvas, "Button Close", {0, 400}, {300, 120})->AddComponent<eng::Button>();
    close->AddClickHandler([this](eng::SceneObject&) { ++closes; });
    volume = MakeBox(canvas, "Music Volume", {0, 0}, {600, 60})->AddComponent<eng::Slider>();
    volume->SetValueWithoutNotify(0.5f);
    type = MakeBox(canvas, "Joystick Type", {0, -300}, {600, 60})->AddComponent<eng::Slider>();
    type->SetWholeNumbers(true);
    type->SetRange(0, 1);
    type->SetValueWithoutNotify(0);
    ui->SetKeyboardNavigation(true);
    harness.Step();
  }
  // Gives the press and the release a frame each, so one call counts as one stroke and the same
  // key can be sent again.
  void Key(eng::Key key) {
    harness.PressKey(key);
    harness.Step();
    harness.ReleaseKey(key);
    harness.Step();
  }
  // An empty text means that nothing has the focus.
  std::string Ring() const {
    eng::SceneObject* o = ui->FocusedObject();
    return o ? o->Name() : "";
  }

  eng::Slider* volume = nullptr;
  eng::Slider* type = nullptr;
  int closes = 0;
};

TEST_F(FocusRingControlsTest, UpAndDownWalkTheControlsAndLeftAndRightMoveTheSliderInTheRing) {
  // Nothing is focused at first, so this stroke brings the ring in at the top control instead of
  // moving past it.
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Button Close");
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Music Volume");
  Key(eng::Key::Right);
  // One stroke moves this slider by 0.1, from 0.5 to 0.6.
  EXPECT_NEAR(volume->Value(), 0.6f, 1e-5f);
  EXPECT_EQ(Ring(), "Music Volume") << "left and right stay on the slider";
  // The pad's left and the keyboard's left do the same, so the two together go from 0.6 to 0.4.
  Key(eng::Key::PadLeft);
  Key(eng::Key::Left);
  EXPECT_NEAR(volume->Value(), 0.4f, 1e-5f);
  Key(eng::Key::Enter);
  EXPECT_NEAR(volume->Value(), 0.4f, 1e-5f) << "Enter presses buttons only";
  Key(eng::Key::Down);
  EXPECT_EQ(Ring(), "Joystick Type");
  Key(eng::Key::Right);
  EXPECT_FLOAT_EQ(type->Value(), 1.0f) << "a whole-number slider moves one step";
  Key(eng::Key::Right);
  EXPECT_FLOAT_EQ(type->Value(), 1.0f) << "and stops at its end";
  Key(eng::Key::Up);
  Key(eng::Key::Up);
  EXPECT_EQ(Ring(), "Button Close");
  Key(eng::Key::Enter);
  // Exactly one click also shows that the earlier Enter on the slider did not reach the button.
  EXPECT_EQ(closes, 1);
}

TEST_F(FocusRingControlsTest, NothingMovesWhileTheGameHasNotAskedForTheRing) {
  // Undoes what the constructor switched on; Down then brings up no ring, and Enter has nothing to
  // press.
  ui->SetKeyboardNavigation(false);
  Key(eng::Key::Down);
  Key(eng::Key::Enter);
  EXPECT_EQ(Ring(), "");
  EXPECT_EQ(closes, 0);
}

} // namespace
