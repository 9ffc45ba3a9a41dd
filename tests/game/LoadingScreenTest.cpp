/*
 * Drives the loading screen's LoadScene sequence in two setups: a hierarchy assembled by hand in
 * code, and the prefab taken from the asset roots with a UI system running. Both write a small
 * Scenes/Next.json into temporary assets, start a load, and step a harness at 60 frames per second
 * while reading the panel, cover and label through the manager's pointers. Loops that wait for a
 * state carry a step limit, so a sequence that stalls ends in a failed check instead of a hang.
 * The fixture destructors put back the time scale in one setup and the screen size in the other.
 */
#include <gtest/gtest.h>

#include "LoadingManagerScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "support/TempAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

#include <array>

namespace {

// The loading screen built in code (canvas, cover, panel, label) over a scene that has one object.
class LoadingScreenTest : public ::testing::Test {
protected:
  // The root stays inactive while its parts are built and is switched on last, so whatever
  // activation starts in the manager already finds its four references filled in.
  LoadingScreenTest() {
    assets.Write("Scenes/Next.json", R"({"objects": [{"name": "New Level"}]})");
    auto& scene = harness.GetScene();
    auto* root = scene.CreateObject("Loading Manager");
    root->SetActive(false);
    auto* canvas = scene.CreateObject("Loading Canvas", &root->GetTransform());
    canvas->AddComponent<eng::RectTransform>();
    auto* canvasComponent = canvas->AddComponent<eng::Canvas>();
    // Starting the canvas switched off gives the first test something to prove: its canvas can be
    // active there only because the manager turned it on.
    canvas->SetActive(false);
    auto* panel = scene.CreateObject("Loading Panel", &canvas->GetTransform());
    auto* label = scene.CreateObject("Level Number", &panel->GetTransform());
    auto* cover = scene.CreateObject("Fade Cover", &canvas->GetTransform());
    manager = root->AddComponent<LoadingManagerScript>();
    manager->myCanvas = canvasComponent;
    manager->loadingPanel = panel;
    manager->textTMP = label->AddComponent<eng::TextLabel>();
    manager->fadeImage = cover->AddComponent<eng::Image>();
    root->SetActive(true);
  }
  // A destructor body runs before the members are destroyed, so the harness still exists here. One
  // test sets the scale to 0, and this undoes it wherever that test stops.
  ~LoadingScreenTest() override { harness.GetTime().SetTimeScale(1.0f); }

  // Asks about the whole hierarchy, so the panel does not count as up while its canvas or root is
  // switched off.
  bool PanelUp() const { return manager->loadingPanel->ActiveInHierarchy(); }
  // Steps until the panel is up, then counts the scaled seconds it stays up.
  double ScaledSecondsWithPanelUp() {
    // 600 steps are 10 seconds. If the panel never comes up, the second loop ends at once and the
    // result is 0, which fails the caller's lower bound.
    for (int i = 0; i < 600 && !PanelUp(); ++i) harness.Step();
    double start = harness.GetTime().GameTime();
    // 2000 steps are about 33 seconds, so a panel that never goes away returns a value far above
    // the caller's upper bound.
    for (int i = 0; i < 2000 && PanelUp(); ++i) harness.Step();
    return harness.GetTime().GameTime() - start;
  }

  // Declared before the harness, so the files are created first and removed last, after the scene
  // that reads them is gone.
  testsupport::TempAssets assets;
  eng::Harness harness{1.0f / 60.0f};
  LoadingManagerScript* manager = nullptr;
};

TEST_F(LoadingScreenTest, TheFirstInstanceRegistersAndSurvivesTheLoad) {
  EXPECT_EQ(LoadingManagerScript::Instance, manager);
  EXPECT_TRUE(manager->myCanvas->Object().ActiveSelf());
  EXPECT_FALSE(manager->loadingPanel->ActiveSelf());
  EXPECT_FALSE(manager->fadeImage->Object().ActiveSelf());
  manager->LoadScene("Next", 12);
  // No step has run yet: the label text and the loading flag must both be set inside the LoadScene
  // call itself.
  EXPECT_EQ(manager->textTMP->Text(), "12");
  EXPECT_TRUE(manager->_isLoading);
  for (int i = 0; i < 1000 && manager->_isLoading; ++i) harness.Step();
  EXPECT_FALSE(manager->_isLoading);
  EXPECT_NE(harness.GetScene().Find("New Level"), nullptr);
  // The same pointer after the scene change shows that the manager's object was carried over and
  // not built again.
  EXPECT_EQ(LoadingManagerScript::Instance, manager);
  EXPECT_FLOAT_EQ(manager->fadeImage->FadeAlpha(), 0.0f);
}

TEST_F(LoadingScreenTest, AQuickLoadStillShowsThePanelForTwoCountedSeconds) {
  manager->LoadScene("Next", 1);
  double shown = ScaledSecondsWithPanelUp();
  // The lower bound is the minimum showing time; the upper one leaves at most two more seconds
  // before the panel must be down.
  EXPECT_GE(shown, 2.0);
  EXPECT_LT(shown, 4.0);
}

TEST_F(LoadingScreenTest, ALoadBegunWhilePausedWaitsForTheNewLevelToRun) {
  harness.GetTime().SetTimeScale(0.0f);
  manager->LoadScene("Next", 3);
  // Ten seconds are five times the minimum, so the panel could not still be up if unscaled time
  // were counted.
  harness.StepSeconds(10.0);
  EXPECT_NE(harness.GetScene().Find("New Level"), nullptr) << "the scene itself loads at once";
  EXPECT_TRUE(PanelUp()) << "the counted time stands still while paused";
  EXPECT_FLOAT_EQ(manager->fadeImage->FadeAlpha(), 1.0f);
  harness.GetTime().SetTimeScale(1.0f); // as the new level does before its first frame
  // 1.9 and then 0.2 more seconds bracket the two-second minimum: the panel is still up at 1.9 and
  // gone by 2.1, counted from the moment the scale returned to 1.
  harness.StepSeconds(1.9);
  EXPECT_TRUE(PanelUp());
  harness.StepSeconds(0.2);
  EXPECT_FALSE(PanelUp());
}

} // namespace

