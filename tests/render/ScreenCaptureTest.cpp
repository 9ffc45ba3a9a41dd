/*
 * Draws small scenes through a real SDL renderer, has a frame written to a PNG and reads that file
 * back to check colours at chosen points. The fixture opens a render system, hands it to the
 * harness's engine and aims a camera at a 200 x 400 output. The capture tests step the harness
 * after or around the request, because the result is checked only once a frame has run. Each of
 * them runs once offscreen and once in a window. The last test needs no renderer: it checks how
 * PixelImage orders, clamps and reports on pixels it loads.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "TestPictures.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace {

using eng::Color;

struct OutputCase {
  const char* name;
  eng::RenderSettings::Output output;
  // GoogleTest prints a parameter through this operator, so a failure shows the case's name and
  // not the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& out, const OutputCase& c) { return out << c.name; }
};

// A small scene drawn by a real SDL renderer (offscreen, or in a window through whichever driver
// SDL has: the dummy one in CTest, a GL one under a display) and captured to a PNG, which the test
// reads back. Expectations are colours at points well inside each sprite, so the renderers' edge
// filtering does not matter.
class ScreenCaptureTest : public ::testing::TestWithParam<OutputCase> {
protected:
  void SetUp() override {
    rendertest::WritePicture(assets, "Sprites/Red", 64, 64, {1, 0, 0, 1});
    rendertest::WritePicture(assets, "Sprites/Blue", 64, 64, {0, 0, 1, 1});
    rendertest::WritePicture(assets, "Sprites/White", 64, 64, Color::White());
    rendertest::WritePicture(assets, "Sprites/RedBlue", 64, 64, {1, 0, 0, 1}, {0, 0, 1, 1});
    eng::RenderSettings settings;
    settings.output = GetParam().output;
    settings.width = 200;
    settings.height = 400;
    std::string error;
    auto system = eng::RenderSystem::Open(settings, error);
    // A failure here ends SetUp, and GoogleTest then skips the test body, so no test goes on
    // without a renderer.
    ASSERT_TRUE(system) << error;
    render = harness.GetEngine().AddSystem(std::move(system));
    auto* cameraObject = harness.GetScene().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(5); // 40 pixels a unit; world (x, y) is at pixel (100 + 40x, 200 + 40y)
    camera->SetBackgroundColor({0, 0, 0.2f, 1});
  }

  // The picture's path doubles as the object's name. At 64 pixels a unit the 64-pixel pictures are
  // one unit square, which is 40 pixels on the output: a sprite at x = -1 covers columns 40 to 80.
  eng::SpriteRenderer* Add(const char* picture, float x, float y, int order = 0) {
    auto* o = harness.GetScene().CreateObject(picture);
    o->GetTransform().SetPosition({x, y, 0});
    auto* s = o->AddComponent<eng::SpriteRenderer>();
    s->SetSprite(picture);
    s->pixelsPerUnit = 64;
    s->SetSortingOrder(order);
    return s;
  }

  // The captured colour at a screen point (origin bottom left).
  Color At(const eng::PixelImage& image, int x, int y) const { return image.GetPixel(x, y); }

  // Declared before the harness and so destroyed after it: the picture folder outlasts the engine
  // that loads from it.
  testsupport::TempAssets assets;
  eng::Harness harness;
  eng::RenderSystem* render = nullptr;
};

// Compares red, green and blue but not alpha. The tolerance is about 10 steps of 255, which
// absorbs rounding to bytes yet still tells the 0.2 blue of the background from black.
void ExpectColour(Color actual, Color expected, const char* where) {
  constexpr float kTolerance = 0.04f;
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

TEST_P(ScreenCaptureTest, CaptureShowsSpritesInDrawOrderTintedAndFlipped) {
  Add("Sprites/Red", -1, 2);
  Add("Sprites/Blue", -0.5f, 2, 1); // above the red one where they overlap
  Add("Sprites/White", 1, -2)->SetColor({1, 1, 0, 1});
  Add("Sprites/RedBlue", 0, 0)->SetFlipX(true);
  auto file = assets.Root() / "shots" / "scene.png";
  // No frame has been drawn yet, so the picture can come only from the one that Step runs next.
  eng::Screen::Capture(file);
  harness.Step();
  EXPECT_TRUE(harness.Logs().Contains("Screen captured to \"" + file.string() + "\""));

  std::string error;
  auto image = eng::PixelImage::LoadFile(file, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->Width(), 200);
  EXPECT_EQ(image->Height(), 400);
  ExpectColour(At(*image, 5, 5), {0, 0, 0.2f}, "background");
  // Red spans columns 40 to 80 and blue 60 to 100, so 50 hits red alone, 70 the overlap and 95
  // blue alone. Row 280 is 200 + 40 * 2, the middle of both.
  ExpectColour(At(*image, 50, 280), {1, 0, 0}, "red alone");
  ExpectColour(At(*image, 70, 280), {0, 0, 1}, "blue over red");
  ExpectColour(At(*image, 95, 280), {0, 0, 1}, "blue alone");
  ExpectColour(At(*image, 140, 120), {1, 1, 0}, "white tinted yellow");
  // Unflipped, this picture is red on its left half. It spans columns 80 to 120, so 85 and 115 lie
  // in opposite halves and show swapped colours only if the flip took place.
  ExpectColour(At(*image, 85, 200), {0, 0, 1}, "flipped: blue now on the left");
  ExpectColour(At(*image, 115, 200), {1, 0, 0}, "flipped: red now on the right");
}

TEST_P(ScreenCaptureTest, ACaptureAskedForAtTheEndOfTheFrameStillGetsThatFrame) {
  Add("Sprites/Red", 0, 0);
  auto file = assets.Root() / "late.png";
  harness.Step();
  // As the share feature does: after the frame was drawn, from an end-of-frame routine.
  auto* o = harness.GetScene().CreateObject("Sharer");
  struct Sharer : eng::Component {
    std::filesystem::path file;
    eng::Routine Share() {
      co_await eng::WaitEndOfFrame{};
      eng::Screen::Capture(file);
    }
  };
  auto* sharer = o->AddComponent<Sharer>();
  sharer->file = file;
  sharer->StartRoutine(sharer->Share());
  // This single step has to resume the routine, take its request and finish the file, since
  // nothing steps the harness again before the load.
  harness.Step();
  std::string error;
  auto image = eng::PixelImage::LoadFile(file, error);
  ASSERT_TRUE(image) << error;
  ExpectColour(At(*image, 100, 200), {1, 0, 0}, "sprite");
}

TEST_P(ScreenCaptureTest, AnUnwritablePlaceIsOneErrorLine) {
  // A plain file stands where the capture would need a folder, so the path below it cannot be
  // created.
  auto blocker = assets.Root() / "file";
  assets.Write("file", "x");
  eng::Screen::Capture(blocker / "shot.png");
  harness.Step();
  std::string start = "Screen capture to \"" + (blocker / "shot.png").string() + "\" failed: cannot write";
  int failures = 0;
  // rfind with position 0 matches only at the start of the line, and each match adds one; a
  // repeated report would make the count 2.
  for (const auto& line : harness.Logs().Lines()) failures += line.level == eng::LogLevel::Error && line.text.rfind(start, 0) == 0;
  EXPECT_EQ(failures, 1);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ScreenCaptureTest,
                         ::testing::Values(OutputCase{"Offscreen", eng::RenderSettings::Output::Offscreen},
                                           OutputCase{"Window", eng::RenderSettings::Output::Window}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelImage, PixelsReadFromTheBottomRowUpAsFloats) {
  testsupport::TempAssets assets;
  // Top half (the first rows of the file) white, bottom half a dark red of 51/255.
  std::vector<uint8_t> rgba;
  // Four pixels make a row and the top row comes first: indices 0 to 7 fill the upper two rows, 8
  // to 15 the lower two.
  for (int pixel = 0; pixel < 16; ++pixel) {
    const std::vector<uint8_t> colour = pixel < 8 ? std::vector<uint8_t>{255, 255, 255, 255} : std::vector<uint8_t>{51, 0, 0, 128};
    rgba.insert(rgba.end(), colour.begin(), colour.end());
  }
  std::string error;
  ASSERT_TRUE(eng::PngFile::Write(assets.Root() / "Maps" / "7.png", rgba, 4, 4, error)) << error;
  eng::Assets::Instance().ClearCache();

  auto image = eng::PixelImage::LoadResource("Maps/7", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->GetPixel(0, 0), Color::FromBytes(51, 0, 0, 128));
  // With y counted from the bottom, (3, 1) is the third row of the file, index 11, so its red is
  // 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(image->GetPixel(3, 1).r, 0.2f);
  EXPECT_EQ(image->GetPixel(2, 3), Color::White());
  EXPECT_EQ(image->GetPixel(9, -4), image->GetPixel(3, 0)); // clamped to the edge

  EXPECT_FALSE(eng::PixelImage::LoadResource("Maps/99", error));
  EXPECT_EQ(error, "no map image \"Maps/99\" among the resources");
  // Here the file exists but does not decode, which must give a different error from the missing
  // resource above.
  assets.Write("Maps/8.png", "not a picture");
  EXPECT_FALSE(eng::PixelImage::LoadResource("Maps/8", error));
  EXPECT_NE(error.find("cannot read the image"), std::string::npos);
}

} // namespace
