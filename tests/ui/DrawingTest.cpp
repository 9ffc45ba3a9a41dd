/*
 * Draws interface trees into a renderer that records its calls, then checks the rectangles, tints
 * and order it was given. Tests build canvases and boxes with the fixture's helpers, call Draw and
 * read renderer.calls. Canvas units are twice as fine as the 540 x 960 screen's pixels, so
 * expected sizes are half of those set. Label tests are skipped when the font is not available.
 */
#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLabel.h"
#include "support/TempAssets.h"

namespace {

class DrawingTest : public uitest::UiFixture {
protected:
  // Clears the recorded calls so that they describe one pass, but leaves the created and loaded
  // counters running. Tests rely on those totals to see whether a picture was reused between
  // draws.
  void Draw() {
    renderer.calls.clear();
    ui->DrawLayerContents(renderer);
  }
  uitest::RecordingRenderer renderer;
};

TEST_F(DrawingTest, ALabelRendersOncePerChangeOfItsText) {
  if (!eng::FontLibrary::Instance().Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  eng::RectTransform* rect = MakeRect(MakeCanvas("Canvas"), "Points", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
  auto* label = rect->Object().AddComponent<eng::TextLabel>();
  label->SetText("+10");
  Draw();
  Draw();
  EXPECT_EQ(renderer.created, 1);
  label->SetColor({1, 0, 0, 0.5f}); // colour and alpha are a tint, not a new picture
  Draw();
  EXPECT_EQ(renderer.created, 1);
  EXPECT_EQ(renderer.calls.back().tint, (eng::Color{1, 0, 0, 0.5f}));
  label->SetText("+20");
  Draw();
  Draw();
  EXPECT_EQ(renderer.created, 2);
}

TEST_F(DrawingTest, ALabelWhoseSizeIsOnTheMoveIsDrawnScaledAndMadeAgainOnceItHolds) {
  if (!eng::FontLibrary::Instance().Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  eng::RectTransform* rect = MakeRect(MakeCanvas("Canvas"), "Level Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
  auto* label = rect->Object().AddComponent<eng::TextLabel>();
  label->SetText("LEVEL");
  label->SetFontSize(88);
  // Repeated draws at one size let the label settle, so the shrinking below starts from a single
  // finished picture.
  for (int i = 0; i < 10; ++i) Draw();
  ASSERT_EQ(renderer.created, 1);
  float heldWidth = renderer.calls.back().destination.w;
  // Shrinking a pixel a draw, as the level's banner does: one picture serves, drawn smaller.
  for (int step = 1; step <= 20; ++step) {
    // Goes from 86 down to 48 in twenty steps, with a draw after each change, so the size does not
    // hold until the loop ends.
    label->SetFontSize(88.0f - 2.0f * static_cast<float>(step));
    Draw();
    EXPECT_LT(renderer.calls.back().destination.w, heldWidth) << "smaller at step " << step;
  }
  EXPECT_EQ(renderer.created, 1);
  float scaledWidth = renderer.calls.back().destination.w;
  for (int i = 0; i < 10; ++i) Draw();
  EXPECT_EQ(renderer.created, 2) << "made again at its own size once the size held";
  // The picture made at size 48 should be about as wide as the scaled one it replaces; the tenth
  // leaves room for glyph widths that do not scale exactly.
  EXPECT_NEAR(renderer.calls.back().destination.w, scaledWidth, scaledWidth * 0.1f);
  // Growing fast, the picture is made again rather than blown up beyond a quarter.
  label->SetFontSize(96);
  Draw();
  EXPECT_EQ(renderer.created, 3);
}

TEST_F(DrawingTest, LabelsStandWhereTheirAlignmentPutsThem) {
  if (!eng::FontLibrary::Instance().Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  // Rect 600 x 200 canvas units: 300 x 100 pixels from (120, 430).
  struct Case { eng::TextAlignment h; eng::TextVerticalAlignment v; float fx, fy; };
  // fx and fy are the shares of the free space left of and below the text. Top has fy 1 because y
  // grows upwards here: a text 40 pixels high starts at 430 + 60 = 490.
  for (Case c : {Case{eng::TextAlignment::Left, eng::TextVerticalAlignment::Top, 0, 1},
                 Case{eng::TextAlignment::Center, eng::TextVerticalAlignment::Middle, 0.5f, 0.5f},
                 Case{eng::TextAlignment::Right, eng::TextVerticalAlignment::Bottom, 1, 0}}) {
    eng::RectTransform* rect = MakeRect(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* label = rect->Object().AddComponent<eng::TextLabel>();
    label->SetText("Level 3");
    label->SetAlignment(c.h);
    label->SetVerticalAlignment(c.v);
    Draw();
    ASSERT_EQ(renderer.calls.size(), 1u);
    eng::RectF d = renderer.calls[0].destination;
    // The tolerance of just over half a pixel allows for positions rounded to whole pixels.
    EXPECT_NEAR(d.x, 120 + (300 - d.w) * c.fx, 0.51f);
    EXPECT_NEAR(d.y, 430 + (100 - d.h) * c.fy, 0.51f);
    // Switched off so that the next case again records exactly one call.
    rect->Object().SetActive(false);
  }
}

TEST_F(DrawingTest, AWrappedLabelBreaksIntoLinesWithinItsWidth) {
  if (!eng::FontLibrary::Instance().Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  eng::RectTransform* rect = MakeRect(MakeCanvas("Canvas"), "Question", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 400});
  auto* label = rect->Object().AddComponent<eng::TextLabel>();
  label->SetText("Do you really want to remove all your progress?");
  Draw();
  // The height without wrapping serves as the measure, so the check holds whatever the font's
  // exact line height is.
  float oneLine = renderer.calls.at(0).destination.h;
  label->SetWrap(true);
  Draw();
  // The 300 unit rect is 150 pixels wide on screen.
  EXPECT_LE(renderer.calls.at(0).destination.w, 150.0f);
  EXPECT_GT(renderer.calls.at(0).destination.h, 2 * oneLine);
}

TEST_F(DrawingTest, AFilledImageDrawsItsFractionFromTheLeft) {
  eng::SceneObject* bar = MakeBox(MakeCanvas("Canvas"), "Energy Bar Content", {0, 0}, {400, 40});
  auto* image = bar->GetComponent<eng::Image>();
  image->SetType(eng::ImageType::Filled);
  image->SetFillAmount(0.5f);
  Draw();
  ASSERT_EQ(renderer.calls.size(), 1u);
  eng::RectF d = renderer.calls[0].destination;
  // The bar is 200 pixels wide around x = 270, so it starts at 170. Half filled, it keeps that
  // left edge and is 100 wide.
  EXPECT_FLOAT_EQ(d.x, 170.0f);
  EXPECT_FLOAT_EQ(d.w, 100.0f);
  image->SetFillAmount(0.0f);
  Draw();
  // An empty bar makes no draw call at all, rather than one of zero width.
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(DrawingTest, ASlicedPictureKeepsItsCornersAndStretchesTheMiddle) {
  testsupport::TempAssets assets;
  assets.Write("Sprites/UI/Panel.png", "not read by the recording renderer");
  eng::SceneObject* panel = MakeBox(MakeCanvas("Canvas"), "Panel", {0, 0}, {800, 400});
  auto* image = panel->GetComponent<eng::Image>();
  image->SetPicture(eng::PictureRef("Sprites/UI/Panel"));
  image->SetType(eng::ImageType::Sliced);
  image->SetBorder({8, 8, 8, 8});
  Draw();
  ASSERT_EQ(renderer.calls.size(), 9u);
  // Picture 32 px with 8 px borders; on the half-size screen a border is 4 px.
  const auto& bottomLeft = renderer.calls[6];
  EXPECT_FLOAT_EQ(bottomLeft.destination.w, 4.0f);
  EXPECT_FLOAT_EQ(bottomLeft.destination.h, 4.0f);
  // Source y counts down from the picture's top, so the bottom border starts at 32 - 8 = 24.
  EXPECT_FLOAT_EQ(bottomLeft.source.y, 24.0f);
  const auto& middle = renderer.calls[4];
  // The panel is 400 pixels wide; less two 4 pixel borders that leaves 392, filled from the 32 -
  // 16 = 16 pixels between the picture's borders.
  EXPECT_FLOAT_EQ(middle.destination.w, 392.0f);
  EXPECT_FLOAT_EQ(middle.source.w, 16.0f);
}

TEST_F(DrawingTest, APictureKeepingItsAspectFitsCentredInItsRect) {
  testsupport::TempAssets assets;
  assets.Write("Sprites/UI/Icon.png", "not read by the recording renderer");
  eng::SceneObject* icon = MakeBox(MakeCanvas("Canvas"), "Icon", {0, 0}, {400, 200});
  auto* image = icon->GetComponent<eng::Image>();
  image->SetPicture(eng::PictureRef("Sprites/UI/Icon"));
  Draw();
  EXPECT_FLOAT_EQ(renderer.calls.at(0).destination.w, 200.0f);
  image->SetPreserveAspect(true);
  Draw();
  eng::RectF d = renderer.calls.at(0).destination;
  // The rect is 200 x 100 pixels and the recorded picture is square, so the height limits it to
  // 100 x 100. Centred on x = 270, it starts at 220.
  EXPECT_FLOAT_EQ(d.w, 100.0f);
  EXPECT_FLOAT_EQ(d.h, 100.0f);
  EXPECT_FLOAT_EQ(d.x, 220.0f);
  // Two draws, yet one load: the picture is kept between passes.
  EXPECT_EQ(renderer.loaded, 1);
}

TEST_F(DrawingTest, CanvasesDrawInSortOrderAndInactiveBranchesNot) {
  // The canvas that belongs on top is made first, so drawing in order of creation would fail the
  // tint checks below.
  eng::SceneObject* top = MakeCanvas("Top", 10);
  eng::SceneObject* bottom = MakeCanvas("Bottom", -1);
  MakeBox(top, "A", {0, 0}, {10, 10})->GetComponent<eng::Image>()->SetColor({1, 0, 0, 1});
  MakeBox(bottom, "B", {0, 0}, {10, 10})->GetComponent<eng::Image>()->SetColor({0, 1, 0, 1});
  MakeBox(bottom, "Hidden", {0, 0}, {10, 10})->SetActive(false);
  Draw();
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[0].tint, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(renderer.calls[1].tint, (eng::Color{1, 0, 0, 1}));
}

TEST_F(DrawingTest, ACoverFadesItsAlphaInRealTimeWhileTheGameIsPaused) {
  auto* cover = MakeBox(MakeCanvas("Canvas"), "UI Cover", {0, 0}, {1080, 1920})->GetComponent<eng::Image>();
  harness.GetTime().SetTimeScale(0.0f);
  harness.SetFrameSeconds(0.05f);
  cover->CrossFadeAlpha(0.0f, 1.0f);
  // Ten frames of 0.05 s are half of the one second fade, so the alpha stands at 0.5.
  harness.Step(10);
  EXPECT_NEAR(cover->DrawColor().a, 0.5f, 1e-3f);
  harness.Step(10);
  EXPECT_NEAR(cover->DrawColor().a, 0.0f, 1e-6f);
  // The fade acts on the drawn colour alone; the image's own colour keeps its alpha of 1.
  EXPECT_FLOAT_EQ(cover->GetColor().a, 1.0f);
  harness.GetTime().SetTimeScale(1.0f);
}

} // namespace
