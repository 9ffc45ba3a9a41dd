/*
 * Checks how an orthographic camera relates world units to window pixels, which camera counts as
 * the main one, and when a sprite reports entering or leaving the view. The mapping tests run the
 * same assertions for a portrait and a landscape window, on a render system whose null renderer is
 * given that size. Their camera stands away from the origin, so a mapping that ignored its
 * position would fail. The remaining tests build their own harness.
 */
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace {

using eng::Vector2;
using eng::Vector3;

struct WindowCase {
  int width;
  int height;
  friend std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.width << "x" << c.height; }
};

class CameraTest : public ::testing::TestWithParam<WindowCase> {
protected:
  void SetUp() override {
    auto [w, h] = GetParam();
    harness.GetEngine().AddSystem(std::make_unique<eng::RenderSystem>(
        std::make_unique<eng::NullRenderer>(Vector2{static_cast<float>(w), static_cast<float>(h)}), nullptr, false));
    auto* o = harness.GetScene().CreateObject("Main Camera");
    o->GetTransform().SetPosition({7.5f, -3.25f, -10});
    camera = o->AddComponent<eng::Camera>();
    // This is half the view's height in world units: the view is 28 high, and so 15.75 wide in the
    // 540 x 960 window.
    camera->SetOrthographicSize(14);
    harness.Step();
  }
  eng::Harness harness;
  eng::Camera* camera = nullptr;
};

TEST_P(CameraTest, ViewHeightIsFixedBySizeAndWidthFollowsTheWindow) {
  auto [w, h] = GetParam();
  EXPECT_EQ(eng::Screen::Width(), w);
  EXPECT_EQ(eng::Screen::Height(), h);
  EXPECT_FLOAT_EQ(camera->ViewSize().y, 28.0f);
  EXPECT_NEAR(camera->ViewSize().x, 28.0f * w / h, 1e-4);
}

TEST_P(CameraTest, ScreenCornersAndCentreMapToTheViewRectangle) {
  auto [w, h] = GetParam();
  Vector3 centre = camera->ScreenToWorldPoint({w / 2.0f, h / 2.0f});
  EXPECT_NEAR(centre.x, 7.5f, 1e-4);
  EXPECT_NEAR(centre.y, -3.25f, 1e-4);
  Vector3 topRight = camera->ScreenToWorldPoint({static_cast<float>(w), static_cast<float>(h)});
  EXPECT_NEAR(topRight.y, -3.25f + 14.0f, 1e-4);
  EXPECT_NEAR(topRight.x, 7.5f + 14.0f * w / h, 1e-4);
  // Screen coordinates start at the bottom left with y pointing up, so the lower left corner of
  // the view is pixel (0, 0).
  Vector2 origin = camera->WorldToScreenPoint({7.5f - 14.0f * w / h, -3.25f - 14.0f, 0});
  EXPECT_NEAR(origin.x, 0.0f, 1e-3);
  EXPECT_NEAR(origin.y, 0.0f, 1e-3);
}

TEST_P(CameraTest, ScreenToWorldAndBackIsTheSamePoint) {
  auto [w, h] = GetParam();
  // In the 720 pixel high window 801.25 lies above the top edge, so the mapping must carry on past
  // the window without clamping.
  for (Vector2 p : {Vector2{0, 0}, Vector2{13.5f, 801.25f}, Vector2{static_cast<float>(w) - 1, 3}}) {
    Vector2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
  // In the portrait window the view starts at x = 7.5 - 7.875 = -0.375, so this point is outside
  // it and must still survive the round trip.
  Vector3 world{-2.0f, 9.0f, 0};
  Vector3 again = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
  EXPECT_NEAR(again.x, world.x, 1e-4);
  EXPECT_NEAR(again.y, world.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, CameraTest, ::testing::Values(WindowCase{540, 960}, WindowCase{1280, 720}));

TEST(MainCamera, TheOneTaggedMainCameraWinsAndADisabledOneIsNotFound) {
  eng::Harness harness;
  auto* plain = harness.GetScene().CreateObject("Other")->AddComponent<eng::Camera>();
  // With no tagged camera in the scene, an untagged one serves as the main camera.
  EXPECT_EQ(eng::Camera::Main(harness.GetScene()), plain);
  auto* tagged = harness.GetScene().CreateObject("Main Camera");
  tagged->SetTag("MainCamera");
  auto* main = tagged->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::Main(harness.GetScene()), main);
  // Deactivating the object is enough to drop its camera from the search, and the untagged one
  // takes over again. No frame has to run in between.
  tagged->SetActive(false);
  EXPECT_EQ(eng::Camera::Main(harness.GetScene()), plain);
  plain->SetEnabled(false);
  EXPECT_EQ(eng::Camera::Main(harness.GetScene()), nullptr);
}

// Notes the visibility hooks its object receives.
class VisibilityProbe : public eng::Component {
public:
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
  std::vector<std::string> events;
};

TEST(SpriteVisibility, EnteringAndLeavingTheViewCallsTheHooksOnce) {
  testsupport::TempAssets assets;
  rendertest::WritePicture(assets, "Sprites/Box", 128, 128, eng::Color::White());
  eng::Harness harness;
  harness.GetEngine().AddSystem(std::make_unique<eng::RenderSystem>(std::make_unique<eng::NullRenderer>(Vector2{540, 960}), nullptr, false));
  harness.GetScene().CreateObject("Main Camera")->AddComponent<eng::Camera>()->SetOrthographicSize(5);
  auto* box = harness.GetScene().CreateObject("Box");
  auto* probe = box->AddComponent<VisibilityProbe>();
  auto* sprite = box->AddComponent<eng::SpriteRenderer>();
  sprite->SetSprite("Sprites/Box");
  harness.Step(2);
  EXPECT_TRUE(sprite->IsVisible());
  // The view is 5.625 units wide: half a unit of picture still overlaps at x = 3.2.
  box->GetTransform().SetPosition({3.2f, 0, 0});
  harness.Step(2);
  EXPECT_TRUE(sprite->IsVisible());
  box->GetTransform().SetPosition({3.4f, 0, 0});
  // The view's right edge is at 5.625 / 2 = 2.8125. At x = 3.2 the picture's left edge is at 2.7,
  // still inside; at 3.4 it is at 2.9, just outside.
  harness.Step(2);
  EXPECT_FALSE(sprite->IsVisible());
  box->GetTransform().SetPosition({0, 0, 0});
  harness.Step();
  // Disabling the sprite calls the invisible hook at once: the list is compared without another
  // frame.
  sprite->SetEnabled(false);
  // The extra frames in view and the move to 3.2 add no entries, since the hooks mark changes and
  // not the state of a frame.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

} // namespace
