/*
 * Plays a JSON animation on a small interface and checks the values it reaches halfway and after
 * its end. The controller is written to a temporary asset folder, an Animator on the panel plays
 * it, and its tracks drive the panel itself and two children found by name. Game time is stopped
 * throughout, so progress has to come from the real clock.
 */
#include "UiFixture.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "support/TempAssets.h"

namespace {

// A pause menu that slides in from below the screen while its caption fades in; both run on
// real time because the game is paused when the menu opens.
constexpr const char* kAnimations = R"({
  "default": "Pause_In_Animation",
  "states": [
    {"name": "Pause_In_Animation", "length": 0.5, "loop": false,
     "tracks": [{"component": "RectTransform", "property": "anchoredPosition", "keys": [[0, [0, -1920]], [0.5, [0, 0]]]},
                {"component": "Image", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
                {"target": "Caption", "component": "TextLabel", "property": "color", "keys": [[0, [1, 1, 1, 0]], [0.5, [1, 0.5, 0, 1]]]},
                {"target": "Bar", "component": "Image", "property": "fillAmount", "keys": [[0, 0], [0.5, 0.8]]}]}
  ]
})";

class AnimatedInterfaceTest : public uitest::UiFixture {
protected:
  testsupport::TempAssets assets;
};

TEST_F(AnimatedInterfaceTest, AnimatorTracksMoveRectsAndFadeImagesAndLabels) {
  // SetController below names this same path without its extension.
  assets.Write("Animations/UI/Pause Menu.json", kAnimations);
  harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
  eng::SceneObject* menu = MakeBox(MakeCanvas("Canvas UI"), "Pause Menu Panel", {0, 0}, {800, 600});
  auto* caption = MakeRect(menu, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0})->Object().AddComponent<eng::TextLabel>();
  auto* bar = MakeBox(menu, "Bar", {0, -200}, {600, 40})->GetComponent<eng::Image>();
  auto* animator = menu->AddComponent<eng::Animator>();
  animator->SetController("Animations/UI/Pause Menu");
  animator->SetUpdateMode(eng::AnimatorUpdateMode::RealTime);
  animator->Play("Pause_In_Animation", 0.0f);
  harness.GetTime().SetTimeScale(0.0f);
  harness.SetFrameSeconds(0.05f);

  // Five frames of 0.05 s make 0.25 s of the 0.5 s clip. So y is halfway from -1920 to 0, green
  // halfway from 1 to 0.5, and the fill halfway from 0 to 0.8.
  harness.Step(5); // halfway
  auto* rect = menu->GetComponent<eng::RectTransform>();
  EXPECT_NEAR(rect->AnchoredPosition().y, -960.0f, 1.0f);
  EXPECT_NEAR(menu->GetComponent<eng::Image>()->GetColor().a, 0.5f, 0.01f);
  EXPECT_NEAR(caption->GetColor().g, 0.75f, 0.01f);
  EXPECT_NEAR(bar->FillAmount(), 0.4f, 0.01f);

  // At 0.75 s in all, the clip is over; it does not loop, so the last keys hold.
  harness.Step(10);
  // The 600 unit panel is 300 pixels high on the 960 pixel screen, so its lower edge lies 150
  // below the centre at 480.
  EXPECT_NEAR(rect->CanvasRect().y, 480 - 150, 0.01f);
  EXPECT_FLOAT_EQ(caption->GetColor().a, 1.0f);
  harness.GetTime().SetTimeScale(1.0f);
}

} // namespace
