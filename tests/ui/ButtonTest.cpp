/*
 * Drives a button with simulated touches and checks its click handlers and its look. The fixture
 * centres one button on a canvas, so a touch at canvas point (0, 0) hits it. Clicks are counted by
 * handlers, while the pressed and dimmed looks are read from the DrawColor of the image on the
 * same object.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace {

class ButtonTest : public uitest::UiFixture {
protected:
  ButtonTest() {
    object = MakeBox(MakeCanvas("Canvas UI"), "Button Restart", {0, 0}, {300, 120});
    button = object->AddComponent<eng::Button>();
  }
  eng::SceneObject* object;
  eng::Button* button;
};

TEST_F(ButtonTest, HandlersRunInOrderAndReceiveThePressedObject) {
  std::vector<std::string> calls;
  button->AddClickHandler([&](eng::SceneObject& pressed) { calls.push_back("dispatcher:" + pressed.Name()); });
  button->AddClickHandler([&](eng::SceneObject& pressed) { calls.push_back("sound:" + pressed.Name()); });
  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"dispatcher:Button Restart", "sound:Button Restart"}));
  EXPECT_EQ(ui->SelectedObject(), object);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableIgnoresClicksAndLooksDimmed) {
  int clicks = 0;
  button->AddClickHandler([&](eng::SceneObject&) { ++clicks; });
  button->SetInteractable(false);
  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  // Dimming shows in the alpha of the drawn colour; it must return to plain white once the button
  // is interactable again.
  EXPECT_LT(object->GetComponent<eng::Image>()->DrawColor().a, 1.0f);
  button->SetInteractable(true);
  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(object->GetComponent<eng::Image>()->DrawColor(), eng::Color::White());
}

TEST_F(ButtonTest, AHeldButtonLooksPressedUntilReleasedOrLeft) {
  auto* image = object->GetComponent<eng::Image>();
  harness.PressTouch(Screen({0, 0}));
  harness.Step();
  EXPECT_LT(image->DrawColor().r, 1.0f);
  // The button reaches 150 units sideways and 60 up or down from the centre, so (500, 500) is well
  // outside it. Sliding back in without lifting the finger shows it pressed again.
  harness.MoveTouch(Screen({500, 500}));
  harness.Step();
  EXPECT_EQ(image->DrawColor(), eng::Color::White());
  harness.MoveTouch(Screen({0, 0}));
  harness.Step();
  EXPECT_LT(image->DrawColor().r, 1.0f);
  harness.ReleaseTouch(Screen({0, 0}));
  harness.Step();
  EXPECT_EQ(image->DrawColor(), eng::Color::White());
}

TEST_F(ButtonTest, AHandlerThatSwitchesItsPanelOffEndsThePressCleanly) {
  int clicks = 0;
  button->AddClickHandler([&](eng::SceneObject& pressed) {
    ++clicks;
    pressed.SetActive(false);
  });
  harness.Tap(Screen({0, 0}));
  // The first tap switched the object off, so this one finds no target and the count stays at 1.
  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui->TargetAt(Screen({0, 0})), nullptr);
}

} // namespace
