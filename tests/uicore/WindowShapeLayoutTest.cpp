#include "UiCoreFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "ui/RecordingRenderer.h"

// The interface in windows of any shape: laid out by the canvas's scale (the reference screen fitted
// inside the window, so nothing is cut off), every button of the menu on screen, and the cheese
// cover filling the window without being stretched.
namespace uicoretest {

struct Shape {
  const char* name;
  float width, height;
};

class WindowShapeLayoutTest : public UiCoreFixture, public ::testing::WithParamInterface<Shape> {
protected:
  void SetUp() override {
    UiCoreFixture::SetUp();
    const Shape& s = GetParam();
    eng::Screen::SetSize(static_cast<int>(s.width), static_cast<int>(s.height));
    harness.GetEngine().GetInput().SetScreenSize(static_cast<int>(s.width), static_cast<int>(s.height));
  }
};

TEST_P(WindowShapeLayoutTest, TheCanvasFitsTheReferenceScreenAndTheCoverKeepsItsProportions) {
  const Shape& s = GetParam();
  StartScene("0", true);
  harness.StepSeconds(1.0);
  auto* canvas = ui->Object().GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  float expected = std::min(s.width / 1080.0f, s.height / 1920.0f);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), expected);
  eng::RectF root = canvas->Rect()->CanvasRect();
  EXPECT_NEAR(root.w, s.width, 0.5f) << "the canvas still spans the whole window";
  EXPECT_NEAR(root.h, s.height, 0.5f);

  auto buttons = eng::FocusRing::Reachable(*harness.GetEngine().GetSystem<eng::UiSystem>());
  EXPECT_EQ(buttons.size(), 7u) << "start, levels, settings, info, support, share and quit can all be pressed";
  for (const auto& b : buttons) {
    EXPECT_GE(b.screenRect.x, 0.0f) << b.object->Name();
    EXPECT_GE(b.screenRect.y, 0.0f) << b.object->Name();
    EXPECT_LE(b.screenRect.x + b.screenRect.w, s.width + 0.5f) << b.object->Name();
    EXPECT_LE(b.screenRect.y + b.screenRect.h, s.height + 0.5f) << b.object->Name();
  }

  // The stand-in pictures are square: a stretched cover would be drawn from the whole square.
  uitest::RecordingRenderer renderer({s.width, s.height});
  harness.GetEngine().GetSystem<eng::UiSystem>()->DrawLayerContents(renderer);
  bool found = false;
  for (const auto& call : renderer.calls) {
    if (!call.texture || call.destination.w < s.width - 0.5f || call.destination.h < s.height - 0.5f) continue;
    found = true;
    float drawn = call.destination.w / call.destination.h;
    float picked = call.source.w / call.source.h;
    EXPECT_NEAR(picked, drawn, 0.01f) << "the part of the picture drawn has the window's shape: holes stay round";
  }
  EXPECT_TRUE(found) << "the cover fills the whole window";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeLayoutTest,
                         ::testing::Values(Shape{"portrait", 540, 960}, Shape{"landscape", 1280, 720},
                                           Shape{"square", 800, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace uicoretest