namespace {

// The shipped loading screen template over a new scene whose whole screen is one image: once the
// sequence is over, a touch anywhere must reach that scene and not the cleared cover above it.
class ShippedLoadingScreenTest : public ::testing::Test {
protected:
  ShippedLoadingScreenTest() {
    std::vector<std::filesystem::path> roots{assets.Root()};
    for (const auto& root : eng::Assets::DefaultRoots()) roots.push_back(root);
    // Both kinds of root are needed: Next.json lies in the temporary folder, while the prefab
    // comes from the default roots.
    eng::Assets::Instance().SetRoots(roots);
    // Anchors from 0 to 1 stretch the image over its whole canvas, so a touch at the middle of the
    // screen lands on it unless something above takes the touch.
    assets.Write("Scenes/Next.json", R"({"objects": [{"name": "New Canvas",
      "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 0}],
      "children": [{"name": "New Screen", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Image", "picture": "Sprites/UI/Loading Cover"}]}]}]})");
    eng::Screen::SetSize(540, 960);
    // The engine takes ownership of the system and hands back a plain pointer, which stays usable
    // as long as the harness lives.
    ui = harness.GetEngine().AddSystem(std::make_unique<eng::UiSystem>(harness.GetEngine()));
    eng::SceneObject* root = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/_Mandatory Elements/Loading Manager");
    // A fatal assertion cannot be used in a constructor, so a prefab that fails to load leaves a
    // null here and each test asserts on it first.
    manager = root ? root->GetComponent<LoadingManagerScript>() : nullptr;
  }
  ~ShippedLoadingScreenTest() override { eng::Screen::Reset(); }

  testsupport::TempAssets assets;
  eng::Harness harness{1.0f / 60.0f};
  eng::UiSystem* ui = nullptr;
  LoadingManagerScript* manager = nullptr;
};

TEST_F(ShippedLoadingScreenTest, AfterTheLoadTouchesReachTheNewSceneNotTheClearedCover) {
  ASSERT_NE(manager, nullptr);
  manager->LoadScene("Next", 1);
  for (int i = 0; i < 1000 && manager->_isLoading; ++i) harness.Step();
  ASSERT_FALSE(manager->_isLoading);
  // The middle of the 540 by 960 screen. A cover that still took touches would be returned here
  // under another name.
  eng::SceneObject* target = ui->TargetAt({270.0f, 480.0f});
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Name(), "New Screen");
}

// The loading card is drawn above the cover: while the cover stands opaque over the new scene for
// the rest of the minimum time, the card shows clean, not seen through the cover's veil.
TEST_F(ShippedLoadingScreenTest, TheLoadingCardIsDrawnAboveTheCover) {
  ASSERT_NE(manager, nullptr);
  std::string error;
  auto* render = harness.GetEngine().AddSystem(
      std::make_unique<eng::RenderSystem>(eng::SdlRenderer::Offscreen(540, 960, error), nullptr, true));
  manager->LoadScene("Next", 2);
  bool coveredWithCardUp = false;
  // Waits for three things at once. The check for the new scene's canvas matters because an opaque
  // cover alone could also be the one that hides the old scene.
  for (int i = 0; i < 600 && !coveredWithCardUp; ++i) {
    harness.Step();
    coveredWithCardUp = manager->loadingPanel->ActiveInHierarchy() && manager->fadeImage->FadeAlpha() >= 1.0f &&
                        harness.GetScene().Find("New Canvas") != nullptr;
  }
  ASSERT_TRUE(coveredWithCardUp) << "the cover comes back over the new scene while the card is up";

  // Captures a new frame, then reads one pixel from rows that run from the top, four bytes each.
  // For (300, 350) at width 540 the offset is (350 x 540 + 300) x 4 = 757200.
  auto pixelAt = [&](int x, int yFromTop) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(render->CaptureNow(std::filesystem::path(assets.Root()) / "card.png"));
    EXPECT_TRUE(render->GetRenderer().ReadPixels(rgba, w, h));
    size_t at = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return std::array<int, 3>{rgba[at], rgba[at + 1], rgba[at + 2]};
  };
  // The card's cream inside, above the running mouse: cream (blue well above the cover's orange).
  std::array<int, 3> card = pixelAt(300, 350);
  EXPECT_GT(card[2], 190) << "the card's cream shows as it is";
  // No step runs between the two samples, so the sequence stands still and hiding the card is the
  // one difference. Blue must fall from above 190 to below 150 at the same pixel.
  manager->loadingPanel->SetActive(false);
  std::array<int, 3> cover = pixelAt(300, 350);
  EXPECT_LT(cover[2], 150) << "the cover itself is orange there";
}

} // namespace
