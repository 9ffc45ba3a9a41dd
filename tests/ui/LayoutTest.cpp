/*
 * Pins how rects are laid out under a canvas drawn for 1080 x 1920. The scale is the smaller of
 * the width and height ratios, and authored positions and sizes are multiplied by it, while
 * anchors pick fractions of the parent. The expected numbers are window pixels with y growing
 * upwards. A resize takes effect at the next harness step, but changing a rect is visible at once.
 */
#include "UiFixture.h"

namespace {

class LayoutTest : public uitest::UiFixture {};

void ExpectRect(eng::RectF actual, eng::RectF expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
  EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

TEST_F(LayoutTest, TheReferenceCanvasFitsTheWindowByWidthOrHeight) {
  struct Case { eng::Vector2 screen; float scale; };
  // The smaller ratio wins: 1080 x 1080 gives min(1080/1080, 1080/1920) = 0.5625, and 1200 x 1920
  // stays at 1.0 although the width would allow 1.11.
  for (Case c : {Case{{540, 960}, 0.5f}, Case{{1080, 1080}, 0.5625f}, Case{{1200, 1920}, 1.0f}, Case{{540, 1920}, 0.5f}})
    EXPECT_FLOAT_EQ(eng::Canvas::ScaleFor(c.screen, {1080, 1920}), c.scale) << c.screen.x << "x" << c.screen.y;
}

TEST_F(LayoutTest, AnchoredRectsFollowTheWindowAtTwoSizesAndAfterAResize) {
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  // A bar stretched across the top, a button in the top right corner, a panel in the middle with a
  // child stretched inside it less a margin.
  eng::RectTransform* bar = MakeRect(canvas, "Bar", {0, 1}, {1, 1}, {0, -50}, {0, 100});
  bar->SetPivot({0.5f, 0.5f});
  eng::RectTransform* corner = MakeRect(canvas, "Pause", {1, 1}, {1, 1}, {-100, -100}, {120, 120});
  eng::RectTransform* panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
  eng::RectTransform* inner = MakeRect(&panel->Object(), "Inner", {0, 0}, {1, 1}, {0, 0}, {-40, -40});

  // Expected rects are derived from the window size, so one formula serves each size. For the
  // corner button the right edge is w, its centre sits 100 units in and half its width is 60,
  // hence w - 160 * s: 460 at 540 x 960.
  auto check = [&](const char* when, float w, float h) {
    float s = eng::Canvas::ScaleFor({w, h}, {1080, 1920});
    SCOPED_TRACE(when);
    ExpectRect(bar->CanvasRect(), {0, h - 100 * s, w, 100 * s}, "bar");
    ExpectRect(corner->CanvasRect(), {w - 160 * s, h - 160 * s, 120 * s, 120 * s}, "corner");
    ExpectRect(panel->CanvasRect(), {w / 2 - 400 * s, h / 2 - 300 * s, 800 * s, 600 * s}, "panel");
    ExpectRect(inner->CanvasRect(), {w / 2 - 380 * s, h / 2 - 280 * s, 760 * s, 560 * s}, "inner");
  };
  harness.Step();
  check("540 x 960", 540, 960);

  eng::Screen::SetSize(1080, 1080);
  harness.Step();
  check("after a resize to 1080 x 1080", 1080, 1080);
  // The resize rescales the result only; the authored position stays in canvas units.
  EXPECT_FLOAT_EQ(corner->AnchoredPosition().x, -100.0f);

  eng::Screen::SetSize(540, 960);
  harness.Step();
  check("back at 540 x 960", 540, 960);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPositionAndItStaysAcrossResizes) {
  // The joystick jumps under the finger by setting its position in screen pixels.
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  eng::RectTransform* stick = MakeRect(canvas, "Joystick", {0, 0}, {0, 0}, {200, 200}, {100, 100});
  harness.Step();
  EXPECT_NEAR(stick->GetTransform().Position().x, 100.0f, 0.01f);
  stick->GetTransform().SetPosition({300, 250, 0});
  // Pixels are turned back into canvas units at scale 0.5, without waiting for a step: 300 becomes
  // 600 and 250 becomes 500.
  EXPECT_NEAR(stick->AnchoredPosition().x, 600.0f, 0.01f);
  EXPECT_NEAR(stick->AnchoredPosition().y, 500.0f, 0.01f);
  harness.Step();
  EXPECT_NEAR(stick->GetTransform().Position().x, 300.0f, 0.01f);
  eng::Screen::SetSize(1080, 1920);
  harness.Step();
  EXPECT_NEAR(stick->GetTransform().Position().x, 600.0f, 0.01f);
  EXPECT_NEAR(stick->GetTransform().Position().y, 500.0f, 0.01f);
}

TEST_F(LayoutTest, ChangingSizeOrAnchorsLaysTheChildrenOutAtOnce) {
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  eng::RectTransform* bar = MakeRect(canvas, "Energy", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
  eng::RectTransform* fill = MakeRect(&bar->Object(), "Fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  // No step runs in this test. The bar is 400 * 0.5 = 200 pixels wide and the fill takes half of
  // it, so 100.
  EXPECT_NEAR(fill->CanvasRect().w, 100.0f, 0.01f);
  bar->SetSizeDelta({800, 40});
  EXPECT_NEAR(fill->CanvasRect().w, 200.0f, 0.01f);
  fill->SetAnchorMax({1, 1});
  EXPECT_NEAR(fill->CanvasRect().w, 400.0f, 0.01f);
}

} // namespace
